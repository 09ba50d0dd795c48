/*
 * Runs the game's dialogs as stacks of requests, one stack for each panel. The show functions pack
 * text and answers into a Request and hand it to open, which stacks it and has present draw the
 * newest. A press, or the timer in skip mode, leads to close, which removes the request, redraws
 * the one beneath and then runs the chosen answer. Serial numbers tie buttons and timers to their
 * request. The input box and the name helpers stand outside this path.
 */
#include "shell/dialogs.h"

#include <algorithm>
#include <map>
#include <vector>

#include "person/person.h"
#include "screens/person_screen.h"
#include "shell/controller.h"
#include "shell/pages.h"
#include "shell/portraits.h"
#include "shell/sound.h"
#include "shell/tutorial.h"
#include "state/dictionary.h"
#include "state/language.h"
#include "state/store.h"
#include "state/titles.h"

namespace {

constexpr float kSkipSeconds = 3;

/// A kind of dialog. Its panel shows the latest of the requests that are still unanswered.
struct Dialog {
  std::string_view panel_name;
  std::string_view button = {};  ///< the only one of a message
  bool has_name_buttons = false;
  bool chimes = false;
  // In skip mode such a dialog ignores presses and takes its yes answer after kSkipSeconds.
  bool skippable = false;
};

// These constants are known by their address: present compares it with that of kTip, and click
// handlers and timers keep a reference. A Dialog passed to open must therefore live as long as the
// program, and never be a temporary.
constexpr Dialog kTip{.panel_name = "helps", .skippable = true};
constexpr Dialog kMessage{.panel_name = "enter", .button = "Image/bt", .chimes = true};
constexpr Dialog kLongMessage{.panel_name = "enterwithrect", .button = "Image/enterbt", .skippable = true};
constexpr Dialog kMessageWithNames{.panel_name = "enterwithbt", .button = "Image/enterbt", .has_name_buttons = true, .chimes = true, .skippable = true};
constexpr Dialog kQuestion{.panel_name = "yesorno"};
constexpr Dialog kLongQuestion{.panel_name = "yesornowithrect"};
constexpr Dialog kQuestionWithNames{.panel_name = "yesornowithbt", .has_name_buttons = true, .chimes = true};
constexpr Dialog kQuestionWithChild{.panel_name = "yesornowithchild", .has_name_buttons = true, .chimes = true};

struct Answer {
  Next next;
  Argument argument = {};
};

struct Request {
  Segments text;
  Answer yes;
  // Stays empty for messages, which have a single button.
  Answer no = {};
  // Below 0 there is no portrait; 0 is a person like another.
  int portrait = -1;
  bool closes_itself = false;
  // Finds the request again later, when its place in the vector may have changed.
  int serial = 0;
};

/// Oldest first. A panel that was hidden from outside has none.
std::vector<Request>& requests_of(const Dialog& dialog) {
  static std::map<std::string_view, std::vector<Request>> open_requests;
  std::vector<Request>& requests = open_requests[dialog.panel_name];
  // Requests of a panel hidden elsewhere, as by clearscreen, are dropped without running their
  // answers. For the same reason a panel must be shown before its new request is looked up.
  if (!is_panel_shown(dialog.panel_name)) requests.clear();
  return requests;
}

void present(const Dialog& dialog);

/// Takes a request off the screen, brings back the one beneath it, and goes on with the answer.
void close(const Dialog& dialog, int serial, Answer Request::*choice) {
  std::vector<Request>& requests = requests_of(dialog);
  const auto request = std::ranges::find(requests, serial, &Request::serial);
  // Happens when the timer fires for a request that has already gone.
  if (request == requests.end()) return;
  // Copied out, because the erase destroys the request.
  const Answer answer = (*request).*choice;
  requests.erase(request);
  if (requests.empty()) {
    hide_panel(dialog.panel_name);
  } else {
    present(dialog);
  }
  // Comes last, when the panel is settled. Run earlier, an answer that opens a dialog of the same
  // kind would see it hidden or redrawn by the lines above.
  answer.next(answer.argument);
}

void turn_tip_page(const std::string& rest) {
  Request& request = requests_of(kTip).back();
  if (!rest.empty()) {
    // The request keeps only what is still unread, so a tip that was covered by another returns at
    // the page the player had reached.
    request.text = rest;
    present(kTip);
    return;
  }
  // Read now, since close erases the request and leaves this reference dangling.
  const bool leads_nowhere = request.yes.next.empty();
  close(kTip, request.serial, &Request::yes);
  if (leads_nowhere) tutorial::reach(tutorial::step::DecreeTipClosed);
}

// Only the first segment is read. That is enough, because showtip flattens the whole tip into one
// string.
void present_tip(Node box, const Request& request) {
  constexpr float page_height = 19 * 36;
  const Node label = box["Image/Text"];
  // The rest of a long tip was tidied with its first page.
  const Pages pages = cut_first_page(request.text[0].text, [label](const std::string& page) {
    return label.set_text(page).preferred_height() <= page_height;
  });
  // Measuring puts trial pages on the label, so the chosen one has to be set again.
  label.set_text(pages.first);
  // In skip mode a long tip shows just its first page, as no press can turn it before the timer
  // closes it.
  box.set("more", !pages.rest.empty()).set_interactable(!request.closes_itself);
  box.on_click([rest = pages.rest] { turn_tip_page(rest); });
}

void present_sheet(const Dialog& dialog, Node box, const Request& request) {
  if (dialog.has_name_buttons) {
    root::showtextwithbt(box["Image/Text"], request.text);
  } else {
    box["Image/Text"].set_text(plain_text(request.text));
  }
  if (request.portrait >= 0) root::facecamera0.addface(request.portrait, box["Image/Image"].set_sprite(""));

  const auto wire = [&](std::string_view path, std::string_view label, Answer Request::*choice) {
    box[path].set_text(af(label)).set_interactable(!request.closes_itself);
    // The handler keeps the serial and not the request, which moves or disappears as the vector
    // changes.
    return box[path].on_click([&dialog, serial = request.serial, choice] { close(dialog, serial, choice); });
  };
  // No button name means a question, with yes and no; otherwise the single button gives the yes
  // answer.
  if (dialog.button.empty()) {
    tutorial::aim(Overlay::Yes, wire("Image/yesbt", "yesbt", &Request::yes));
    wire("Image/nobt", "nobt", &Request::no);
  } else {
    wire(dialog.button, "enterbt", &Request::yes);
  }
}

void present(const Dialog& dialog) {
  const Node box = panel(dialog.panel_name).raise();
  const Request& request = requests_of(dialog).back();
  if (&dialog == &kTip) {
    present_tip(box, request);
  } else {
    present_sheet(dialog, box, request);
  }
}

void open(const Dialog& dialog, Request request) {
  // Before the screens are up, the request is dropped and its continuation does not run.
  if (!dns::root0) return;
  static int last_serial = 0;
  request.serial = ++last_serial;
  // Fixed on opening: switching skip mode on later does not close a dialog that is already
  // waiting.
  request.closes_itself = dialog.skippable && root::onskip;
  if (request.closes_itself) after(kSkipSeconds, [&dialog, serial = request.serial] { close(dialog, serial, &Request::yes); });

  std::vector<Request>& requests = requests_of(dialog);
  // The same notice twice needs only one press.
  std::erase_if(requests, [&](const Request& earlier) {
    // Only an earlier request with nothing to run may go. Dropping one with a continuation would
    // leave play stuck at that point.
    return earlier.yes.next.empty() && earlier.no.next.empty() && earlier.text == request.text;
  });
  requests.push_back(std::move(request));
  // Must come before present, which looks the requests up again: with the panel still hidden,
  // requests_of would clear the list and leave nothing to draw.
  panel(dialog.panel_name).show();
  present(dialog);
  if (dialog.chimes) root::playse("ask");
}

}  // namespace

// The second argument selects the overload for Segments; without it this function would call
// itself forever.
void root::showtip(const std::string& tip) { showtip(tip, {}); }

void root::showtip(const Segments& tip, Next func0) { open(kTip, {plain_text(tip), {std::move(func0)}}); }

void root::showenter(const Segments& text, Next yesfunc, Argument yeselm) {
  open(kMessage, {text, {std::move(yesfunc), std::move(yeselm)}});
}

void root::showenterwithrect(const Segments& text, Next func) { open(kLongMessage, {text, {std::move(func)}}); }

void root::showenterwithbt(const Segments& text, Next func, Argument elm) {
  open(kMessageWithNames, {text, {std::move(func), std::move(elm)}});
}

void root::showask(const Segments& text, Next yesfunc, Argument yeselm, Next nofunc, Argument noelm) {
  open(kQuestion, {text, {std::move(yesfunc), std::move(yeselm)}, {std::move(nofunc), std::move(noelm)}});
}

void root::showaskwithrect(const Segments& text, Next yesfunc, Argument yeselm, Next nofunc, Argument noelm) {
  open(kLongQuestion, {text, {std::move(yesfunc), std::move(yeselm)}, {std::move(nofunc), std::move(noelm)}});
}

void root::showaskwithbt(const Segments& text, Next yesfunc, Argument yeselm, Next nofunc, Argument noelm) {
  open(kQuestionWithNames, {text, {std::move(yesfunc), std::move(yeselm)}, {std::move(nofunc), std::move(noelm)}});
}

void root::showaskwithchild(const Segments& text, int cid, Next yesfunc, Argument yeselm, Next nofunc, Argument noelm) {
  open(kQuestionWithChild, {text, {std::move(yesfunc), std::move(yeselm)}, {std::move(nofunc), std::move(noelm)}, cid});
}

void root::showinput(const std::string& title, const std::string& label, const std::string& preset,
                     const std::string& complaint, const std::string& func) {
  // There is no stack here: a second call rewrites the box, and the first question is lost.
  const Node box = panel("redname").show();
  const Node field = box["Image/input0/InputField"];
  // Captures copies, because the button and the field call it after showinput has returned.
  const auto confirm = [=] {
    // The box stays open behind the complaint, so the player can try again.
    if (field.text().empty()) return showtip(complaint);
    box.hide();
    send(func, field.text());
  };
  box["Image/Text"].set_text(title);
  box["Image/input0"].set_text(label);
  field.set_text(preset).on_submit(confirm);
  box["Image/bt"].set_text(af("enterbt")).on_click(confirm);
}

void root::showtextwithbt(Node label, const Segments& text) {
  std::string marked_up;
  for (const Segment& part : tidy(text)) {
    // The id written into the link comes back as text when the name is pressed, so a link with id
    // 12 leads to showinfo(12).
    marked_up += part.is_name ? key("<link=", part.id, ">", dns::rename(part.id), "</link>") : part.text;
  }
  label.set_text(marked_up).on_link([](const std::string& id) { showinfo(std::stoi(id)); });
}

void root::showtalk(const Segments& text, Node bubble) { bubble.set_text(plain_text(text)); }

std::string starred_name(int id) {
  // An id that isn't found gives no person, and the name then goes without a star.
  const person* named = dns::persons.find(id);
  return dns::rename(id) + (named && named->onstar() ? "★" : "");
}

Node make_name_button(Node button, int id) {
  // The label is set once, so a star given later shows only after the button is labelled again.
  return button.set_text(starred_name(id)).on_click([id] { root::showinfo(id); });
}
