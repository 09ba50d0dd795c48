// How the game tells and asks the player. No dialog returns an answer: play goes on in what it was given as `Next`.
//
//   root::showask(af("asknext"), "shownext");
//   root::showenterwithbt({Name(id), af("eventt450")}, [id] { reward(id); });
//
// A dialog opened over another of its kind comes first, and the earlier one returns when it is answered.
// Texts are tidied here. In the "withbt" and "withchild" dialogs names are buttons; elsewhere they are spelled out.
#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <utility>

#include "platform/callbacks.h"
#include "platform/scene.h"
#include "state/screen_calls.h"
#include "state/segments.h"

/// What follows a dialog: nothing (`{}` or ""), the name of a registered callback, or a function.
class Next {
 public:
  Next() = default;
  Next(std::string name) : name_(std::move(name)) {}
  Next(const char* name) : name_(name) {}
  template <std::invocable Function>
  Next(Function function) : function_(std::move(function)) {}

  bool empty() const { return name_.empty() && !function_; }
  /// Only a named callback gets the argument.
  void operator()(const Argument& argument = {}) const { function_ ? function_() : send(name_, argument); }

 private:
  std::string name_;
  std::function<void()> function_;
};

namespace root {

// Messages. All but `showenter` close by themselves after 3 seconds in skip mode.

/// Press "helps", anywhere, to go on. A long tip comes in pages.
void showtip(const Segments& tip, Next func0 = {});
/// Press "enter/Image/bt".
void showenter(const Segments& text, Next yesfunc, Argument yeselm = {});
/// A long text that scrolls. Press "enterwithrect/Image/enterbt".
void showenterwithrect(const Segments& text, Next func = {});
/// Press "enterwithbt/Image/enterbt".
void showenterwithbt(const Segments& text, Next func, Argument elm = {});

// Questions. Press "PANEL/Image/yesbt" or "PANEL/Image/nobt".

/// Panel "yesorno".
void showask(const Segments& text, Next yesfunc, Argument yeselm = {}, Next nofunc = {}, Argument noelm = {});
/// Panel "yesornowithrect": a long text that scrolls.
void showaskwithrect(const Segments& text, Next yesfunc, Argument yeselm = {}, Next nofunc = {}, Argument noelm = {});
/// Panel "yesornowithbt".
void showaskwithbt(const Segments& text, Next yesfunc, Argument yeselm = {}, Next nofunc = {}, Argument noelm = {});
/// Panel "yesornowithchild", with the portrait of `cid`.
void showaskwithchild(const Segments& text, int cid, Next yesfunc, Argument yeselm = {}, Next nofunc = {},
                      Argument noelm = {});

/// Asks for one line and sends it to the callback `func`; an empty one gets the `complaint`.
/// Type into "redname/Image/input0/InputField" and press "redname/Image/bt".
void showinput(const std::string& title, const std::string& label, const std::string& preset,
               const std::string& complaint, const std::string& func);

/// Goes on at the next press anywhere ("waitclick"), or after 2 seconds when `timer` is not 0.
void showwaitclick(Next func, int timer);

// A story told line by line on the black panel "blackevent".

/// Shows the panel, empty and deaf to presses.
void showblackeventbg();
/// Fades a line in. A press goes on with `func`; when that is empty it closes the panel and goes on with `dfunc`.
void showblackevent(const std::string& text, Next func, Next dfunc = {});
/// Fades the panel out, then goes on.
void disblackeventbg(Next dfunc);

/// The fade that covers a change of the whole screen.
void showmask();
/// Blocks the screen during a request, for two minutes at most.
void showwaiticon();
void diswaiticon();

// Pieces for other screens.

/// Puts a line on a Paragraph (or Label, or ScrollText). Each name in it opens that person's screen; a test presses it
/// with `driver::click_link(label, std::to_string(id))`.
void showtextwithbt(Node label, const Segments& text);
/// Fills a `Bubble`, which takes the size of what is said.
void showtalk(const Segments& text, Node bubble);

}  // namespace root

/// A person's full name, with a star when the player has starred them: for lists and cards, never inside a sentence.
std::string starred_name(int id);
/// Labels a button with that name, and lets it open the person's screen.
Node make_name_button(Node button, int id);
