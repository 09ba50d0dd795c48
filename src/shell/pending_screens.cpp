// Screen operations that are declared but not built yet.
#include "platform/device.h"
#include "shell/backdrop.h"
#include "shell/controller.h"
#include "shell/dialogs.h"
#include "shell/main_screen.h"
#include "shell/settings_screen.h"
#include "shell/tutorial.h"
#include "shell/widgets.h"
#include "state/store.h"

void root::showtip(const Segments&, Next) {}
void root::showenter(const Segments&, Next, Argument) {}
void root::showenterwithrect(const Segments&, Next) {}
void root::showenterwithbt(const Segments&, Next, Argument) {}
// An empty body drops its Next arguments without running them, so a step that hangs on the
// player's answer, such as buydrug, is not taken.
void root::showask(const Segments&, Next, Argument, Next, Argument) {}
void root::showaskwithrect(const Segments&, Next, Argument, Next, Argument) {}
void root::showaskwithbt(const Segments&, Next, Argument, Next, Argument) {}
void root::showaskwithchild(const Segments&, int, Next, Argument, Next, Argument) {}
void root::showinput(const std::string&, const std::string&, const std::string&, const std::string&,
                     const std::string&) {}
void root::showwaitclick(Next, int) {}
void root::showblackeventbg() {}
void root::showblackevent(const std::string&, Next, Next) {}
void root::disblackeventbg(Next) {}
void root::showmask() {}
void root::showwaiticon() {}
void root::diswaiticon() {}
void root::showtextwithbt(Node, const Segments&) {}
void root::showtalk(const Segments&, Node) {}
std::string starred_name(int) { return {}; }
// Hands the button back untouched, so that a caller can go on using the node.
Node make_name_button(Node button, int) { return button; }
void root::premain() {}
void root::showtop() {}
void root::showmain() {}
void root::dismain() {}
void root::refreshmain() {}
void root::showskip() {}
void root::showalltip() {}
void root::refreshfish() {}
void root::setfree() {}
void root::refreshyearin() {}
void root::refreshyearout() {}
// The reference is passed straight on, so what device_id refers to must outlive the call.
// preconfig shows it in row 10 of the settings.
const std::string& root::uuid() { return platform::device_id(); }
void root::start() {}
// refreshmain, refreshfacejob and addchangelo test this flag before they update the screen or
// start a task for it; setting it lets them through.
void root::raise_screens() { dns::root0 = true; }
void root::startall() {}
void root::showsetlan(int) {}
void root::refreshlan() {}
void root::showrect() {}
void root::quitgame() {}
void root::varinit() { dns::reset_game(); }
void root::clearscreen() {}
void root::preconfig() {}
void root::showconfig() {}
void root::start1() {}
void tutorial::begin() {}
// The answer false takes open_court_menu through both of its steps and on to tutorial::hide.
bool tutorial::reach(int) { return false; }
bool tutorial::is_due(int) { return false; }
void tutorial::aim(Overlay, Node) {}
void tutorial::show(Overlay) {}
void tutorial::hide(Overlay) {}
Overlay tutorial::shown() { return Overlay::None; }
void root::changebg(int) {}
void root::setbg(const std::string&) {}
std::string season_sprite() { return {}; }
// Like the four after it, returns the label as it came, so that calls can be chained; the value is
// not written to it.
Node showints(Node label, const std::string&) { return label; }
Node showfloats(Node label, const std::string&) { return label; }
Node showfloatstoint(Node label, const std::string&) { return label; }
Node showlove(Node label, int) { return label; }
Node showloyalty(Node label, int) { return label; }
