// The cast editor (docs/editor.md).
#include <chrono>

#include "core/guard.h"
#include "core/log.h"
#include "core/random.h"
#include "newgame/editor/editor_screen.h"
#include "platform/application.h"
#include "platform/files.h"
#include "platform/preferences.h"
#include "state/dictionary.h"
#include "state/variables.h"

namespace {

/// A folder of its own keeps the editor away from the saves, and lets it run beside the game.
void open_editor() {
  try {
    platform::set_data_folder(platform::data_path("editor"));
    if (!platform::claim_data_folder()) return addp::refuse(af("editortwice"));
  } catch (const platform::FileError& error) {
    return addp::refuse(af("editorunsaved") + error.what());
  }
  open_log(platform::data_path("log.txt").string());
  addp::start();
}

}  // namespace

int main(int argc, char** argv) {
  application::start(argc, argv, "Vermilion");
  dns::sf["lan"] = platform::preference("lan");
  dns::init();
  application::set_title("Vermilion · " + af("editortitle"));
  seed_random(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  guard("editor", open_editor);
  return application::run();
}
