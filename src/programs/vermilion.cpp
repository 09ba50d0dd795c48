/*
 * Starts the game, or shows a panel with the reason when the data folder is already claimed or
 * can't be used. The folder is claimed before the log in it is opened, so a refused run never
 * opens that log.
 */
#include <chrono>
#include <iostream>

#include "core/guard.h"
#include "core/log.h"
#include "core/random.h"
#include "platform/application.h"
#include "platform/callbacks.h"
#include "platform/files.h"
#include "platform/scene.h"
#include "save/saving.h"

namespace {

/// No language has been chosen yet, so the reason is given in both.
int refuse_to_start(const std::string& reason) {
  // Blocks in the event loop until the application quits, then gives 1 as the exit code.
  std::cerr << reason << '\n';
  const Node refusal = panel("refusal");
  refusal["Text"].set_text(reason);
  refusal["quitbt"].set_text("退出 Quit").on_click(application::quit);
  refusal.show();
  application::run();
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  application::start(argc, argv, "Vermilion");
  try {
    if (!platform::claim_data_folder()) {
      // Must be scheduled before the refusal, which doesn't return until the application quits.
      after(4, application::quit);
      return refuse_to_start("游戏已在另一窗口中运行。\nThe game is already open in another window.");
    }
  } catch (const platform::FileError& error) {
    return refuse_to_start(std::string("存档目录无法写入。\nThe folder for saved games can't be written.\n") + error.what());
  }
  open_log(platform::data_path("log.txt").string());
  save::finish_in_background = true;
  seed_random(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  guard("start", [] { send("start"); });
  return application::run();
}
