/*
 * Buys and spends jade and remedies through a back end that keeps the counts; the numbers held
 * here are copies of its last replies. Spending goes through place, which posts the order, takes
 * the new count from the reply, and leaves the grant to a task that waits while the game is
 * parked. Buying a remedy changes counts alone, so buydrug needs no such wait. The panel opens
 * from a reply too, once the counts have been stored.
 */
#include "shell/shop.h"

#include <array>

#include "core/json.h"
#include "core/log.h"
#include "person/life/remedies.h"
#include "person/person.h"
#include "save/saving.h"
#include "shell/backend.h"
#include "shell/dialogs.h"
#include "shell/main_screen.h"
#include "state/dictionary.h"
#include "state/realm.h"
#include "state/store.h"
#include "state/tables.h"
#include "state/titles.h"

namespace {

// The values index drugs, go to the back end as the item's number, and are the `type` that usedan
// takes.
enum Item : int { Salve = 0, Incense = 1 };

// As the back end last reported them; never saved.
int balance = 0;
std::array<int, 2> drugs{};

void setfish(int value) {
  balance = value;
  root::refreshfish();
}

void store_drugs(const json::Value& reply) {
  drugs[Salve] = json::member(reply, "drug0").GetInt();
  drugs[Incense] = json::member(reply, "drug1").GetInt();
}

void getv0(const std::string& text) {
  const json::Document reply = json::parse(text);
  const json::Value* fish = json::find_member(reply, "fish");
  // A reply without "fish" counts as a balance of 0.
  setfish(fish ? fish->GetInt() : 0);
  store_drugs(reply);
}

// ---- Spending

/// Names the game in the store. The mark goes when the store is emptied for another.
std::string game_mark() {
  static int games = 0;
  // The first order in a run marks its game "1". If the store is emptied after that, the next call
  // finds no mark and gives out "2", so the two games can be told apart.
  if (dns::tf.get("game").empty()) dns::tf["game"] = std::to_string(++games);
  return dns::tf.get("game");
}

/// What was paid for goes to the game that ordered it: not to one being read in the archive, nor to its successor.
Task deliver_to(std::string game, std::function<void()> deliver) {
  while (dns::game_is_parked()) co_await seconds(0.25f);
  // Compared after the wait, because the store may hold another game by then; its mark differs and
  // the delivery is dropped.
  if (game == game_mark()) deliver();
}

/// One unit of jade, or one item.
struct Order {
  std::string endpoint;
  std::string data;
  std::function<void(int left)> store_count;
  std::function<void()> grant;
  std::string func;  ///< sent afterwards, granted or not
};

void place(const Order& order) {
  // The mark is taken as the order goes out, not when the reply comes, which ties the goods to the
  // game that is in the store now.
  root::getpost(order.endpoint, order.data, [order, game = game_mark()](const std::string& text) {
    const json::Document reply = json::parse(text);
    // Stored without waiting for the game, since the counts are not part of it. With "c0" 1 and
    // "c1" 4, the count becomes 4 and the grant runs; with "c0" 0 the count is stored all the
    // same, but the player gets a tip instead.
    order.store_count(json::member(reply, "c1").GetInt());
    start_task(deliver_to(game, [order, spent = json::member(reply, "c0").GetInt() == 1] {
      if (spent) {
        order.grant();
      } else {
        root::showtip(af("helpuseitemverror"));
      }
      // Saved after the grant, so that the save holds what was paid for.
      root::savegame("", "");
      send(order.func);
    }));
  });
}

void spend_fish(std::function<void()> grant) {
  // Spares a request that the local copy already rules out; the "c0" of the reply still decides.
  if (balance < 1) return root::showtip(af("nofish"));
  place({.endpoint = "usefish.php", .store_count = setfish, .grant = std::move(grant)});
}

void usedan0(int id, const std::string& func, int item) {
  place({.endpoint = "useitemv.php",
         .data = std::to_string(item),
         .store_count = [item](int left) { drugs.at(item) = left; },
         .grant = [id, item] { item == Salve ? heal_disfigurement(who(id)) : bring_back_as_child(who(id)); },
         .func = func});
}

// ---- The panel

void refreshdrug() {
  const Node shop = panel("shop");
  shop["balance"].set_text(af("fish") + " " + std::to_string(balance) + af("mei"));
  for (int item = 0; item < dns::shop.size(); ++item) {
    // drugs has two places, and at throws for a third ware in dns::shop.
    shop[key("bt", item)]["text0"].set_text(af("drug", item) + af("shopbt1") + std::to_string(drugs.at(item)) +
                                            af("shopbt2"));
  }
}

void buydrug(int item) {
  // A balance equal to the price is enough.
  if (balance < dns::shop[item]) return root::showtip(af("nofish"));
  root::getpost("buydrug.php", std::to_string(item), [](const std::string& text) {
    const json::Document reply = json::parse(text);
    setfish(json::member(reply, "fish").GetInt());
    store_drugs(reply);
    refreshdrug();
  });
}

void showshop0() {
  const Node shop = panel("shop");
  shop["title"].set_text(af("shop"));
  shop["closebt"].on_click([shop] { shop.hide(); });
  shop["enterbt"].set_text(af("closebt")).on_click([shop] { shop.hide(); });
  for (int item = 0; item < dns::shop.size(); ++item) {
    const Node ware = shop[key("bt", item)];
    ware["about"].set_text(af("aboutdrug", item));
    ware["text1"].set_text(std::to_string(dns::shop[item]) + af("shopbt0"));
    ware.on_click(
        [item] { root::showask(af("askbuy0") + af("drug", item) + af("askbuy1"), [item] { buydrug(item); }); });
  }
  refreshdrug();
  shop.show();
}

}  // namespace

int root::fish() { return balance; }

void root::getv(int type) {
  debug_log("getv");
  if (type == 0) getpost("getv1.php", "", getv0);
  if (type == 1) getpostnowait("getv1.php", "", getv0);
  if (type == 2) {
    getpost("getv1.php", "", [](const std::string& text) {
      // The counts are stored first, because showshop0 fills the panel from them.
      getv0(text);
      showshop0();
    });
  }
}

void root::showshop() { getv(2); }

void root::buymoney() {
  spend_fish([] { addmoney(100000); });
}

void root::addhp() {
  spend_fish([] { sethp(hp() + 10); });
}

void root::usedan(int id, const std::string& func, int type) {
  if (!checknet()) return showtip(af("helpnonet"));
  // With none left, the question leads to the shop instead of to the remedy's use. A type other
  // than 0 or 1 makes at throw.
  if (drugs.at(type) < 1) return showask(af("asknodrug", type), showshop);
  showask(af("askusedrug", type, 0) + dns::rename(id) + af("askusedrug", type, 1) + std::to_string(drugs.at(type)) +
              af("mei"),
          [id, func, type] { usedan0(id, func, type); });
}
