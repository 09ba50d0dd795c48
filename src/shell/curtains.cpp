// What covers the whole stage for a while: the wait for a press, the black story panel, the mask and the wait icon.
#include "shell/dialogs.h"
#include "state/language.h"
#include "state/store.h"

namespace {

constexpr float kFadeSeconds = 0.5f;

// There is one slot: a new wait replaces one still open, whose continuation is then dropped.
Next waitfunc;
TaskHandle wait_timer;

// Both the press and the timer lead here. Whichever comes second finds the panel hidden and does
// nothing.
void end_wait() {
  wait_timer.cancel();
  if (!is_panel_shown("waitclick")) return;
  hide_panel("waitclick");
  // The slot is emptied before the call, so a continuation may start another wait without losing
  // it.
  std::exchange(waitfunc, {})();
}

// The text is taken by value because the coroutine runs on after the caller's string may be gone.
Task tell_line(std::string text, Next func, Next dfunc) {
  const Node black = panel("blackevent").set_interactable(false).play("blackeventfadeout");
  co_await seconds(kFadeSeconds);
  black["Text"].set_text(plain_text(text));
  black.play("blackeventfadein").set_interactable(true).on_click([black, func, dfunc] {
    black.set_interactable(false);
    func.empty() ? root::disblackeventbg(dfunc) : func();
  });
}

}  // namespace

void root::showwaitclick(Next func, int timer) {
  wait_timer.cancel();
  waitfunc = std::move(func);
  panel("waitclick").show().on_click(end_wait);
  if (timer != 0) wait_timer = after(2, end_wait);
}

void root::showblackeventbg() {
  const Node black = panel("blackevent").set_interactable(false).show();
  black["Text"].set_text("");
}

void root::showblackevent(const std::string& text, Next func, Next dfunc) {
  start_task(tell_line(text, std::move(func), std::move(dfunc)));
}

void root::disblackeventbg(Next dfunc) {
  panel("blackevent").play("blackeventbgfadeout");
  after(kFadeSeconds, [dfunc] {
    hide_panel("blackevent");
    dfunc();
  });
}

void root::showmask() {
  static TaskHandle lifting;
  if (!dns::root0) return;
  // Without this, the timer of an earlier mask would cut the new fade short.
  lifting.cancel();
  panel("mask").show().play("mask");
  lifting = after(kFadeSeconds, [] { hide_panel("mask"); });
}

void root::showwaiticon() {
  static TaskHandle patience;
  if (!dns::root0) return;
  // diswaiticon leaves the timer running, so it is cancelled here, lest an old one hide the new
  // icon early.
  patience.cancel();
  panel("waiticon").show();
  patience = after(120, diswaiticon);
}

void root::diswaiticon() { hide_panel("waiticon"); }
