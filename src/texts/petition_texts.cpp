/*
 * Puts petitions into words in two forms: plain strings for the petitions list, and Segments,
 * which keep each person as a separate Name piece, for the detail and for history entries. Both
 * forms fetch their fragments with af, by a key, the kind and sometimes a part number, and set
 * persons between them. A stored record holds its kind at position 0 and the petitioner at 1; what
 * later positions mean depends on the category, so the list lines, reapplys1 and the code that
 * files records must agree on them. The history functions take the titles they are given, while
 * stored petitions use present ones.
 */
#include "texts/petition_texts.h"

#include <initializer_list>

#include "person/person.h"
#include "state/codes/accusation.h"
#include "state/codes/dispute.h"
#include "state/codes/party.h"
#include "state/codes/petition.h"
#include "state/codes/post.h"
#include "state/codes/report.h"
#include "state/codes/request.h"
#include "state/codes/sex.h"
#include "state/dictionary.h"
#include "state/language.h"
#include "state/persons.h"
#include "state/store.h"
#include "state/titles.h"

namespace {

/// A person under the title that the text is to give her.
struct Titled {
  // Either the present title, from as_titled_now, or the one a caller kept from the time of the
  // event.
  int title;
  // In the second target of the two ransom requests this is the sum to be paid, not a person.
  int id;
};

constexpr Titled nobody{-1, -1};

/// The wording of these disputes goes on after the other person's name.
bool encloses_other(int dispute) {
  // A kind listed here needs a second fragment, part 1 of apply1, in both the list and the detail.
  return dispute == Dispute::PushedIntoPond || dispute == Dispute::Poisoned || dispute == Dispute::ForcedToKneel ||
         dispute == Dispute::Affair || dispute == Dispute::Humiliated;
}

// Relies on the order of the Dispute codes. Callers ask encloses_other first, so a kind that met
// both tests would take the enclosing form.
bool ends_with_other(int dispute) { return dispute >= Dispute::Harmed && dispute <= Dispute::Beat; }

bool has_one_principal(int party) {
  // The range depends on the order of the Party codes. Callers test Wedding separately, because it
  // names two people.
  return party == Party::Sermon || (party >= Party::Birthday && party <= Party::Funeral);
}

bool is_palace_feast(int party) { return party >= Party::YearEndFeast && party <= Party::WinterSacrifice; }

bool offers_ransom(int request) { return request == Request::RecallExile || request == Request::RedeemBondservant; }

const std::string& party_name(int party) { return af("apply2", party, 0); }

/// A party that stands without its owner takes an article in English.
std::string the_party(int party) { return af("partyarticle") + party_name(party); }

/// Between a host and her party. In English "her funeral" would say the wrong thing.
const std::string& given_by(int party) {
  // Tested before the range below, so a hunting trip keeps its own wording wherever its code lies.
  if (party == Party::HuntingTrip) return af("reapply3s1");
  return af(party >= Party::Wedding && party <= Party::Funeral ? "reapply3s3" : "reapply3s");
}

// Looks the person up without a check, so -1 has to be turned into nobody first, as person_at
// does.
Titled as_titled_now(int id) { return {who(id).rejobint(), id}; }

/// Somebody without a title of her own goes by the name alone.
std::string title_of(Titled someone) {
  if (someone.title <= Post::None) return "";
  // Somebody who is no longer in the store still gets a title, in its female form.
  const person* known = dns::persons.find(someone.id);
  return dns::title_before_name(someone.title, known ? known->sex : Sex::Female);
}

// The lead-in and the title become one piece of text, and the name follows as a piece of its own.
Segments introduce(const std::string& lead_in, Titled someone) {
  return {lead_in + title_of(someone), Name(someone.id)};
}

// ---- What a petition says

Segments accusation_text(const std::string& lead_in, int kind, Titled accused, Titled victim) {
  const std::string& charge = af("apply0", kind, 0);
  // Here the charge stands between accused and victim, so it serves as the victim's lead-in. Other
  // kinds end with the charge and ignore the victim.
  if (kind == Accusation::AttemptOnLife) return {introduce(lead_in, accused), introduce(charge, victim)};
  return {introduce(lead_in, accused), charge};
}

Segments dispute_text(int kind, Titled accused, Titled other) {
  const Segments opening = introduce(af("applyt1"), accused);
  const std::string& charge = af("apply1", kind, 0);
  if (encloses_other(kind)) return {opening, introduce(charge, other), af("apply1", kind, 1)};
  if (ends_with_other(kind)) return {opening, introduce(charge, other)};
  return {opening, charge};
}

Segments party_text(int party, Titled first, Titled second) {
  // Neither person is read on this path, so both may be nobody.
  if (party != Party::Wedding && !has_one_principal(party)) return af("applyt2") + the_party(party);
  Segments text = introduce(af("applyt2"), first);
  if (party == Party::Wedding) text += introduce(af("he"), second);
  return text.add(af("de") + party_name(party));
}

Segments request_text(int kind, Titled target, Titled second) {
  switch (kind) {
    case Request::ComeToCourt:
    case Request::BecomeConsort:
    case Request::Visit: return af("apply3", kind, 0);
    case Request::Marry:
    case Request::Companion:
    case Request::Mentor: return {introduce(af("apply3", kind, 0), target), af("apply3", kind, 1)};
    // The target is the child to be named, by name alone; the prince who asks is the petitioner
    // and is not mentioned here.
    case Request::NamePrincesHeir: return {af("apply330"), Name(target.id), af("apply331")};
    case Request::Betroth:
      return {introduce(af("apply340"), target), introduce(af("apply341"), second), af("apply342")};
    // The sum comes first, out of second.id, and then the exile's name.
    case Request::RecallExile: return {af("apply351") + language().amount(second.id) + af("apply352"), Name(target.id)};
    case Request::RedeemBondservant:
      return {af("apply351") + language().amount(second.id) + af("apply361"), Name(target.id)};
    default: return {};
  }
}

Segments petition_text(int category, int kind, Titled second, Titled third) {
  switch (category) {
    case Petition::Accusation: return accusation_text(af("applyt0"), kind, second, third);
    case Petition::Dispute: return dispute_text(kind, second, third);
    case Petition::Party: return party_text(kind, second, third);
    case Petition::Request: return request_text(kind, second, third);
    // Reports end up here too: their wording needs the whole record, which only report_text gets.
    default: return {};
  }
}

Segments report_text(const Record& report) {
  const Segments reporter = introduce("", as_titled_now(report[1]));
  // Position 2 changes its meaning with the kind: a sum for a birthday gift, a place for a
  // delicacy, a person for a recommendation. Other kinds need only the reporter.
  switch (report[0]) {
    case Report::BirthdayGift: return {reporter, af("apply400") + language().amount(report[2]) + af("apply401")};
    case Report::LocalDelicacy: return {reporter, af("apply440") + dns::reposs(report[2]) + af("apply441")};
    case Report::Recommendation: return {reporter, af("apply4100"), Name(report[2]), af("apply4101")};
    default: return {reporter, af("apply4", report[0], 0)};
  }
}

// ---- Lines of the petitions list

std::string spaced(std::initializer_list<std::string> pieces) {
  std::string line;
  for (const std::string& piece : pieces) {
    // A possessive ending must touch the word before it: the pieces "Ann", "" and "'s feast" give
    // "Ann's feast". The empty piece adds no space either.
    const bool is_possessive = piece.starts_with("'") || piece.starts_with("’");
    if (!line.empty() && !piece.empty() && !is_possessive) line += ' ';
    line += piece;
  }
  return line;
}

std::string with_title(int id) { return join_words(title_of(as_titled_now(id)), dns::rename(id)); }

std::string accusation_line(const Record& entry) {
  const std::string& charge = af("apply0", entry[0], 0);
  // The accused has her title here, but an attempt on a life gives both people by bare name. The
  // victim is at position 4.
  if (entry[0] != Accusation::AttemptOnLife) return spaced({af("applyt0"), with_title(entry[2]), charge});
  return spaced({af("applyt0"), dns::rename(entry[2]), charge, dns::rename(entry[4])});
}

std::string dispute_line(const Record& entry) {
  const int kind = entry[0];
  // The opening already contains the first fragment of the charge, so the other person can follow
  // it directly.
  const std::string opening = spaced({af("applyt1"), with_title(entry[2]), af("apply1", kind, 0)});
  if (encloses_other(kind)) return spaced({opening, with_title(entry[4]), af("apply1", kind, 1)});
  return ends_with_other(kind) ? spaced({opening, with_title(entry[4])}) : opening;
}

std::string party_line(const Record& entry) {
  const int party = entry[0];
  // Returns before position 2 is read, which a record of such a party need not have.
  if (party != Party::Wedding && !has_one_principal(party)) return af("applyt2") + the_party(party);
  std::string principals = dns::rename(entry[2]);
  if (party == Party::Wedding) principals = spaced({principals, af("he"), dns::rename(entry[3])});
  return spaced({af("applyt2"), principals, af("de") + party_name(party)});
}

std::string request_line(const Record& entry) {
  const int kind = entry[0];
  switch (kind) {
    case Request::ComeToCourt:
    case Request::BecomeConsort:
    case Request::Visit: return af("apply3", kind, 0);
    case Request::Marry:
    case Request::Companion:
    case Request::Mentor: return spaced({af("apply3", kind, 0), with_title(entry[2]), af("apply3", kind, 1)});
    case Request::NamePrincesHeir: return spaced({af("apply330"), dns::rename(entry[2]), af("apply331")});
    case Request::Betroth:
      return spaced({af("apply340"), dns::rename(entry[2]), af("apply341"), dns::rename(entry[3]), af("apply342")});
    // The list leaves out the sum at position 3 and uses shorter fragments than the detail.
    case Request::RecallExile: return spaced({af("apply350"), dns::rename(entry[2])});
    case Request::RedeemBondservant: return spaced({af("apply360"), dns::rename(entry[2]), af("apply362")});
    default: return "";
  }
}

std::string report_line(const Record& entry) {
  // An empty record, or a reporter who is no longer in the store, gives a blank line instead of a
  // failed lookup.
  if (entry.empty() || !dns::persons.contains(entry[1])) return "";
  return spaced({with_title(entry[1]), af(entry[0] == Report::BirthdayGift ? "apply402" : "apply411")});
}

std::string list_line(int category, const Record& entry) {
  switch (category) {
    case Petition::Accusation: return accusation_line(entry);
    case Petition::Dispute: return dispute_line(entry);
    case Petition::Party: return party_line(entry);
    case Petition::Request: return request_line(entry);
    // Any category besides the four above is read as a report.
    default: return report_line(entry);
  }
}

Titled person_at(const Record& entry, int position) {
  // A record too short for this position counts as naming nobody.
  const int id = entry.at_or(position, -1);
  return id == -1 ? nobody : as_titled_now(id);
}

}  // namespace

std::string dns::reapplys(int i, int j) { return plain_text(list_line(i, apply[i][j])); }

Segments dns::reapplys1(int i, int j) {
  const Record& entry = apply[i][j];
  if (i == Petition::Report) return report_text(entry);
  const int kind = entry[0];
  // Position 3 is money here. Passed through person_at, a sum of 500 would be looked up as the
  // person with id 500.
  if (i == Petition::Request && offers_ransom(kind)) return request_text(kind, person_at(entry, 2), {-1, entry[3]});
  const bool is_complaint = i == Petition::Accusation || i == Petition::Dispute;
  // Complaints keep the victim or other party at position 4; parties and requests keep their
  // second person at 3. An accusation record of four values therefore has nobody as its victim.
  return petition_text(i, kind, person_at(entry, 2), person_at(entry, is_complaint ? 4 : 3));
}

// The petitioner and the fourth pair are accepted but not used.
Segments dns::reapplys0(int type, int c0, int, int, int c2job, int c2, int c3job, int c3, int, int) {
  return petition_text(type, c0, {c2job, c2}, {c3job, c3});
}

Segments dns::reapplys2(int type, int c0, int c1job, int c1, int c2job, int c2, int c3job, int c3, int, int) {
  const Segments text = petition_text(type, c0, {c2job, c2}, {c3job, c3});
  // Checked before the petitioner is put in front, since the joined text would no longer be empty.
  if (text.empty()) fail(key("no words for a petition of category ", type, " and kind ", c0));
  return {introduce("", {c1job, c1}), text};
}

Segments dns::reapply0s(int c0, int c1job, int c1, int c2job, int c2, int c3job, int c3) {
  return {introduce("", {c1job, c1}), accusation_text(af("applyt01"), c0, {c2job, c2}, {c3job, c3})};
}

Segments dns::reapply2s(int partytype, int p1j, int p1id) {
  // The host is not looked at for a palace feast, so -1 will do.
  if (is_palace_feast(partytype)) return the_party(partytype);
  return {introduce("", {p1j, p1id}), given_by(partytype) + party_name(partytype)};
}
