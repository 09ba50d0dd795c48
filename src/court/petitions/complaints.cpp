/*
 * Carries out the ruler's answer to an accusation or a dispute: refusal, acceptance, or handing it
 * to the heir or first consort. Each answer wraps the petition in a Complaint, which finds the
 * people once, and then writes the histories. Refusing and accepting also change the parties'
 * feelings for the ruler, while handing over leaves them as they were. Accepting and handing over
 * open a case in the docket that fits. The petition is not taken off its list here.
 */
#include "court/petitions/complaints.h"

#include "core/numbers.h"
#include "court/petitions/cases.h"
#include "person/records.h"
#include "state/codes/accusation.h"
#include "state/codes/dispute.h"
#include "state/codes/history.h"
#include "state/codes/petition.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/store.h"

namespace {

enum Decision : int { Refused = 1, Accepted = 2 };

/// An accusation or a dispute that is being answered.
struct Complaint {
  // The first three elements must be there, and both parties must be known persons. The truth flag
  // and the third person may be missing, which makes the charge false and `other` null.
  Complaint(int petition_category, const Record& filed)
      : category(petition_category),
        kind(filed[0]),
        accuser(who(filed[1])),
        accused(who(filed[2])),
        is_true(filed.at_or(3, 0) == 1),
        other(dns::persons.find(filed.at_or(4, -1))),
        petition(filed) {}

  const int category;
  const int kind;
  person& accuser;
  person& accused;
  const bool is_true;
  person* const other;  ///< the victim, or the other person of a dispute; may be null
  const Record petition;

  bool is_accusation() const { return category == Petition::Accusation; }
  bool comes_from_censor() const { return between(accuser.job(), Post::ChiefCensor, Post::CensorateClerk); }

  /// The third person, when the wording names one.
  person* named() const { return names_victim(category, kind) ? other : nullptr; }

  /// The third person, when the wrong was really done and the answer touches her.
  person* wronged() const { return !is_true ? nullptr : is_accusation() ? named() : other; }

  Record charge() const {
    return record_of(kind, titled(accuser), titled(accused), named() ? titled(*named()) : Record{0, 0});
  }
};

void please(person& p, int amount) { p.addlo(dns::kingid(), amount); }

/// No answer to a complaint makes an enemy by itself.
void displease(person& p, int amount) { p.addlo(dns::kingid(), -amount, false, false); }

void record_decision(const Complaint& c, Decision decision) {
  const int code = c.is_accusation() ? History::AccusationAnswered : History::DisputeAnswered;
  // When nobody else is named the accuser fills the fourth place, as a reference cannot be null.
  record_for({ruler(), c.accuser, c.accused, c.named() ? *c.named() : c.accuser}, code, c.charge(), Rank::None,
             dns::kingid(), decision);
}

void open_case(const Complaint& c, int docket) {
  // The months go in front and move each element up by one, which gives the positions of Case: a
  // petition {kind, 12, 34, 1} that takes 3 months becomes {3, kind, 12, 34, 1}.
  dns::cases[docket].push_back(record_of(dns::judgetime(c.category, c.kind), c.petition));
}

void hand_over(const Complaint& c, int docket, int rank) {
  // The rank must be held, because its holder is used without a test.
  person& judge = who(dns::repjobp(rank));
  const int code = c.is_accusation() ? History::AccusationHandedOver : History::DisputeHandedOver;
  const Record entry = record_of(code, c.charge(), rank, judge.id);
  // The ruler keeps the entry of an accusation, except for an attempt on a life; that one and all
  // disputes go into the judge's history.
  person& keeper = c.is_accusation() && c.kind != Accusation::AttemptOnLife ? ruler() : judge;
  for (person* p : {&keeper, &c.accuser, &c.accused, c.named()}) {
    if (p) p->addhistory(entry);
  }
  open_case(c, docket);
}

}  // namespace

void dns::refuseapply0(Record content) {
  const Complaint c(Petition::Accusation, content);
  record_decision(c, Refused);
  please(c.accused, 3);
  displease(c.accuser, c.comes_from_censor() ? 1 : 2);
  if (c.wronged()) displease(*c.wronged(), 5);
  // The other kinds end here. Refusing this one also warms the accused's love for the ruler, at a
  // cost of 5 in addpre.
  if (c.kind != Accusation::BeguilingRuler) return;
  c.accused.addlove(kingid(), 3);
  c.accused.addpre(-5);
}

void dns::acceptapply0(Record content) {
  const Complaint c(Petition::Accusation, content);
  record_decision(c, Accepted);
  please(c.accuser, c.comes_from_censor() ? 1 : 3);
  // For this kind acceptance means no more than this: no case is opened and the accused loses no
  // loyalty.
  if (c.kind == Accusation::BeguilingRuler) return c.accused.addlove(kingid(), 3);
  if (c.wronged()) please(*c.wronged(), 5);
  displease(c.accused, is_grave(c.category, c.kind) ? 15 : 5);
  c.accused.addpre(-5);
  open_case(c, Docket::Accusations);
}

// Docket and rank must pair up as in judge_of_docket, or another person would judge the case than
// the histories say.
void dns::npcapply0(Record content) { hand_over({Petition::Accusation, content}, Docket::BeforeHeir, Rank::Heir); }

void dns::refuseapply1(Record content) {
  // A petition already answered is blank, and Complaint would read elements that it lacks.
  if (content.empty()) return;
  const Complaint c(Petition::Dispute, content);
  record_decision(c, Refused);
  please(c.accused, 6);
  displease(c.accuser, 5);
  // In these two kinds the third person does not mind the refusal, even if the charge is true.
  if (c.wronged() && !is_one_of(c.kind, Dispute::FalseChild, Dispute::Affair)) displease(*c.wronged(), 5);
}

void dns::acceptapply1(Record content) {
  const Complaint c(Petition::Dispute, content);
  record_decision(c, Accepted);
  displease(c.accused, 5);
  please(c.accuser, 5);
  // In a true dispute this pleases the third person even where the wording names nobody, as with
  // FalseChild.
  if (c.wronged()) please(*c.wronged(), 5);
  c.accused.addpre(-5);
  open_case(c, Docket::Disputes);
}

void dns::npcapply1(Record content) {
  hand_over({Petition::Dispute, content}, Docket::BeforeFirstConsort, Rank::FirstConsort);
}
