// Shows the changes of loyalty one after another, two a second.
#include "platform/scene.h"
#include "platform/task.h"
#include "realm/notices.h"
#include "shell/controller.h"
#include "state/language.h"
#include "state/screen_calls.h"
#include "state/store.h"

namespace {

/// Runs only while notices wait, so that an idle game sleeps.
Task showchangelo() {
  while (!root::lotexts.empty()) {
    co_await seconds(0.5f);
    if (!dns::ongame || root::lotexts.empty()) continue;
    const Record notice = root::lotexts.front();
    root::lotexts.remove_at(0);
    panel("lotexta").set_text(plain_text(root::relotext(notice))).show().play("lotexta");
  }
}

}  // namespace

void root::addchangelo(Record notice) {
  static TaskHandle ticker;
  if (dns::flags["rm"]) return;
  lotexts.push_back(std::move(notice));
  if (dns::root0 && !ticker.running()) ticker = start_task(showchangelo());
}
