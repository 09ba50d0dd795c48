/*
 * Runs the cast editor's main screen: start loads the cast, wires two tables of buttons and fills
 * the person list, and clicks drive the rest. The id in infoid names the person on show, or is -1
 * while nobody is, and handlers read it when clicked, not when wired. Typed rows stay in their
 * input fields until savegame checks and stores them, whereas drawing a name or face or removing a
 * tag changes the stored person at once. Hence two kinds of redraw: showperson reloads the typed
 * rows and drops unsaved text, while refreshperson leaves them alone.
 */
#include "newgame/editor/editor_screen.h"

#include <algorithm>

#include "core/log.h"
#include "newgame/cast.h"
#include "newgame/cast_seeding.h"
#include "newgame/editor/cast_files.h"
#include "newgame/editor/form.h"
#include "newgame/editor/new_persons.h"
#include "newgame/editor/posts.h"
#include "newgame/editor/ties.h"
#include "platform/application.h"
#include "platform/files.h"
#include "platform/task.h"
#include "state/dictionary.h"
#include "state/store.h"

namespace addp {
namespace {

int infoid = -1;  ///< who is in the form
TaskHandle notice_timer;

Node control(std::string_view path) { return panel("addp")[path]; }
Node field(const std::string& row) { return control(row)["InputField"]; }
person& shown() { return who(infoid); }

// Reloads a single typed row from the store, so that unsaved text in the other rows survives.
void fill_field(const std::string& row) { field(row).set_text(form_of(shown())[row]); }

// ---- The person list

Node list_entry(int id) { return control("lrect/content").find(key("bt", id)); }
void label_entry(int id) { list_entry(id).set_text(rename(id))["note"].set_text(key(regen(id))); }

void showperson(int id) {
  // Ids that name nobody, such as the -1 of an unknown parent, leave the form as it is.
  if (!dns::persons.contains(id)) return;
  // The old entry must be deselected before infoid moves on, since infoid is the sole record of
  // which entry is marked.
  list_entry(infoid).set_selected(false);
  infoid = id;
  list_entry(id).set_selected(true).reveal();
  // Overwrites all the typed rows, so whatever was typed and not saved is lost here, even when the
  // same person is shown again.
  for (const auto& [row, text] : form_of(shown())) field(row).set_text(text);
  refreshperson();
}

void addpbt(int id) {
  control("lrect/content").add("personedit/namebt", key("bt", id)).on_silent_click([id] {
    debug_log(key("showperson", id));
    showperson(id);
  });
  label_entry(id);
}

// ---- The form

void fill_relatives(const char* row, const IdSet& ids) {
  const Node list = control(row)["content"].clear();
  for (const int id : ids) {
    list.add("personedit/personbt", key("bt", id)).set_text(rename(id)).on_silent_click([id] { showperson(id); });
  }
}

void fill_tags() {
  const Node list = control("text15/content").clear();
  for (const int tag : shown().tags) {
    // A tag that has no text in the dictionary is listed by its bare number, so it can still be
    // removed.
    const std::string name = dns::has_text(key("tag", tag)) ? af("tag", tag) : key(tag);
    list.add("personedit/personbt", key("bt", tag)).set_text(name + " ×").on_silent_click([tag] {
      shown().removetag(tag);
      // Removing a tag can move the prestige, which is a typed row that refreshperson doesn't
      // touch.
      refreshpre();
      refreshperson();
    });
  }
}

void savegame() {
  // The stored form serves as the list of rows; each text is then replaced by what its field
  // holds.
  Form form = form_of(shown());
  for (auto& [row, text] : form) text = field(row).text();
  // On a fault neither the person nor the files change, and the typed text stays in the fields to
  // be corrected.
  if (const std::string fault = apply_form(shown(), form); !fault.empty()) return tell(fault);
  // Shows the values as they were stored, which can differ from the typing: blanks are trimmed and
  // decimals are cut to hundredths.
  showperson(infoid);
  try {
    savef();
  } catch (const platform::FileError& error) {
    // The person has already been changed in memory by now; a failed write loses nothing of that,
    // and saving can be tried again.
    return tell(af("editorunsaved") + error.what());
  }
  debug_log("存好了");
  // The files are written either way. The test decides just the message: a game needs a face for
  // the founder and a person under the proposer's id.
  const bool playable = dns::personsface.contains(FounderId) && dns::persons.contains(ProposerId);
  tell(playable ? af("editorsaved") + platform::data_folder().string() : af("editorunplayable"));
}

void draw_name() {
  // The draw goes straight into the stored person, and then the two name rows alone are reloaded.
  randomname(shown());
  fill_field("text1");
  fill_field("text2");
  refreshperson();
}

void draw_face() {
  randomface(shown());
  refreshperson();
}

// ---- New persons

void creatperson(int sex) {
  const int id = creatperson0(sex).id;
  addpbt(id);
  showperson(id);
}

void add_child(int sex) {
  debug_log("creatson");
  // Asked first, so that creatson's null can be reported as a matter of age.
  if (shown().par == -1) {
    debug_log("没有配偶");
    return tell(af("editornopar"));
  }
  const person* child = creatson(shown(), sex);
  if (!child) return tell(af("editortooyoung"));
  addpbt(child->id);
  // The form stays on the parent, and the redraw adds the child to the relatives in "text12".
  refreshperson();
}

void add_pupil() {
  addpbt(creatapp(shown()).id);
  refreshperson();
}

// ---- The whole cast

void report_pass(const std::string& message) {
  // A pass over the whole cast may have changed the person on show, so the typed rows are reloaded
  // too.
  showperson(infoid);
  tell(message);
}

void mend_parents_ages() {
  const IdList aged = testc();
  std::string names;
  // Keeps the notice short: of 15 persons 12 are named and the closing words for more follow,
  // while exactly 12 are named without them.
  constexpr int most_named = 12;
  for (int shown = 0; shown < std::min(aged.size(), most_named); ++shown) {
    names += (shown == 0 ? "" : af("editorlistgap")) + rename(aged[shown]);
  }
  if (aged.size() > most_named) names += af("editorlistmore");
  report_pass(af("editordidtestc") + (aged.empty() ? af("editornoneaged") : af("editoraged") + names));
}

void trace_origins() {
  sethis();
  std::string missing;
  for (const int id : missing_fixed_persons()) missing += key(" ", id);
  report_pass(af("editordidhis") + (missing.empty() ? "" : af("editormissing") + missing));
}

void seed_prestige() {
  setpre();
  report_pass(af("editordidpre"));
}

void seed_loyalties() {
  setlo();
  report_pass(af("editordidlo"));
}

// ---- Wiring

struct Command {
  const char* path;
  const char* label;  ///< null: it shows a value
  void (*run)();
};

// Commands that act on the person in the form; start binds them so that they answer with a notice
// while there is none.
const Command person_commands[] = {
    {"bt0", "editorrandomname", draw_name},
    {"bt1", "editorfeel", [] { editfeel(infoid); }},
    {"bt3", "editorson", [] { add_child(Sex::Male); }},
    {"bt4", "editordaughter", [] { add_child(Sex::Female); }},
    {"bt5", "editoraddtag", [] { choosetag(infoid); }},
    {"bt6", "editorpupil", add_pupil},
    {"text7/Button", nullptr, [] { choosejob(infoid); }},
    {"text8/Button", nullptr, [] { choosepar(infoid); }},
    {"text9/Button", nullptr, [] { showperson(shown().fa); }},
    {"text10/Button", nullptr, [] { showperson(shown().mo); }},
    {"text11/Button", nullptr, [] { choosema(infoid); }},
    {"face/bt0", "editorrandomface", draw_face},
    {"face/bt1", "editorface", [] { editface(infoid); }},
    {"savebt", "editorsave", savegame},
};

// Commands that work without a person in the form, so an empty cast can still get its first one.
const Command cast_commands[] = {
    {"addp0", "editorwoman", [] { creatperson(Sex::Female); }},
    {"addp1", "editorman", [] { creatperson(Sex::Male); }},
    {"jobbt", "editorjobmap", showjobmap},
    {"lovebt", "editortestc", mend_parents_ages},
    {"hisbt", "editorsethis", trace_origins},
    {"prebt", "editorsetpre", seed_prestige},
    {"lobt", "editorsetlo", seed_loyalties},
};

// Labels the button if it has a fixed text and attaches the action, guarded by the check for an
// empty form when needs_person is set.
void bind(const Command& command, bool needs_person) {
  const Node button = control(command.path);
  if (command.label) button.set_text(af(command.label));
  button.on_silent_click(
      [run = command.run, needs_person] { needs_person&& infoid == -1 ? tell(af("editorempty")) : run(); });
}

void label_form() {
  control("title").set_text(af("editortitle"));
  control("listhint").set_text(af("editorlisthint"));
  control("formhint").set_text(af("editorformhint"));
  for (const Node row : panel("addp").children()) {
    // The text is looked up by the row's own name, the same way as write_number does it, so a
    // fault message names a row as the form labels it.
    if (const Node label = row.find("label")) label.set_text(af("editor", row.name()));
  }
}

}  // namespace

void start() {
  dns::onedit = true;
  dns::init();
  // Stays -1 until showperson finds somebody, which is what the guarded commands test.
  infoid = -1;
  panel("Image").set_sprite("bg/timebg1").show();
  try {
    loadf();
  } catch (const std::runtime_error& error) {
    // Leaves before anything is wired or the panel "addp" is shown, so a cast that failed to load
    // can't be edited or saved over.
    return refuse(key(af("editordamaged"), "\n", platform::data_folder().string(), "\n", error.what()));
  }
  label_form();
  for (const Command& command : person_commands) bind(command, true);
  for (const Command& command : cast_commands) bind(command, false);
  panel("addp").show();
  control("lrect/content").clear();
  // The list has to be complete before showperson, which selects and reveals the person's entry in
  // it.
  for (const int id : dns::persons.ids()) addpbt(id);
  // Prefers the founder, then the first id there is. With an empty cast the -1 makes showperson do
  // nothing.
  showperson(dns::persons.contains(FounderId) ? FounderId : dns::persons.ids().at_or(0, -1));
}

void refuse(const std::string& reason) {
  debug_log(reason);
  const Node refusal = panel("refusal").show();
  refusal["Text"].set_text(reason);
  refusal["quitbt"].set_text(af("editorquit")).on_silent_click(application::quit);
}

void tell(const std::string& message) {
  panel("editornotice").show()["Text"].set_text(message);
  // Without this the timer of an earlier message would hide the new one too soon: a message at
  // second 0 and another at second 4 would both be gone at second 5.
  notice_timer.cancel();
  notice_timer = after(5, [] { hide_panel("editornotice"); });
}

void refreshperson() {
  // With nobody in the form there is no record to read.
  if (infoid == -1) return;
  person& p = shown();
  label_entry(p.id);
  refreshface(p.id, control("face/faceCamera0"));
  control("text0").set_text(key("id ", p.id, "  ·  ", af("editorsex", p.sex)));
  control("text5").set_text(key(af("brith"), " ", p.birthm, af("date2"), p.birthd, af("date3")));
  control("text20").set_text(key(af("editoreff"), p.reseteff()));
  control("text21").set_text(af("editorprov") + (dns::has_text(key("province", p.prov)) ? af("province", p.prov) : ""));
  control("text7/Button").set_text(rejob(p.job()));
  // These four may hold -1, for which rename gives the word for nobody, so no check is needed
  // here.
  control("text8/Button").set_text(rename(p.par));
  control("text9/Button").set_text(rename(p.fa));
  control("text10/Button").set_text(rename(p.mo));
  control("text11/Button").set_text(rename(p.ma));
  fill_relatives("text12", p.cds);
  fill_relatives("text14", p.apps);
  fill_tags();
}

void refreshpre() { fill_field("text6"); }

}  // namespace addp
