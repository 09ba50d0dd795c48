/*
 * Draws the month's log out of the shared history in one pass. It first gathers the ids whose
 * pages count, then walks the records as written and drops those of other owners, those whose code
 * lies in an untold run, and copies of a happening already told. The owner is blanked on a copy,
 * so the history itself stays as it was.
 */
#include "turn/chronicle.h"

#include <algorithm>

#include "core/numbers.h"
#include "person/family.h"
#include "person/person.h"
#include "state/codes/history.h"
#include "state/store.h"
#include "state/tables.h"

namespace {

constexpr int owner_position = 0;
constexpr int code_position = 3;

/// Runs of history codes that stay on a person's own pages: origins, changes of loyalty, small courtesies, and the
/// news of the realm, which the month's events tell.
constexpr std::pair<int, int> untold_codes[] = {
    {History::FoundedDynasty, History::BornSouthernNoble},
    {History::LoyaltyRose, History::LoyaltyFell},
    {History::EnvoyCameHome, History::EnvoyCameHome},
    {History::FramedForBrokenGift, History::FramedForBrokenGift},
    {History::Recruited, History::Recruited},
    {History::Born, History::Born},
    {History::RulerSpentNight, History::RulerSpentNight},
    {History::GaveGift, History::GaveGift},
    {History::RulerCourtedAtParty, History::RulerCourted},
    {History::RulerRebuffedAtParty, History::RulerRebuffed},
    {History::MadeAPrince, History::MadeAPrince},
    {History::TradeWon, History::KingReceivedGoodwill},
    {History::PretenderEnthroned, History::HumbledRealm},
    {History::HostageSent, History::RebelBattleLost},
    {History::BirthdayGreetingInPerson, History::BirthdayGreetingFromAfar},
    {History::SpouseGivenUpForLost, History::SpouseGivenUpForLost},
    {History::RebelsCrushed, History::RebelsCrushed},
};

bool is_untold(int code) {
  return std::ranges::any_of(untold_codes, [code](auto run) { return between(code, run.first, run.second); });
}

IdSet persons_of_note() {
  IdSet noted = dns::onstars;
  if (dns::sf.get("filterlog") != "1") {
    for (const int id : dns::liveperson) {
      const person& p = who(id);
      // One person with a jobl of 1 to 3, or with a pjob in hougongzongshipjob, brings in everyone
      // that getfami2 gives for them.
      if (between(p.jobl(), 1, 3) || dns::hougongzongshipjob.contains(p.pjob())) noted.insert_all(dns::getfami2(id));
    }
  }
  // Erased last, so the ruler drops out even if starred or kin to a great family.
  noted.erase(dns::kingid());
  return noted;
}

}  // namespace

List<Record> turn::chronicle_of_month() {
  const IdSet noted = persons_of_note();
  OrderedSet<std::string> told;
  List<Record> chronicle;
  for (const RecordView written : dns::allhistory) {
    if (!noted.contains(written[owner_position]) || is_untold(written[code_position])) continue;
    Record entry = written;
    // Must come before the comparison: one happening written on the pages of persons 12 and 40
    // differs in its owner, and with 0 in both places the second copy gives the same text and is
    // refused by the set.
    entry[owner_position] = 0;
    if (told.insert(to_string(entry))) chronicle.push_back(std::move(entry));
  }
  return chronicle;
}
