// The row of actions on the person screen.
#include "court/offices/chart_screen.h"
#include "court/offices/post_screen.h"
#include "court/offices/promotion.h"
#include "court/offices/relations_screen.h"
#include "court/petitions/petitions_screen.h"
#include "person/person.h"
#include "screens/call_screen.h"
#include "screens/consort_screen.h"
#include "screens/favours.h"
#include "screens/person_actions.h"
#include "screens/person_screen.h"
#include "shell/controller.h"
#include "shell/dialogs.h"
#include "shell/shop.h"
#include "shell/tutorial.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/dictionary.h"
#include "state/realm.h"
#include "state/store.h"

namespace {

using root::infoid;

// The price is checked before anything changes, and having exactly GiftCost is enough. Rebuilding
// the row afterwards asks actions_toward again, which leaves Gift out once the person carries
// GiftedThisMonth.
void give_gift() {
  if (root::money() < GiftCost) return root::showtip(af("nomoney"));
  root::gift(infoid);
  root::showtip({Name(infoid), af(root::month() == who(infoid).birthm ? "infoact1t0" : "infoact1t")});
  root::refreshinfoactbt(true);
  root::refreshinfopreandeff();
}

void give_rebuke() {
  // Kept from before the rebuke, because the rebuke may change the partner. If it does, the whole
  // screen is redrawn; otherwise the buttons, the two figures and the followers are enough.
  const int partner = who(infoid).par;
  root::rebuke(infoid);
  root::showtip({Name(infoid), af("infoact2t")});
  if (who(infoid).par != partner) return root::showinfo(infoid);
  root::refreshinfoactbt(true);
  root::refreshinfopreandeff();
  root::refreshinfogroup3();
}

void unseat() {
  // Only the provisional post in the open chart is emptied here. The row is not rebuilt, so the
  // button has to be hidden by its own name.
  who(infoid).tempjob = Post::None;
  root::refreshsetjob();
  panel("info/bg/content/bts/bt23").hide();
}

void elevate() {
  if (elevate_to_prince(who(infoid))) root::showinfo(infoid);
}

void pardon() {
  root::amnesty(infoid);
  root::clearapply3();
  root::showtip({Name(infoid), af("infoact13t")});
  root::showinfo(infoid);
}

// What follows the healing arrives through the key "infoact12_1", which the callbacks below tie to
// tell_of_healing. The ruler and others share this path, and the wording is chosen there by
// infoid.
void heal() { root::usedan(infoid, "infoact12_1", HealingItem); }

void tell_of_healing() {
  root::showinfo(infoid);
  root::showtip(infoid == dns::kingid() ? Segments(af("infoact12t1")) : Segments(Name(infoid), af("infoact12t")));
}

// A press takes no argument and works on whoever infoid names at that moment. Since it is a plain
// function pointer, a lambda used here cannot capture anything.
struct ActionButton {
  PersonAction action;
  const char* name;
  const char* label;
  const char* help;  ///< null for none
  void (*press)();
  Overlay overlay = Overlay::None;
  const char* cost = "";
};

using enum PersonAction;

// The order of the entries is the order of the row, and an action without an entry gets no button.
// Heal and HealOneself can share "bt13" because actions_toward returns before Heal for the ruler.
// The name "bt23" must match the path that unseat hides.
const ActionButton kButtons[] = {
    {Call, "bt0", "infoact0", "helpinfoact0", root::infoact0, Overlay::Call},
    {Gift, "bt1", "act3", "helpinfoact1", give_gift},
    {Rebuke, "bt2", "act4", "helpinfoact2", give_rebuke},
    {Unseat, "bt23", "act6_1", "helpinfoact23", unseat},
    {Promote, "bt3", "act5", "helpinfoact3", root::infoact3, Overlay::Rank},
    {Demote, "bt4", "act6", "helpinfoact4", root::infoact4},
    {TakeAsAttendant, "bt5", "act7", "helpinfoact5", [] { root::takewifeinfoact(Rank::Attendant); },
     Overlay::TakeConsort, "-2"},
    {TakeAsLesserConsort, "bt6", "act8", nullptr, [] { root::takewifeinfoact(Rank::LesserConsort); }, Overlay::None,
     "-2"},
    {Appoint, "bt7", "infoact7", "helpinfoact7", root::infoact7},
    {ChooseMentor, "bt8", "infoact8", "helpinfoact8", root::infoact8},
    {ChooseCompanion, "bt9", "infoact9", "helpinfoact9", root::infoact9},
    {ChooseSpouse, "bt11", "infoact11", "helpinfoact11", root::infoact11},
    {Elevate, "bt10", "infoact10", "helpinfoact10", elevate},
    {Pardon, "bt12", "act10", "helpinfoact13", pardon},
    {Heal, "bt13", "act9", "helpinfoact12", heal},
    {HealOneself, "bt13", "act9_1", nullptr, heal},
};

const Callbacks callbacks{{"infoact12_1", tell_of_healing}};

}  // namespace

// Empties the row before filling it, so repeated calls do not pile up buttons. With `show` false
// the list is empty, which leaves a bare row and hides the help button.
void root::refreshinfoactbt(bool show) {
  if (!dns::root0 || !dns::persons.contains(infoid)) return;
  const Node row = panel("info/bg/content/bts").clear();
  const List<PersonAction> offered = show ? actions_toward(who(infoid)) : List<PersonAction>{};
  std::string help;
  for (const ActionButton& entry : kButtons) {
    if (!offered.contains(entry.action)) continue;
    const Node button = row.add("infoaction", entry.name).set_text(af(entry.label)).on_click(entry.press);
    if (entry.action == Rebuke || entry.action == Demote || entry.action == Unseat) button.set("kind", "lacquer");
    button["text0"].set_text(entry.cost);
    if (entry.overlay != Overlay::None) tutorial::aim(entry.overlay, button);
    // Help texts are joined by line breaks, with none before the first. If HealOneself is the only
    // action, nothing is added and the help button stays hidden.
    if (entry.help) help += (help.empty() ? "" : "\n") + af(entry.help);
  }
  // The text is captured by value, since the local string is gone by the time the button is
  // pressed.
  panel("info/bg/content/helpbt").show(!help.empty()).on_click([help] { showtip(help); });
}
