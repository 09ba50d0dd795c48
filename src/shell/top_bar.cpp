// The bar along the top of the screen: the ruler's card, the date, the treasury and the accounts.
#include "person/person.h"
#include "screens/person_screen.h"
#include "shell/accounts.h"
#include "shell/controller.h"
#include "shell/dialogs.h"
#include "shell/main_screen.h"
#include "shell/portraits.h"
#include "shell/shop.h"
#include "state/calendar.h"
#include "state/dictionary.h"
#include "state/language.h"
#include "state/realm.h"
#include "state/store.h"
#include "state/titles.h"

namespace {

// Tips are numbered from 0, so the last is 45.
constexpr int kHelpTips = 46;

const Callbacks callbacks{{"setfree", root::setfree}};

std::string sum_text(std::string_view heading, int amount) {
  return key(af(heading), " ", language().amount(amount), af("jin"));
}

// `account` serves twice: as the text key of the heading and as the entry of `dns::ints` that
// holds the amount.
void show_total(std::string_view button, std::string_view account) {
  if (dns::root0) panel(button).set_text(sum_text(account, dns::ints[account]));
}

// At 5 points or more the offer is refused with a tip; at 4 the question comes up, with `addhp` as
// its action.
void offer_action_points() {
  if (root::hp() >= 5) return root::showtip(af("noneedaddhp"));
  root::showask(af("askaddhp"), root::addhp);
}

}  // namespace

void root::showtop() {
  const Node top = panel("top").show();
  refreshyearin();
  refreshyearout();
  refreshmain();

  top["Image/text3/addbt"].on_click([] { showask(af("askaddmoney"), buymoney); });
  top["Image/text4/addbt"].on_click(showshop);
  top["Image/text1bt"].on_click([] { showtip(dns::helps.get("yearin")); });
  top["Image/text2bt"].on_click([] { showtip(dns::helps.get("yearout")); });
  top["face/addbt"].on_click(offer_action_points);
  top["face/vigour"].set_text(af("topvigour"));
  top["helpbt"].on_click(showalltip);

  refreshface();
  refreshhp();
  refreshfish();
  refreshtime();
  refreshseason();
  // Set here directly, since `refreshmoney` would also play "mask", which belongs to a change of
  // the sum and not to the bar's opening.
  top["Image/text3"].set_text(sum_text("storage", money()));
}

// Does nothing while there is no game root or the ruler's id has no entry in `dns::persons`, as
// the card is built from that person. The name's click asks for `kingid` when pressed, so after a
// succession it opens the ruler of that moment.
void root::refreshface() {
  if (!dns::root0 || !dns::persons.contains(dns::kingid())) return;
  const Node card = panel("top/face");
  facecamera0.addface(dns::kingid(), card["Image"]);
  card["namebt"].set_text(dns::rename(dns::kingid())).on_click([] { showinfo(dns::kingid()); });
  card["text2"].set_text(key(af("topage"), ruler().age(), af("age1")));
}

void root::refreshtime() {
  if (dns::root0) panel("top/Image/text0").set_text(dns::getdate(year(), month()));
}

void root::refreshmoney() {
  if (dns::root0) panel("top/Image/text3").set_text(sum_text("storage", money())).play("mask");
}

void root::refreshhp() {
  if (dns::root0) panel("top/face/text1").set_text(key(hp()));
}

void root::refreshfish() {
  if (dns::root0) panel("top/Image/text4").set_text(key(af("fish"), " ", fish(), af("mei")));
}

// The estimate comes before the text that reads its account, and it runs even without
// `dns::root0`, which holds back only the display.
void root::refreshyearin() {
  estimate_income();
  show_total("top/Image/text1bt", "yearin");
}

void root::refreshyearout() {
  estimate_expenses();
  show_total("top/Image/text2bt", "yearout");
}

void root::showalltip() {
  showtip(af("alltip", alltipnum));
  // Moves on after showing, and wraps: after tip 45, (45 + 1) % 46 gives 0.
  alltipnum = (alltipnum + 1) % kHelpTips;
}

void root::setfree() {
  isfree = true;
  // The second path is the whole balance, its button included; the other two are only the add
  // buttons, so money and action points stay readable.
  for (const char* path : {"top/Image/text3/addbt", "top/Image/text4", "top/face/addbt"}) panel(path).hide();
}
