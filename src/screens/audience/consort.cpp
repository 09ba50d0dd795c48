/*
 * Settles the offer of a consort rank, from the ruler's request to the line of the reply.
 * root::takewife checks age and action points, weigh_offer turns the person's state into one
 * ConsortAnswer, and act_on carries that answer out: payment, entry into the palace, feelings and
 * histories. consort_line later maps the same answer to a line and changes nothing. is_yes is
 * shared by payment and speech, so a new consenting answer has to be added there as well as in the
 * switch.
 */
#include "screens/audience/consort.h"

#include <algorithm>

#include "core/numbers.h"
#include "court/petitions/requests.h"
#include "person/kinship.h"
#include "person/records.h"
#include "screens/audience/lines.h"
#include "screens/audience/setting.h"
#include "state/codes/character.h"
#include "state/codes/flag.h"
#include "state/codes/history.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/posts.h"
#include "state/realm.h"
#include "state/store.h"

using enum ConsortAnswer;

namespace audience {

namespace {

constexpr int kCost = 2;

// The Faithful tag decides alone, even for somebody in love with the ruler. Without it, love for
// the ruler breaks the betrothal, and otherwise 50 of either love or loyalty towards the betrothed
// keeps it.
bool holds_to_betrothal(const person& p) {
  if (p.hastag(Tag::Faithful)) return true;
  return !is_in_love_with_ruler(p) && (p.getlove(p.par) >= 50 || p.getloyalty(p.par) >= 50);
}

bool loves_another(const person& p) {
  return std::any_of(p.love.begin(), p.love.end(),
                     [](const auto& love) { return love.first != dns::kingid() && love.second >= InLove; });
}

// The person's own loyalty is tested along with the parents'. An id that is not in the store
// passes, and the test for it must stay ahead of who(id).
bool family_is_loyal(const person& p, int least) {
  return std::ranges::all_of(IdList{p.id, p.fa, p.mo}, [least](int id) {
    return !dns::persons.contains(id) || loyalty_to_ruler(who(id)) >= least;
  });
}

// The order of the tests is the rule here, as the first that holds gives the answer. Kin to be
// saved come before hostility, so even a disloyal person yields for them, and a child by the ruler
// comes before an existing marriage.
ConsortAnswer weigh_offer(person& p, int rank) {
  if (p.bahu()) return TooMighty;
  if (p.checkfamionls(true) != -1) return YesToSaveKin;
  if (loyalty_to_ruler(p) < 0) return Hostile;
  if (p.hastag(Tag::Pregnant) && p.par0 == dns::kingid()) return YesForTheChild;
  if (dns::checklive(p.par) && p.par != dns::kingid()) {
    if (p.waitm < 1) return Married;
    // A betrothed person who does not hold to the match falls through and is weighed like somebody
    // unattached.
    if (holds_to_betrothal(p)) return Betrothed;
  }
  if (p.has_high_grade()) return TooMighty;
  const int power = p.reseteff();
  if (rank == Rank::Attendant && power >= 200) return RankTooLow;

  const int love = love_for_ruler(p);
  // A monk is settled within this branch by love alone, and never reaches the tests of family and
  // loyalty.
  if (p.job() == Post::Monk) {
    return love >= (is_one_of(p.cha, Character::Aloof, Character::Gentle) ? 100 : InLove) ? YesBreaksVows : KeepsVows;
  }
  if (love >= (p.hasflag(Flag::SpentNightWithRuler) ? 50 : InLove)) return YesForLove;
  if (loves_another(p)) return LovesAnother;
  // For LesserConsort and a power below 500 the bar drops from 50 to 30. With loyalties of 35 and
  // 40 in the family, a person of power 300 agrees to that rank but is Unwilling for one that asks
  // 50.
  if (p.jobl() != 0 || !family_is_loyal(p, rank == Rank::LesserConsort && power < 500 ? 30 : 50)) return Unwilling;
  return p.fa == -1 && p.mo == -1 ? YesForLoyalty : YesForFamily;
}

/// The honour counts for most with those who are weaker than the ruler.
void feel_honoured(person& p, int rank) {
  const PostRow* post = dns::jobstate.find(p.job());
  const int honour = dns::rank_row(rank).feel - (post ? post->feel : 0);
  // The division is in whole numbers. With an honour of 40 and a ruler's eff of 1000, somebody at
  // 300 gains 40 * (1 - 0) = 40, while somebody at 1000 gains 40 * (1 - 1) = 0, which the next
  // line raises to 1.
  const int gain = honour * (1 - p.eff / std::max(1, ruler().eff));
  p.addlo(dns::kingid(), std::max(1, gain));
}

void enter_to_save_kin(person& p, int rank) {
  p.pfami = p.checkfamionlsid(true);
  record_titled(History::ConsortToSaveKin, p, p.checkfamionls(true), p.pfami, rank);
  dns::takewife0(rank, p.id);
}

void enter_gladly(person& p, int rank, bool for_the_child) {
  dns::takewife0(rank, p.id);
  if (for_the_child) {
    record_titled(History::ConsortForChild, p, dns::kingid(), rank);
  } else {
    record_titled(History::ConsortForLove, p, rank);
  }
  p.addlove(dns::kingid(), 30);
  feel_honoured(p, rank);
}

// The honour is measured against the post held at the moment of the call, so here it is taken
// before takewife0 runs.
void enter_dutifully(person& p, int rank, int history) {
  feel_honoured(p, rank);
  record_titled(history, p, rank);
  dns::takewife0(rank, p.id);
  p.addlove(dns::kingid(), 30);
}

void act_on(ConsortAnswer answer, person& p, int rank) {
  // The result of spend_vigour is not looked at, because takewife has already turned away a ruler
  // with fewer than kCost points. A refusal costs her none.
  if (is_yes(answer)) spend_vigour(kCost);
  switch (answer) {
    case YesToSaveKin:
      return enter_to_save_kin(p, rank);
    case YesForTheChild:
    case YesForLove:
    case YesBreaksVows:
      return enter_gladly(p, rank, answer == YesForTheChild);
    case YesForFamily:
      return enter_dutifully(p, rank, History::ConsortForFamily);
    case YesForLoyalty:
      return enter_dutifully(p, rank, History::ConsortForLoyalty);
    case RankTooLow:
      return p.addlo(dns::kingid(), -5, false, false);
    case Hostile:
      return record_titled(History::SpurnedConsortRank, p);
    default:
      return;
  }
}

}  // namespace

bool is_yes(ConsortAnswer answer) {
  return List<ConsortAnswer>{YesToSaveKin, YesForTheChild, YesForLove, YesForFamily, YesBreaksVows, YesForLoyalty}
      .contains(answer);
}

int consort_line(const person& p, ConsortAnswer answer) {
  if (is_mute(p)) return is_yes(answer) ? Gesture::Consent : Gesture::Refuse;
  if (answer == KeepsVows) return 2307;
  if (answer == YesBreaksVows) return 2308;
  constexpr std::pair<ConsortAnswer, int> rows[] = {
      {YesToSaveKin, 2183}, {TooMighty, 2271},     {YesForTheChild, 2191}, {Betrothed, 2195},
      {Married, 2199},      {RankTooLow, 2203},    {YesForLove, 2207},     {LovesAnother, 2211},
      {YesForFamily, 2215}, {YesForLoyalty, 2215}, {Hostile, 2311},
  };
  // An answer without a row, such as Unwilling, ends at 2187 below. The two answers about vows
  // have returned before this, since their lines do not go through in_character.
  for (const auto& [given, row] : rows) {
    if (given == answer) return in_character(p, row);
  }
  return in_character(p, 2187);
}

}  // namespace audience

ConsortAnswer root::takewife(int type, int pid) {
  if (!both_adult(pid, dns::kingid())) return NotAsked;
  if (hp() < audience::kCost) return NoVigour;
  const ConsortAnswer answer = audience::weigh_offer(who(pid), type);
  audience::act_on(answer, who(pid), type);
  return answer;
}
