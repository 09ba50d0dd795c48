// Those whom drought, unrest, flood, war and rebellion strike. What war does to its victim goes by the monthly risk,
// that is by age: the young are killed, the old wounded or sickened.

#include <array>
#include <string>

#include "core/numbers.h"
#include "core/random.h"
#include "person/month/groups.h"
#include "person/records.h"
#include "state/codes/death.h"
#include "state/codes/history.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/codes/trouble.h"
#include "state/codes/wound.h"
#include "state/variables.h"

namespace monthly {
namespace {

/// The history codes for those who bear arms in one kind of fighting.
struct FighterFates {
  int killed;
  int hurt;       ///< comes through unmarked
  int wounded;    ///< is marked for life
  int invalided;  ///< and loses the post by it; 0 for those who hold none of ours
  int first_wound = Wound::Leg;
};

constexpr FighterFates officer_in_war{History::OfficerKilledInWar, History::OfficerHurtInWar,
                                      History::OfficerWoundedInWar, History::OfficerInvalidedInWar, Wound::Hand};
constexpr FighterFates officer_in_rebellion{History::OfficerKilledByRebels, History::OfficerHurtByRebels,
                                            History::OfficerWoundedByRebels, History::OfficerInvalidedByRebels};
constexpr FighterFates enemy{History::KilledFightingDynasty, History::HurtFightingDynasty,
                             History::WoundedFightingDynasty, 0};

/// The history codes for everybody else.
struct BystanderFates {
  int killed;
  int wounded;
  int sickened;
};

constexpr BystanderFates subject_in_war{History::CivilianKilledInWar, History::CivilianWoundedInWar,
                                        History::CivilianSickenedInWar};
constexpr BystanderFates foreigner_in_war{History::ForeignerKilledInWar, History::ForeignerWoundedInWar,
                                          History::ForeignerSickenedInWar};
constexpr BystanderFates subject_in_rebellion{History::CivilianKilledInRebellion, History::CivilianWoundedInRebellion,
                                              History::CivilianSickenedInRebellion};

// Below, `scene` is what an entry holds after the victim: the place, the front, or nothing.

void be_killed(person& p, int code, const Record& scene) {
  record_titled(code, p, scene);
  p.dead(Death::Other);
}

void be_laid_up(person& p, int code, const Record& scene) {
  p.addtag(Tag::Ill);
  record_titled(code, p, scene);
}

int mark_of(int wound) {
  if (wound == Wound::Hand) return Tag::Maimed;
  return wound == Wound::Leg ? Tag::Lame : Tag::Blind;
}

void be_crippled(person& p, int code, const Record& scene) {
  p.addtag(Tag::Ill);
  p.blacknum += random_through(0, 29);
  const int wound = chance(0.5f) ? Wound::Leg : Wound::Hand;
  p.addtag(mark_of(wound));
  record_titled(code, p, scene, wound);
}

void be_wounded_in_battle(person& p, const FighterFates& fates, const Record& scene) {
  p.addtag(Tag::Ill);
  const float blow = random_unit();
  if (blow >= 0.03f) return record_titled(fates.hurt, p, scene);
  const int second_wound = fates.first_wound == Wound::Leg ? Wound::Hand : Wound::Leg;
  const int wound = blow < 0.01f ? fates.first_wound : blow < 0.02f ? second_wound : Wound::Eyes;
  p.addtag(mark_of(wound));
  p.blacknum += random_through(0, 29);
  const bool invalided = fates.invalided != 0 && p.job() > Post::NorthViceCommander;
  if (invalided) p.setjob(Post::None);
  record_titled(invalided ? fates.invalided : fates.wounded, p, scene, wound);
}

void strike_fighter(person& p, float fortune, float risk, const FighterFates& fates, const Record& scene) {
  if (fortune < 0.5f) {
    be_laid_up(p, History::FellIllInCamp, {});
  } else if (risk >= 0.75f) {
    be_wounded_in_battle(p, fates, scene);
  } else {
    be_killed(p, fates.killed, scene);
  }
}

/// True when the victim only fell ill.
bool strike_bystander(person& p, float risk, const BystanderFates& fates, const Record& scene) {
  if (risk < 0.2f) {
    be_killed(p, fates.killed, scene);
  } else if (risk < 0.3f) {
    be_crippled(p, fates.wounded, scene);
  } else {
    be_laid_up(p, fates.sickened, scene);
    return true;
  }
  return false;
}

/// The northern commander shares the lot of civilians.
bool is_field_officer(const person& p) { return p.job() > Post::NorthCommander; }

/// Where a trouble's mark was found last, or when it was missing, for each place of the world.
using MarkHints = std::array<std::array<mydicbool::Hint, Trouble::Flood + 1>, Place::FarLand + 1>;

[[gnu::noinline]] bool marked(int place, int trouble, mydicbool::Hint& hint) {
  using Names = std::array<std::array<std::string, Trouble::Flood + 1>, Place::FarLand + 1>;
  static const Names names = [] {
    Names made;
    for (int at = 0; at <= Place::FarLand; ++at) {
      for (int kind = 0; kind <= Trouble::Flood; ++kind) made[at][kind] = key("prov", at, "t", kind);
    }
    return made;
  }();
  return dns::flags.get_from(names[place][trouble], hint);
}

[[gnu::noinline]] bool marked_elsewhere(int place, int trouble) { return dns::flags[key("prov", place, "t", trouble)]; }

bool lives_amid(const person& p, int trouble) {
  // Asked three times of everybody every month. A place is mostly free of the trouble, whose mark is then missing:
  // the miss is remembered until the store of flags gains a key, and only then is the mark looked for again.
  thread_local MarkHints hints;
  if (!between(p.pos, 0, Place::FarLand) || !between(trouble, 0, Trouble::Flood)) [[unlikely]] {
    return marked_elsewhere(p.pos, trouble);
  }
  mydicbool::Hint& hint = hints[p.pos][trouble];
  return !dns::flags.known_missing(hint) && marked(p.pos, trouble, hint);
}

bool struck_by(person& p, int trouble, int code_of_death, int code_of_wound) {
  if (!lives_amid(p, trouble)) return false;
  if (chance(0.02f)) {
    be_killed(p, code_of_death, {p.pos});
  } else if (chance(0.002f)) {
    be_crippled(p, code_of_wound, {p.pos});
  } else {
    return false;
  }
  return true;
}

}  // namespace

Month suffer_province_troubles(person& p) {
  if (lives_amid(p, Trouble::Drought) && chance(0.05f)) {
    be_laid_up(p, History::FellIllInDrought, {p.pos});
    return Month::Ends;
  }
  const bool struck = struck_by(p, Trouble::Unrest, History::KilledInUnrest, History::WoundedInUnrest) ||
                      struck_by(p, Trouble::Flood, History::KilledInFlood, History::WoundedInFlood);
  return struck ? Month::Ends : Month::GoesOn;
}

void fall_in_war(person& p, const Working& w) {
  const Record front{p.pos == Place::SouthFrontier ? 1 : 0};
  const float fortune = random_unit();
  if (is_field_officer(p)) {
    strike_fighter(p, fortune, w.risk, officer_in_war, front);
  } else if (is_one_of(p.pjob(), Rank::NorthGeneral, Rank::SouthGeneral)) {
    strike_fighter(p, fortune, w.risk, enemy, {});
  } else {
    const bool foreign = between(p.pjob(), Rank::NorthKing, Rank::SouthKing + 9);
    strike_bystander(p, w.risk, foreign ? foreigner_in_war : subject_in_war, front);
  }
}

Month fall_in_rebellion(person& p, const Working& w) {
  const Record front{is_one_of(p.pos, Place::Yangzhou, Place::SouthFrontier) ? 1 : 0};
  const float fortune = random_unit();
  if (is_field_officer(p)) {
    strike_fighter(p, fortune, w.risk, officer_in_rebellion, front);
  } else if (is_one_of(p.pjob(), Rank::NorthRebelLeader, Rank::SouthRebelLeader, Rank::NorthRebel)) {
    strike_fighter(p, fortune, w.risk, enemy, {});
  } else if (strike_bystander(p, w.risk, subject_in_rebellion, front)) {
    return Month::GoesOn;
  }
  return Month::Ends;
}

}  // namespace monthly
