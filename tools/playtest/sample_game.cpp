/*
 * Fills the global stores with a random game, moves it on by a month at a time, and writes it out
 * as one text so that two states can be compared. People are added and buried through the same two
 * helpers, and cliveperson() is called after such changes, before liveperson is read again.
 */
#include "tools/playtest/sample_game.h"

#include <algorithm>

#include "core/random.h"
#include "person/life/faces.h"
#include "person/person.h"
#include "save/encoding.h"
#include "state/codes/history.h"
#include "state/codes/nation.h"
#include "state/codes/post.h"
#include "state/store.h"

namespace playtest {
namespace {

constexpr int acquaintances = 25;

person& add_person() {
  person& p = dns::persons.create(dns::persons.size() + 1);
  p.sex = p.id % 2 == 1 ? Sex::Female : Sex::Male;
  p.setage(random_through(18, 70));
  p.namel = random_below(10, 150);
  p.namef = random_below(100);
  p.setskill0(random_float(10, 90));
  dns::personsface.set(p.id, dns::creatface(p.id, p.sex, Nation::Realm));
  dns::saveface.set(p.id, save::face_text(dns::personsface[p.id]));
  for (int i = 0; i < std::min(acquaintances, p.id / 2); ++i) {
    // Draws from up to 500 ids before this one: person 2 can only draw 1, person 800 draws from
    // 300 to 799. Person 1 makes no draws. A repeated draw sets both sides again, so they still
    // agree.
    person& other = who(random_below(std::max(1, p.id - 500), p.id));
    const int loyalty = random_through(-30, 60);
    p.loyalty.set(other.id, loyalty);
    other.reloyalty.set(p.id, loyalty);
  }
  return p;
}

// The person stays in the store, so ids based on its size are not reused. The year must already be
// set.
void bury(person& p) {
  p.setlive(false);
  p.deadyear = dns::ints["year"];
}

}  // namespace

// The ruler counts among the living: 10 living and 5 dead make person 1, the dead 2 to 6 and the
// living 7 to 15. At least two people are needed, because last - 1 is used as an id.
void make_sample_game(int living, int dead) {
  dns::reset_game();
  dns::ints["year"] = 1;
  dns::ints["month"] = 1;
  dns::ints["money"] = 500'000;
  dns::ints["nowpro"] = -1;
  dns::ints["dyear0"] = 1;
  dns::floats["share"] = 0.1f;
  dns::flags["pro0"] = true;
  dns::helps["dname"] = "燕";
  dns::helps["dyear0"] = "永和";
  dns::helps["savefunc"] = "";

  constexpr int post_slot = 17;
  person::IntSlots slots = add_person().ni();
  slots[post_slot] = Post::Ruler;
  who(1).setni(slots);
  for (int i = 0; i < dead; ++i) bury(add_person());
  for (int i = 1; i < living; ++i) add_person();

  const int last = dns::persons.size();
  dns::onstars = {last, last - 1};
  dns::pros.set(0, {.pid = last, .addf = true, .content = {0}, .talk = {{last - 1, 2}}});
  dns::apply[1] = {Record()};
  dns::addgossip(1, last);
  dns::cliveperson();
}

void pass_sample_month() {
  // The year goes first, while the old month still stands: month 12 adds 12 / 12 = 1 and then
  // becomes 1, while 11 adds nothing and becomes 12.
  dns::ints["year"] += dns::ints["month"] / 12;
  dns::ints["month"] = dns::ints["month"] % 12 + 1;
  dns::ints["money"] += 100;
  bury(who(dns::liveperson.front()));
  add_person();
  dns::cliveperson();
  for (const int id : dns::liveperson) {
    who(id).addhistory(History::NothingRecorded, random_below(3000), id, random_through(1, dns::persons.size()));
  }
  dns::allhistory.clear();
}

std::string describe_game() {
  std::string text;
  const auto add_store = [&text](const auto& store) { text += store.keytojson() + store.valuetojson() + "\n"; };
  add_store(dns::ints);
  add_store(dns::floats);
  add_store(dns::flags);
  add_store(dns::helps);

  IdList ids = dns::persons.ids();
  // Sorted so that the text does not depend on the store's order.
  std::sort(ids.begin(), ids.end());
  for (const int id : ids) {
    // A copy, so clearing oc leaves the running game untouched and the text does not vary with it.
    person p = who(id);
    p.oc = false;
    text += p.save() + save::array_text(p.history.to_list()) + to_string(dns::personsface.value_or(id, {})) + "\n";
  }
  for (const auto& entry : dns::pros) text += save::proposal_text(entry.second);
  for (const auto* lists : {&dns::apply, &dns::tempapply, &dns::cases}) text += save::array_text(*lists);
  return text + save::array_text(dns::gossips) + save::array_text(dns::events) + to_string(dns::onstars.keys());
}

}  // namespace playtest
