# Turns each folder of assets/ into a pack of resources inside the program (see core/resources.h):
#   text/                  merged into the dictionaries
#   with a generate.py     run as `generate.py OUT_DIR`
#   with a generate.cpp    built from the folder's sources, and run the same way
#   any other              shipped as it is
# The scenery's backdrops ship also as pixels drawn at their own size, which come back far sooner than the SVG.
# Sets ASSET_PACKS to the generated sources.

set(ASSET_PACKS "")
set(pack_script ${CMAKE_SOURCE_DIR}/tools/build/pack.py)
set(text_script ${CMAKE_SOURCE_DIR}/tools/build/merge_texts.py)
set(python ${Python3_EXECUTABLE} -B)

add_executable(draw_backdrops tools/build/draw_backdrops.cpp)
target_link_libraries(draw_backdrops PRIVATE Qt6::Gui Qt6::Svg PkgConfig::Libraries)
set_target_properties(draw_backdrops PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/generators)
# Tools run while building draw with Qt on threads of their own; a sanitizer of the build's flags would only see
# Qt, which it does not instrument, so they are built without one.
set(generator_options -fno-sanitize=all)
target_compile_options(draw_backdrops PRIVATE ${generator_options})
target_link_options(draw_backdrops PRIVATE ${generator_options})

file(GLOB asset_folders CONFIGURE_DEPENDS LIST_DIRECTORIES true assets/*)
foreach(folder ${asset_folders})
  if(NOT IS_DIRECTORY ${folder})
    continue()
  endif()
  get_filename_component(name ${folder} NAME)
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${folder}/*)
  list(FILTER inputs EXCLUDE REGEX "__pycache__")
  set(staging ${CMAKE_BINARY_DIR}/assets/${name})

  if(name STREQUAL "text")
    set(generate ${python} ${text_script} ${folder} ${staging})
    list(APPEND inputs ${text_script})
  elseif(${folder}/generate.py IN_LIST inputs)
    set(generate ${python} ${folder}/generate.py ${staging})
  elseif(${folder}/generate.cpp IN_LIST inputs)
    list(FILTER inputs INCLUDE REGEX "\\.cpp$")
    add_executable(generate_${name} ${inputs})
    target_compile_options(generate_${name} PRIVATE -O2 ${generator_options})
    target_link_options(generate_${name} PRIVATE ${generator_options})
    set_target_properties(generate_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/generators)
    set(generate generate_${name} ${staging})
    set(inputs generate_${name})
  else()
    set(generate ${CMAKE_COMMAND} -E copy_directory ${folder} ${staging})
  endif()

  set(draw_pixels ${CMAKE_COMMAND} -E true)
  if(name STREQUAL "scenery")
    set(draw_pixels draw_backdrops ${staging})
    list(APPEND inputs draw_backdrops)
  endif()

  add_custom_command(
    OUTPUT ${staging}.cpp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${staging}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${staging}
    COMMAND ${generate}
    COMMAND ${draw_pixels}
    COMMAND ${python} ${pack_script} ${staging} ${staging}.cpp
    DEPENDS ${inputs} ${pack_script}
    COMMENT "Making assets/${name}"
    VERBATIM)
  list(APPEND ASSET_PACKS ${staging}.cpp)
endforeach()
