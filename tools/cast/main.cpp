// Writes the starting cast:  make-cast assets/cast/preperson [SEED]
#include <filesystem>
#include <iostream>

#include "core/random.h"
#include "newgame/cast.h"
#include "newgame/cast_seeding.h"
#include "platform/files.h"
#include "state/dictionary.h"
#include "state/store.h"
#include "tools/cast/court.h"

int main(int argc, char** argv) try {
  if (argc < 2) fail("usage: make-cast FOLDER [SEED]");
  // Without SEED the seed is 1. A SEED that doesn't begin with a number makes stoull throw, which
  // ends in the handler below with exit code 1.
  seed_random(argc > 2 ? std::stoull(argv[2]) : 1);
  dns::sf["lan"] = "0";
  dns::init();
  dns::onedit = true;

  people_the_realm();
  dns::cliveperson(false);
  addp::sethis();
  stir_feelings();

  const std::filesystem::path folder = std::filesystem::absolute(argv[1]);
  // All three texts are ready before the first file is touched, so a failure up to here leaves the
  // old files as they were.
  const CastTexts texts = write_cast();
  platform::write_file((folder / "fperson").string(), texts.fperson);
  platform::write_file((folder / "fpersonf").string(), texts.fpersonf);
  platform::write_file((folder / "fpersonlog").string(), texts.fpersonlog);
  std::cout << dns::persons.size() << " persons\n";
  return 0;
} catch (const std::exception& error) {
  std::cerr << "make-cast: " << error.what() << '\n';
  return 1;
}
