/*
 * Ages the court's gossip and picks what a given person would pass on. `cleargossip` takes a month
 * off every entry and drops the stale ones. `regossip` sends each entry not yet told through two
 * filters: `has_heard` asks whether the news could reach the teller, by place, standing and
 * kinship, and `would_tell` whether temper, age and subject allow it. The code lists drive the
 * second filter and the early dropping of news about the dead. Both functions work on the shared
 * `gossips`, and results are positions in it, not copies.
 */
#include <algorithm>
#include <span>

#include "core/random.h"
#include "person/family.h"
#include "person/person.h"
#include "person/royal_family.h"
#include "state/codes/character.h"
#include "state/codes/gossip.h"
#include "state/codes/place.h"
#include "state/codes/rank.h"
#include "state/persons.h"
#include "state/queues.h"
#include "state/tables.h"
#include "texts/gossip.h"

namespace {

using namespace Gossip;
using gossip::CodeAt;
using gossip::FirstPersonAt;
using gossip::MonthsLeftAt;

/// Dropped as soon as the first person named is dead.
constexpr int livecodes[] = {HostOfMishap,  ShoneAtParty, WonMartialContest, WonDoctrineDebate,    WonPoetryContest,
                             FirstBirthday, FellIll,      Recovered,         BlunderedAtParty,     RudeAtParty,
                             HurtByGuest,   HurtAtParty,  ShamedAtParty,     PregnantGuestTakenIll};

/// All that an aloof or a gentle teller stoops to repeat.
constexpr int tellcodes[] = {ShoneAtParty,
                             WonMartialContest,
                             WonDoctrineDebate,
                             WonPoetryContest,
                             FirstBirthday,
                             FellIll,
                             Recovered,
                             Died,
                             ChildLostAtFeast,
                             OutshoneAtWinterFeast,
                             BrawledAtParty,
                             RudeAtParty,
                             FoundLostChild,
                             AttackedByGuest,
                             ImpostorDisownedByMentor,
                             NotOfTheBlood,
                             ImpostureSchemer,
                             MishapContrived,
                             OutshoneAtSummerFeast,
                             OutshoneAtMartialGathering,
                             OutshoneAtOuting,
                             VanishedOneChanged,
                             HeartbrokenAtFuneral,
                             PraisedAtParty,
                             GoneForGood,
                             FoulPlaySuspected,
                             SurvivedAttack,
                             HostOfKilling,
                             SavedLife,
                             UnderminedColleague,
                             SlanderedInOffice,
                             AdmiresOfficer,
                             TookMentor,
                             RefusedMentor,
                             ChildPassedOff,
                             TookInStranger,
                             MissingOneFound,
                             DisfiguredByIllness,
                             OrphanTakenIntoFamily,
                             MetWithMishap,
                             FollowedKinToRebels,
                             FavouritePupil,
                             BulliedAtHome};

/// All that a teller of 15 or less knows about.
constexpr int youngtellcodes[] = {ShoneAtParty,
                                  WonMartialContest,
                                  WonDoctrineDebate,
                                  WonPoetryContest,
                                  Recovered,
                                  Died,
                                  ChildLostAtFeast,
                                  GavePrizeToBeloved,
                                  SoughtPrizeForBeloved,
                                  GaveTokenToBeloved,
                                  PleasedAtBirthday,
                                  OutshoneAtWinterFeast,
                                  BlunderedAtParty,
                                  BickeredAtParty,
                                  BrawledAtParty,
                                  HurtByGuest,
                                  FoundLostChild,
                                  HurtShielding,
                                  KnockedDownByGuest,
                                  AttackedByGuest,
                                  RescuedFromWater,
                                  RescuedFromHorse,
                                  HurtAtParty,
                                  ImpostorDisownedByMentor,
                                  NotOfTheBlood,
                                  PleasedAtWedding,
                                  PleasedAtVictoryFeast,
                                  PleasedAtFirstBirthday,
                                  OutshoneAtSummerFeast,
                                  OutshoneAtMartialGathering,
                                  OutshoneAtOuting,
                                  VanishedOneSeen,
                                  VanishedOneChanged,
                                  PraisedAtParty,
                                  SlightedMeekGuest,
                                  MockedGuest,
                                  GoneForGood,
                                  SurvivedAttack,
                                  SwappedChildGoesHome,
                                  SavedLife,
                                  TookMentor,
                                  ChangedPatron,
                                  FalseDefectorTurned,
                                  FalseDefectorBetrayed,
                                  TookInStranger,
                                  MissingOneFound,
                                  DisfiguredByIllness,
                                  OrphanTakenIntoFamily,
                                  MetWithMishap,
                                  StoodByPatron,
                                  FollowedKinToRebels,
                                  FavouritePupil,
                                  ChildLooksUnlike,
                                  BeatenByRival,
                                  BulliedAtHome};

/// Love, marriage and childbearing: told only by adults, and only of adults.
constexpr int romancecodes[] = {CompromisedUnbetrothed,
                                CompromisedAndBetrothed,
                                VowsBroken,
                                AffairExposed,
                                HappyWedding,
                                Betrothed,
                                Divorced,
                                BetrothalBroken,
                                GavePrizeToBeloved,
                                SoughtPrizeForBeloved,
                                GaveTokenToBeloved,
                                PregnantGuestTakenIll,
                                ColdWeddingNight,
                                FruitlessWeddingNight,
                                ImpostorKeepsBetrothal,
                                BetrothalGoesToTrueChild,
                                ImpostorLosesBetrothal,
                                ImpostorKeepsMarriage,
                                OneSidedWedding,
                                LovelessWedding,
                                UnwillingBetrothal,
                                SubstituteAtWedding,
                                MarriedExile,
                                MarriedBondservant,
                                MarriedDancer,
                                MarriedSinger,
                                MarriedMusician,
                                HeartbrokenAtWedding,
                                HeartbrokenAtFuneral,
                                InLove,
                                FellForDancer,
                                FellForSinger,
                                FellForMusician,
                                KinInLove,
                                AffairExposedByDesign,
                                LoversMeet,
                                PartnersProveKin,
                                RisenChildKeepsBetrothal,
                                FallenChildKeepsBetrothal,
                                BetrothalFollowsSwap,
                                RisenChildDivorces,
                                FallenChildDivorced,
                                BetrothalOutlastsRebuke,
                                RegretsBrokenBetrothal,
                                RegretsDivorce,
                                ThriceBereaved,
                                Miscarried,
                                MarriedForChild,
                                BornTooSoon,
                                PosthumousChild,
                                ChildOfUnnamedParent,
                                SecretChild,
                                AcknowledgedChild,
                                DeniedChild,
                                DeadParentNamed,
                                ChildPassedOff,
                                ChildAfterParting,
                                PartnerSetAside,
                                GivenDancer,
                                GivenSinger,
                                GivenMusician,
                                Pregnant,
                                PregnantUnwed,
                                ActedAgainstPregnancy,
                                HeldToBetrothal,
                                OutmatchedByBetrothed,
                                Eloped,
                                LovesEnemysChild,
                                LovesOneUnderVows,
                                FamilyForbidsMatch,
                                MatchArranged,
                                MatchForced,
                                FavoursServant,
                                DislikesChildInLaw,
                                NeglectsSpouse,
                                LovesAboveStation,
                                HeldToMarriage,
                                LovesOneWhoHates,
                                StoodByDisgracedPartner,
                                MishapContrived};

// A plain search from the front, so the code lists need no particular order.
bool is_among(std::span<const int> codes, int code) { return std::ranges::find(codes, code) != codes.end(); }

bool is_stale(const Record& entry) {
  // An entry too short to hold a month count reads as 0 and goes.
  if (entry.at_or(MonthsLeftAt, 0) < 1) return true;
  // News with a code outside `livecodes` outlives its subject, as `Died` must. An entry without a
  // code reads as -1 here.
  if (!is_among(livecodes, entry.at_or(CodeAt, -1))) return false;
  const person* subject = dns::persons.find(entry.at_or(FirstPersonAt, -1));
  // Somebody no longer in `persons` counts as dead, and so does a missing first person, which is
  // looked up as -1.
  return !subject || !subject->live();
}

/// Nobody tells the ruler tales of her household, or of their own family.
IdSet unmentionable(const person& teller) {
  // The teller is in the set too, so nobody gossips about themselves. One match is enough for
  // `has_heard` to refuse the whole entry, even if the others it names are strangers. An id of
  // nobody does no harm in the set, because only persons that were found are compared with it.
  IdSet ids{teller.id, teller.par, ruler().id, ruler().fa};
  ids.insert_all(dns::getfami3(teller.id));
  ids.insert_all(ruler().cds);
  ids.insert_all(dns::getallwife());
  return ids;
}

/// Foreigners bring the news of their own court, wherever they are.
void recall_homeland(person& teller) {
  // The northern ranks run from `NorthKing` up to the one before `SouthKing`, the southern ones
  // are the ten from `SouthKing` on. The place is written to the person and stays there after the
  // call; tellers of other ranks keep the `lpos` they had.
  if (teller.pjob() >= Rank::NorthKing && teller.pjob() < Rank::SouthKing) teller.lpos = Place::NorthKingdom;
  if (teller.pjob() >= Rank::SouthKing && teller.pjob() < Rank::SouthKing + 10) teller.lpos = Place::SouthKingdom;
}

// With an `lpos` of 0 the teller hears of those who are at the same place now. Any other `lpos`
// replaces the teller's own position altogether. A frontier also hears of the kingdom beyond it,
// but not the other way round: a teller with `NorthKingdom` hears nothing of persons at
// `NorthFrontier`.
bool is_within_earshot(const person& teller, const person& p) {
  if (teller.lpos == 0) return p.pos == teller.pos;
  return p.pos == teller.lpos || (p.pos == Place::SouthKingdom && teller.lpos == Place::SouthFrontier) ||
         (p.pos == Place::NorthKingdom && teller.lpos == Place::NorthFrontier);
}

/// The great talk of the great and the humble of the humble, and both only of their neighbours.
bool has_heard(const person& teller, const Record& entry, const IdSet& excluded) {
  // Both flags need just one of the persons named: one neighbour places the entry, and one
  // powerful person makes it talk of the great.
  bool placed = false;
  bool names_powerful = false;
  // All positions from `FirstPersonAt` on are read as ids of persons, so an entry must not keep
  // other numbers there.
  for (int i = FirstPersonAt; i < entry.size(); ++i) {
    const person* p = dns::persons.find(entry[i]);
    // A person who is gone from `persons` makes the entry untellable, so the steps after this
    // filter may look up any id in it.
    if (!p || excluded.contains(p->id)) return false;
    placed = placed || is_within_earshot(teller, *p);
    names_powerful = names_powerful || p->ispowerful();
  }
  // The teller's standing is measured by rank or grade, while the persons named are measured by
  // `ispowerful`.
  const bool high = dns::hougongzongshipjob.contains(teller.pjob()) || teller.has_high_grade();
  // An entry that names a powerful person and a humble one counts as talk of the great: a high
  // teller may have heard it, a humble one not. If it names nobody, `placed` is still false and it
  // is refused.
  return placed && high == names_powerful;
}

// The rules are tested one after another, and an entry has to pass all that apply to it. It must
// have gone through `has_heard` first, which makes sure that it holds a code and at least one
// known person.
bool would_tell(const person& teller, const Record& entry) {
  const int code = entry[CodeAt];
  const bool talkative = teller.cha == Character::Spirited || teller.cha == Character::Wily;
  // Spirited and wily tellers skip this list, but not the rules below.
  if (!talkative && !is_among(tellcodes, code)) return false;
  // This code is in neither of the lists for reserved and for young tellers, so only a talkative
  // teller over 15 can pass it on, and then only about somebody of the other sex and from outside
  // `ishougong`.
  if (code == VictorAdmired && (who(entry[FirstPersonAt]).sex == teller.sex || teller.ishougong())) return false;
  // This narrows the list above and does not replace it: a gentle teller of 14 may repeat
  // `Recovered`, which is in both lists, but not `FellIll`, which the young do not know. At 16 the
  // test no longer applies.
  if (teller.age() <= 15 && !is_among(youngtellcodes, code)) return false;
  // Being in an earlier list does not exempt a code from the rule for adults. `GavePrizeToBeloved`
  // is open to the young and `MishapContrived` to the gentle, yet both are romance and go on to
  // the last test.
  if (!is_among(romancecodes, code)) return true;
  // The teller is checked together with each person named, so a single one who fails `both_adult`
  // silences the entry.
  return std::ranges::all_of(entry.from(FirstPersonAt), [&](int id) { return both_adult(teller, id); });
}

}  // namespace

// Each call counts as one month. An entry with 3 months left survives two calls, at 2 and at 1,
// and goes in the third. Removal moves the later entries up, so a position got from `regossip`
// before the call may mean another entry after it, or none.
void dns::cleargossip() {
  for (Record& entry : gossips) {
    // An empty entry has no month to take off; `is_stale` drops it below.
    if (!entry.empty()) --entry[MonthsLeftAt];
  }
  // This has to follow the ageing, so that an entry that has just reached 0 goes at once and is
  // not offered for another month.
  gossips.remove_if(is_stale);
}

// The result is not noted in `didgossip` here. The caller has to add it, or the same entry may be
// drawn again. An unknown `id` throws in `who`.
int dns::regossip(int id) {
  person& teller = who(id);
  // Built once for the whole search, as it is the same for every entry.
  const IdSet excluded = unmentionable(teller);
  // This must come before the loop, because `is_within_earshot` reads the `lpos` that it sets.
  recall_homeland(teller);

  List<int> candidates;
  for (int index = 0; index < gossips.size(); ++index) {
    const Record& entry = gossips[index];
    // `didgossip` holds positions in `gossips`, not codes, so another entry with the same code can
    // still be told.
    if (didgossip.contains(index)) continue;
    // The order matters: `would_tell` reads the code and looks up persons without checks of its
    // own, and relies on `has_heard` having refused entries that lack them.
    if (has_heard(teller, entry, excluded) && would_tell(teller, entry)) candidates.push_back(index);
  }
  // Nothing is drawn from an empty list; -1 cannot be mistaken for a position, as these start at
  // 0.
  return candidates.empty() ? -1 : random_pick(candidates);
}
