/*
 * Chooses what a person says in an audience and carries out the few choices that follow from it.
 * raise_topic returns words together with a question; a Lesson is answered through give_lesson,
 * and a Plea through grant_plea or refuse_plea with the accused and the amount kept in the Topic.
 * Without a question the words come from small_talk, which tries its sources in turn. The
 * remaining functions pick line numbers for favours and reproofs and change nothing. Flags on the
 * person keep lessons, recommendations and birthday wishes from being repeated while they are set.
 */
#include "screens/audience/conversation.h"

#include <algorithm>
#include <optional>

#include "core/random.h"
#include "court/petitions/cases.h"
#include "court/visits/encounters.h"
#include "court/visits/visit_talk.h"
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
#include "state/dictionary.h"
#include "state/language.h"
#include "state/realm.h"
#include "state/store.h"
#include "texts/gossip.h"

namespace audience {

namespace {

bool wants_lesson(const person& p) {
  return is_rulers_child(p) && !p.hasflag(Flag::TaughtThisMonth) && root::hp() >= 1 && p.age() >= 5;
}

Topic plead(person& p, person& accused) {
  // The sum is never below 100. An accused with an eff of 30 is worth 30 * 2 = 60, raised to 100,
  // or 30 * 20 = 600 when the stricter checkonls holds.
  const int amount = std::max(100, accused.eff * (dns::checkonls(accused.id, true) ? 20 : 2));
  const std::string sum = language().amount(amount);
  Topic plea{.asks = Topic::Plea, .accused = accused.id, .amount = amount};
  // Addresses are compared, so p has to be the stored person itself, as who() yields it, and not a
  // copy.
  if (&p == &accused) {
    plea.words = af("pleadt00") + sum + af("pleadt01");
    record_for({p, ruler()}, History::PleadedForSelf, titled(p));
  } else {
    plea.words = {af("pleadt10"), Name(accused.id), af("pleadt11") + sum + af("pleadt12")};
    record_for({p, accused, ruler()}, History::PleadedForAnother, titled(p), titled(accused));
  }
  return plea;
}

bool is_overlooked_talent(const person& p) {
  return !p.ispowerful0() && !p.ishougong() && !p.isrebel() && !p.isfori() && (p.skill0() >= 40 || p.skill1() >= 40);
}

// At most one friend is named, and the flag is set only when one is found. Each friend who
// qualifies has a roll of his own: with three of them the chance is 0.2 * (1 - 0.9^3), about 5%.
std::optional<Segments> recommend_friend(person& p) {
  if (!chance(0.2f) || p.hasflag(Flag::RecommendedThisMonth)) return {};
  for (const auto& [id, goodwill] : p.loyalty) {
    if (goodwill < 40 || !dns::checklive(id) || !is_overlooked_talent(who(id)) || !chance(0.1f)) continue;
    p.addflag(Flag::RecommendedThisMonth);
    return Segments{af("ftalk0"), title_and_name(id), af("ftalk1")};
  }
  return {};
}

bool remembers_her_birthday(const person& p) {
  return (is_rulers_partner(p) || loyalty_to_ruler(p) >= 70) && root::month() == ruler().birthm &&
         !p.hasflag(Flag::BirthdayWishGiven);
}

/// -1 for none.
int news_of_health(const person& p) {
  const bool ill = p.hastag(Tag::Ill);
  if (ill && p.hasflag(Flag::GiftedThisMonth) && chance(0.3f)) return 2365;
  if (p.checkpreg(false) && chance(0.5f)) return 2366;
  return ill && chance(0.3f) ? 2367 : -1;
}

std::optional<Segments> pass_on_gossip(const person& p) {
  if (!chance(0.9f) || p.job() == Post::Monk) return {};
  // An index of -1 means that there is no gossip to tell, and must be caught before it is used on
  // dns::gossips.
  const int index = dns::regossip(p.id);
  if (index == -1) return {};
  dns::didgossip.push_back(index);
  return gossip::re(p.id, dns::gossips[index]);
}

Segments small_talk(person& p) {
  if (const auto praise = recommend_friend(p)) return *praise;
  if (remembers_her_birthday(p)) {
    p.addflag(Flag::BirthdayWishGiven);
    return talk::line(in_character(p, 2361));
  }
  if (const int line = news_of_health(p); line != -1) return talk::line(line);
  if (const auto rumour = pass_on_gossip(p)) return *rumour;
  return root::removetalk0(p, true);
}

int babble() { return one_of({3, 433, 498, 499}); }

// Being overbearing outweighs disgrace: with both, the first row is used.
int by_standing(const person& p, int overbearing_row, int disgraced_row, int row) {
  return in_character(p, p.bahu() ? overbearing_row : p.pjob() < Rank::None ? disgraced_row : row);
}

}  // namespace

Topic raise_topic(person& p) {
  if (is_mute(p)) return {talk::line(Gesture::Silence)};
  if (talk::is_infant(p)) return {talk::line(infant_line())};
  if (loyalty_to_ruler(p) < 0) return {talk::line(in_character(p, 2357))};
  if (wants_lesson(p)) return {talk::line(2368), Topic::Lesson};

  // The plea is taken out of the person here, whether or not it is then made. If the accused no
  // longer qualifies, or the person is Aloof, it is dropped for good; the returns above leave it
  // in place for another audience.
  const int accused = std::exchange(p.pleadid, -1);
  if (dns::checklive(accused) && dns::checkonls(accused, false) && p.cha != Character::Aloof) {
    return plead(p, who(accused));
  }
  return {small_talk(p)};
}

bool give_lesson(person& child) {
  // Payment comes first, so a failure leaves the child untaught and the flag unset, and the lesson
  // can still be asked for.
  if (!spend_vigour(1)) return false;
  child.addpre(1);
  child.addflag(Flag::TaughtThisMonth);
  return true;
}

void grant_plea(int accused, int amount) {
  root::addmoney(amount);
  record_for({ruler(), accused}, History::PleaGranted, titled(accused), amount);
  // Every list of cases is searched, and each may hold several against the same accused.
  // refuse_plea leaves them all open.
  for (List<Record>& cases : dns::cases) {
    cases.remove_if([accused](const Record& open_case) { return open_case[Case::Accused] == accused; });
  }
}

void refuse_plea(int accused) { record_for({ruler(), accused}, History::PleaRefused, titled(accused)); }

int thanks_for_gift(const person& p) {
  if (is_mute(p)) return Gesture::Smile;
  if (talk::is_infant(p)) return babble();
  // Outside the birth month the ordinary thanks are given. Within it, those up to 16 share one
  // line and older people answer by standing.
  if (root::month() != p.birthm) return by_standing(p, 2255, 2336, 2132);
  return p.age() <= 16 ? 2460 : by_standing(p, 2448, 2452, 2456);
}

int answer_to_rebuke(const person& p) {
  if (is_mute(p)) return Gesture::Silence;
  return talk::is_infant(p) ? babble() : by_standing(p, 2259, 2340, 2219);
}

int thanks_for_pardon(const person& p) { return in_character(p, 2353, Gesture::Prostrate); }

int thanks_for_healing(const person& p) {
  if (talk::is_infant(p)) return infant_line();
  if (is_rulers_child(p)) return 2480;
  if (p.isgson()) return 2481;
  if (p.isggson()) return 2482;
  if (p.age() <= 16) return 2483;
  // The colder row starts below -3, not below 0, so somebody at -2 still gives the warmer thanks.
  return in_character(p, loyalty_to_ruler(p) < -3 ? 2345 : 2349);
}

int answer_to_promotion(const person& p) { return in_character(p, p.jobl() < 1 ? 2140 : 2136, Gesture::Silence); }

int answer_to_demotion(const person& p) { return in_character(p, p.jobl() < 1 ? 2179 : 2175, Gesture::Silence); }

// A mute overbearing person gets -1 and so does not stand in the way of a promotion, whereas
// objection_to_demotion returns a line for him too.
int objection_to_promotion(const person& p) { return p.bahu() && !is_mute(p) ? in_character(p, 2263) : -1; }

int objection_to_demotion(const person& p) { return p.bahu() ? in_character(p, 2267, Gesture::Scorn) : -1; }

}  // namespace audience
