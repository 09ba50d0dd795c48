// Which portrait sprites ship with the game. Sets 1 and 2 are boys and girls, 3 and 4 men and women.
#pragma once

#include <string>
#include <string_view>

#include "core/resources.h"

/// The sprite of a part such as "eye7": "body/c4/c4_eye7".
inline std::string face_sprite(int set, std::string_view part) {
  const std::string atlas = "c" + std::to_string(set);
  return "body/" + atlas + "/" + atlas + "_" + std::string(part);
}

inline bool has_face_sprite(int set, std::string_view part) { return has_resource(face_sprite(set, part) + ".svg"); }
