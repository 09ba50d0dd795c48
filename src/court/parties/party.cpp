/*
 * Holds a party off screen from invitation to outcome, working on the shared party state in `dns`.
 * cparty turns away unfit requests, sets any running party aside, resets the state, gathers the
 * guests, draws an incident and has cpartyresult settle everything. The earlier state comes back
 * when the Interruption goes out of scope, so it must be created before open_party overwrites
 * anything.
 */
#include "court/parties/party.h"

#include <utility>

#include "core/numbers.h"
#include "core/random.h"
#include "court/parties/gathering.h"
#include "court/parties/guests.h"
#include "court/parties/incidents.h"
#include "state/codes/history.h"
#include "state/codes/party.h"
#include "state/codes/place.h"

namespace {

/// Sets the running party or visit aside while it lives: a death at one party may bring on a funeral at once.
class Interruption {
 public:
  // The members below have already copied the state when this body runs. Marks are lifted so that
  // guests of the outer party enter the inner one unmarked.
  Interruption() {
    for (const int id : guests_) {
      person* guest = dns::persons.find(id);
      for (const int mark : parties::marks) {
        if (!guest || !guest->hasflag(mark)) continue;
        guest->removeflag(mark);
        marks_.push_back({id, mark});
      }
    }
  }
  // A copy would restore the state a second time.
  Interruption(const Interruption&) = delete;
  Interruption& operator=(const Interruption&) = delete;

  ~Interruption() {
    dns::partycontent = std::move(content_);
    dns::partyp = std::move(guests_);
    dns::partype = std::move(involved_);
    dns::partyevent = incident_;
    dns::partywiner = winner_;
    dns::partyeventh = contest_held_;
    for (const auto& [id, mark] : marks_) {
      // Looked up again, since a person may no longer be found after the inner party.
      if (person* guest = dns::persons.find(id)) guest->addflag(mark);
    }
  }

 private:
  Record content_ = dns::partycontent;
  IdList guests_ = dns::partyp;
  IdList involved_ = dns::partype;
  int incident_ = dns::partyevent;
  int winner_ = dns::partywiner;
  bool contest_held_ = dns::partyeventh;
  List<std::pair<int, int>> marks_;
};

bool is_custom_at(int kind, int pos) {
  return !is_one_of(pos, Place::NorthKingdom, Place::SouthKingdom) ||
         is_one_of(kind, Party::Wedding, Party::Birthday, Party::Funeral, Party::HuntingTrip);
}

void credit_host(const Record& party) {
  person& host = who(party[1]);
  host.addpre(2);
  if (party[0] == Party::Sermon) who(party[2]).addpre(2);
  // Not every kind of party names two principals; a missing one is recorded as {0, 0}.
  const auto principal = [&party](int at) { return at < party.size() ? titled(party[at]) : Record{0, 0}; };
  record_titled(History::GaveParty, host, party[0], principal(2), principal(3));
}

// Within the realm: 5% Compromised, 5% AffairExposed, 5% LoversMeet, 15% Showcase. Elsewhere a
// draw below 0.05 falls through to AffairExposed, making that 10%, and Showcase becomes None.
int draw_incident(int kind, int pos) {
  const float draw = random_unit();
  if (draw >= 0.3f) return PartyIncident::None;
  if (kind != Party::FlowerFeast && !between(kind, Party::PoetryGathering, Party::FirstBirthday)) {
    return PartyIncident::None;
  }
  const bool in_realm = pos <= Place::Shuzhou;
  if (in_realm && draw < 0.05f) return PartyIncident::Compromised;
  if (draw < 0.1f) return PartyIncident::AffairExposed;
  if (draw < 0.15f) return PartyIncident::LoversMeet;
  return in_realm ? PartyIncident::Showcase : PartyIncident::None;
}

}  // namespace

void open_party(Record content) {
  dns::partycontent = std::move(content);
  dns::partyevent = PartyIncident::None;
  dns::partyeventh = false;
  dns::partywiner = -1;
  dns::partype.clear();
}

void dns::cparty(Record content, int pos, bool addhis) {
  if (!names_known_persons(content) || !is_custom_at(content[0], pos)) return;
  const Interruption interruption;
  open_party(content);
  if (addhis && content[1] != -1) credit_host(content);
  cpartyp(pos);
  creatpartyevent(draw_incident(content[0], pos));
  cpartyresult();
}
