#include <memory>

#include "core/guard.h"
#include "core/log.h"
#include "platform/callbacks.h"
#include "platform/scene.h"
#include "save/saving.h"
#include "shell/controller.h"
#include "shell/dialogs.h"
#include "state/dictionary.h"
#include "state/screen_calls.h"
#include "state/store.h"

namespace {

const Callbacks callbacks{{"saveerr1", [] {}}};

int notices_put_up = 0;  ///< the number of the last notice put up, so that each closes only its own

/// Closes the notice numbered `notice`, unless a later save has put up its own since: the press on a notice and the
/// end of its wait may come after the next save has begun.
void close_notice(int notice) {
  if (notice != 0 && notice == notices_put_up) panel("helps1").on_click({}).hide();
}

Task save_behind_notice(std::string resume, std::string follow_up) {
  // The press on the notice and the end of the wait share the name, and whichever comes first sends it.
  const auto unsent = std::make_shared<std::string>(std::move(follow_up));
  const auto go_on = [unsent] { send(std::exchange(*unsent, "")); };

  // A save in skip mode puts up no notice, and takes no number: it has none to close.
  const int notice = root::onskip ? 0 : ++notices_put_up;
  if (notice != 0) panel("helps1").show()["Image/Text"].set_text(af("waitsave"));
  co_await next_frame();
  const bool saved = root::savegame1(resume);
  co_await next_frame();

  if (saved && notice != 0 && !root::onskip) {
    panel("helps1/Image/Text").set_text(af("saveover"));
    panel("helps1").on_click([go_on, notice] {
      debug_log("saveover");
      close_notice(notice);
      go_on();
    });
  } else {
    close_notice(notice);
  }
  if (!root::onskip) {
    co_await seconds(1);
    close_notice(notice);
  }
  go_on();
}

}  // namespace

void root::savegame(std::string func1, std::string func2) {
  start_task(save_behind_notice(std::move(func1), std::move(func2)));
}

void root::saveerr(const std::string& errtext) {
  debug_log("saveerr");
  guard("saveerr", [&] { posterr(errtext); });
  if (!dns::root0) return;
  guard("saveerr", [] {
    hide_panel("loading");
    hide_panel("helps1");
    showenter(af("saveerr"), "saveerr1");
  });
}
