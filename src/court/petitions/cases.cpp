/*
 * Judges cases and answers who stands accused in them. A judgement looks first at the official's
 * ties to the parties; where these leave it undecided, chance settles whether the truth is found.
 * Verdicts by ties given under docket 0 or 1 change what the parties feel for the official, and a
 * verdict of the heir or first consort is also written to their histories. Only the quashing of a
 * case removes it here, so whoever asks for a verdict has to take the case off its list.
 */
#include "court/petitions/cases.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/random.h"
#include "person/family.h"
#include "person/kinship.h"
#include "person/records.h"
#include "state/codes/accusation.h"
#include "state/codes/department.h"
#include "state/codes/dispute.h"
#include "state/codes/history.h"
#include "state/codes/petition.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/departments.h"
#include "state/store.h"
#include "state/tables.h"

namespace {

enum Verdict : int { Undecided = -1, NotGuilty = 0, Guilty = 1 };

// Dockets 0 and 2 hold accusations, 1 and 3 disputes. A category, 0 or 1, comes out unchanged, so
// either number may be given.
int category_of(int docket) { return docket % 2; }

int rank_of_judge(int docket) { return docket == Docket::BeforeHeir ? Rank::Heir : Rank::FirstConsort; }

// The first test that applies decides. Ill will towards both parties acquits, because the accuser
// is looked at first. Loyalty of 50 to the accused acquits even if the accuser has 100, while 45
// against 5 makes the difference of 40 that convicts.
Verdict by_feeling(const person& official, int accuser, int accused) {
  const int for_accuser = official.getloyalty(accuser);
  const int for_accused = official.getloyalty(accused);
  if (for_accuser < 0) return NotGuilty;
  if (for_accused < 0) return Guilty;
  if (for_accused >= 50) return NotGuilty;
  if (for_accuser - for_accused >= 40 || official.getlove(accuser) >= InLove) return Guilty;
  return official.getlove(accused) < InLove ? Undecided : NotGuilty;
}

Verdict by_ties(const person& official, int docket, const Record& lawsuit) {
  const int accuser = lawsuit[Case::Accuser];
  const int accused = lawsuit[Case::Accused];
  if (official.id == accuser) return Guilty;
  if (official.id == accused) return NotGuilty;

  const bool accuser_is_kin = in_family(official.id, accuser, true);
  // In docket 0 an official never finds a grave accusation proven by ties, unless he made it
  // himself. In docket 1 he shrinks from a grave dispute only when his own kin brought it.
  if (is_grave(docket, lawsuit[Case::Kind])) {
    if (docket == Docket::Accusations || (docket == Docket::Disputes && accuser_is_kin)) return NotGuilty;
  }
  // Kinship tips the scale only in the direction he leans already: loyalty 30 to an accuser of his
  // family and 20 to the accused gives 10, hence guilty, where by_feeling would want a difference
  // of 40 or love.
  const int leaning = official.getloyalty(accuser) - official.getloyalty(accused);
  if (accuser_is_kin && leaning > 0) return Guilty;
  if (leaning < 0 && in_family(official.id, accused, true)) return NotGuilty;
  return by_feeling(official, accuser, accused);
}

/// A light matter makes no enemy.
void resent_verdict(person& p, int official, bool grave) { p.addlo(official, grave ? -40 : -10, false, grave); }

void welcome_verdict(person& p, int official, bool grave) { p.addlo(official, grave ? 30 : 10); }

void remember_verdict(int official, int category, const Record& lawsuit, bool guilty) {
  const int kind = lawsuit[Case::Kind];
  const bool grave = is_grave(category, kind);
  const bool is_accusation = category == Petition::Accusation;

  person& accuser = who(lawsuit[Case::Accuser]);
  // A censor takes the outcome half as much to heart as other accusers.
  const int stake = is_accusation && between(accuser.job(), Post::ChiefCensor, Post::CensorateClerk) ? 5 : 10;
  accuser.addlo(official, guilty ? stake : -stake);

  const bool has_victim = lawsuit.size() > Case::Victim && (!is_accusation || kind == Accusation::AttemptOnLife);
  // Under a false charge the victim feels nothing either way. In a true and grave case a guilty
  // verdict gives the accuser 10, the victim 30 and the accused -40.
  if (has_victim && is_true_charge(lawsuit)) {
    (guilty ? welcome_verdict : resent_verdict)(who(lawsuit[Case::Victim]), official, grave);
  }
  (guilty ? resent_verdict : welcome_verdict)(who(lawsuit[Case::Accused]), official, grave);
}

/// The third person whom the wording of a case names, or -1.
int named_victim(int category, const Record& lawsuit) {
  return names_victim(category, lawsuit[Case::Kind]) ? lawsuit.at_or(Case::Victim, -1) : -1;
}

/// Writes [opening..., the charge, closing...] to the official and the parties. `victim` may be -1.
void record_case(person& official, const Record& lawsuit, int victim, const Record& opening, const Record& closing) {
  const int accuser = lawsuit[Case::Accuser];
  const int accused = lawsuit[Case::Accused];
  // Two zeros fill the victim's place when nobody is named, so that the place is never left out.
  const Record entry = record_of(opening, lawsuit[Case::Kind], titled(accuser), titled(accused),
                                 victim == -1 ? Record{0, 0} : titled(victim), closing);
  // The set gives one entry to somebody with two roles, such as an official who judges his own
  // accusation.
  for (const int id : IdSet{official.id, accuser, accused, victim}) {
    if (id != -1) who(id).addhistory(entry);
  }
}

IdSet accused_of_open_cases(bool only_grave) {
  IdSet accused;
  for (int docket = 0; docket < dns::cases.size(); ++docket) {
    for (const Record& lawsuit : dns::cases[docket]) {
      if (!only_grave || is_grave(docket, lawsuit[Case::Kind])) accused.insert(lawsuit[Case::Accused]);
    }
  }
  accused.erase(dns::kingid());
  return accused;
}

}  // namespace

bool is_grave(int docket, int kind) {
  return (category_of(docket) == Petition::Accusation ? dns::hls : dns::hls1).contains(kind);
}

bool names_victim(int category, int kind) {
  if (category == Petition::Accusation) return kind == Accusation::AttemptOnLife;
  return kind <= Dispute::Humiliated && kind != Dispute::FalseChild;
}

int judge_of_docket(int docket) { return docket < Docket::BeforeHeir ? -1 : dns::repjobp(rank_of_judge(docket)); }

int dns::judgetime(int type, int content0) {
  // Better work shortens the case: a table value of 4 months stays 4 at an effort of 1.0 and
  // becomes 6 at 0.5. The result is never below one month.
  return std::max(1, scaled(casetime[type][content0], 2.0f - getofficeeffforuse(Department::Justice)));
}

int dns::judge(int type, Record content) {
  const int minister = rejobp(Post::JusticeMinister);
  // The minister follows his own ties only when this roll fails. If they leave him undecided, the
  // case goes on to the roll for the truth below.
  if (minister != -1 && !chance(getofficecoforuse(Department::Justice))) {
    if (const int verdict = getnpcjudge(minister, type, content); verdict != Undecided) return verdict;
  }
  const bool finds_truth = chance(getofficeeffforuse(Department::Justice));
  // Missing the truth turns the verdict round: a false charge then ends in guilty, a true one in
  // not guilty.
  return finds_truth == is_true_charge(content) ? Guilty : NotGuilty;
}

int dns::getnpcjudge(int id, int type, Record content, int) {
  const Verdict verdict = by_ties(who(id), type, content);
  if (verdict != Undecided && type < Docket::BeforeHeir) remember_verdict(id, type, content, verdict == Guilty);
  return verdict;
}

bool dns::npcjudge(int type, Record content) {
  person& official = who(judge_of_docket(type));
  const int category = category_of(type);
  // A skill of 70 gives 70 chances in 100 of a real judgement. Otherwise the accused goes free at
  // once, without a look at ties or truth.
  int verdict = chance(official.skill0() / 100.0f) ? getnpcjudge(official.id, type, content) : NotGuilty;
  // The ministry receives the category, not the docket, so a minister who decides by ties here is
  // remembered by the parties as in the ruler's own dockets.
  if (verdict == Undecided) verdict = judge(category, content);

  const int code = type == Docket::BeforeHeir ? History::HeirJudgedAccusation : History::ConsortJudgedDispute;
  // The entry ends in 2 for guilty and 1 for not guilty, unlike the 1 and 0 of Verdict.
  record_case(official, content, named_victim(category, content), {code},
              {rank_of_judge(type), official.id, verdict == Guilty ? 2 : 1});
  return verdict == Guilty;
}

void dns::bahudestorycase(int bahuid, int i, int p) {
  const Record lawsuit = cases[i][p];
  // An absent victim and a 0 both become -1. Any other victim is named whatever the kind of case,
  // as named_victim is not asked.
  const int victim = lawsuit.at_or(Case::Victim, 0);
  record_case(who(bahuid), lawsuit, victim == 0 ? -1 : victim,
              record_of(History::QuashedCase, titled(bahuid), category_of(i)), {});
  cases[i].remove_at(p);
}

IdSet dns::getallbesu() { return accused_of_open_cases(false); }

IdSet dns::getallbesul() { return accused_of_open_cases(true); }

int dns::checkonls(int pid, int h) {
  // Asked for thousands a month: the dockets are walked in place rather than each looked up by its index.
  int docket = 0;
  for (const List<Record>& lawsuits : cases) {
    for (const Record& lawsuit : lawsuits) {
      if (lawsuit[Case::Accused] == pid && (h == 0 || is_grave(docket, lawsuit[Case::Kind]))) return 1;
    }
    // Empty lists count too, since is_grave tells accusations from disputes by this number.
    ++docket;
  }
  return 0;
}
