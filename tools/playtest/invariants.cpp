/*
 * Checks that the tables of the game state agree with one another and returns a sentence for each
 * fault found; an empty list means that nothing checked was broken. One inspection goes through
 * the throne, the living persons, the loyalty mirrors and the loose records in turn, and the
 * checks share a single list of faults. A fault doesn't stop the run, so one broken record may be
 * reported several times over.
 */
#include "tools/playtest/invariants.h"

#include <cstdint>
#include <span>
#include <vector>

#include "core/numbers.h"
#include "person/person.h"
#include "state/codes/flag.h"
#include "state/codes/post.h"
#include "state/codes/tag.h"
#include "state/realm.h"
#include "state/store.h"
#include "state/tables.h"

namespace playtest {
namespace {

constexpr int face_slots = 46;

class Inspection {
 public:
  List<std::string> run() {
    check_throne();
    for (const person& p : dns::persons) {
      if (!p.live()) continue;
      check_links(p);
      if (!is_adult(p)) check_child(p);
    }
    // Once a year, since it reads every mirror: thirty million entries in a game of five hundred years, 0.1 s.
    if (root::month() == 1) check_mirrored_loyalties();
    check_records();
    return faults_;
  }

 private:
  // The fault completes a sentence that begins with the person's id, as in "person 12 has no whole
  // face".
  void expect(bool holds, const person& p, const char* fault) {
    if (!holds) faults_.push_back("person " + std::to_string(p.id) + " " + fault);
  }

  // Sets only a lower bound: with a least of 4, a record of 3 entries is a fault and one of 6
  // passes.
  template <class Queue>
  void expect_length(const Queue& records, int least, const char* kind) {
    for (const auto& record : records) {
      if (record.size() < least)
        faults_.push_back(std::string(kind) + " " + to_string(Record(record)) + " is too short");
    }
  }

  void check_throne() {
    int rulers = 0;
    for (const person& p : dns::persons) rulers += p.job() == Post::Ruler && dns::checklive(p.id);
    // The ruler by post and the ruler by id are checked separately. A report of "1 living rulers"
    // therefore means that the count is right but dns::kingid() is not alive.
    if (rulers != 1 || !dns::checklive(dns::kingid())) faults_.push_back(std::to_string(rulers) + " living rulers");
  }

  void check_links(const person& p) {
    for (const int id : std::initializer_list<int>{
             p.fa,      p.mo,      p.fa0,          p.mo0,    p.rfa,        p.par,        p.par0,     p.ma,
             p.master,  p.fr0,     p.fr1,          p.ben,    p.pleadid,    p.pfami,      p.lookinto, p.fakeid,
             p.fakeid1, p.fakeid2, p.lostmemoryid, p.toid(), p.pastlife(), p.nextlife(), p.oid(),    p.nid()}) {
      // -1 stands for no link. Any other id needs a record, but its person may be dead.
      expect(id == -1 || dns::persons.contains(id), p, "is linked to nobody");
    }
    for (const EditedSet* ids : {&p.cds, &p.cds0, &p.apps, &p.employee, &p.didwife}) {
      for (const int id : *ids) expect(dns::persons.contains(id), p, "counts nobody among its household");
    }
    for (const IdMap* feelings : {&p.love.items(), &p.relove.items(), &p.loyalty.items(), &p.reloyalty.items()}) {
      for (const auto& [id, amount] : *feelings) expect(dns::persons.contains(id), p, "has feelings for nobody");
    }
    // Love of zero or less is allowed for a child; only a positive amount needs two adults.
    for (const auto& [id, love] : p.love)
      expect(love <= 0 || both_adult(p, id), p, "loves, and one of the two is a child");
    // The test for -1 comes first, so both_adult is never asked about a missing partner.
    expect(p.par == -1 || both_adult(p, p.par), p, "has a partner, and one of the two is a child");
    expect(p.par0 == -1 || both_adult(p, p.par0), p, "conceived, and one of the two is a child");
    // Place and age are also kept in tables indexed by id, which must change together with the
    // person's own record.
    expect(dns::persons.places()[p.id] == p.pos, p, "is elsewhere than the places by id say");
    expect(dns::persons.ages()[p.id] == p.age(), p, "is of another age than the ages by id say");
    const Record* face = dns::personsface.find(p.id);
    expect(face && face->size() == face_slots, p, "has no whole face");
  }

  /// Each loyalty of the living is in the mirror of the one it is felt for, as it is stored: a change that changes
  /// nothing reads only its own entry. Counted from the mirrors, which are walked once each, since those of the dead
  /// keep no index to look an entry up by.
  void check_mirrored_loyalties() {
    const std::span<person* const> by_id = dns::persons.records_by_id();
    // Most entries of an old game's mirrors are of the dead, told apart without reading their records.
    std::vector<std::uint8_t> living(by_id.size(), 0);
    for (const person& p : dns::persons) living[static_cast<std::size_t>(p.id)] = p.live() ? 1 : 0;
    std::vector<int> mirrored(by_id.size(), 0);
    for (const person& target : dns::persons) {
      for (const auto& [id, value] : target.reloyalty.items().slots()) {
        const auto at = static_cast<std::size_t>(id);
        // A negative id becomes a huge index in the cast, so the bound turns it away too. What
        // passes is a living person's id, so by_id has a record for it below.
        if (at >= living.size() || living[at] == 0) continue;
        const int* stored = by_id[at]->loyalty.find(target.id);
        // Counts only a mirror entry whose value equals the stored one; an entry without a loyalty
        // behind it is passed over, not reported.
        if (stored && *stored == value) ++mirrored[at];
      }
    }
    for (const person& p : dns::persons) {
      // Someone with 5 loyalties of which 4 are mirrored with the same value counts 4 against 5
      // and is reported. The sentence doesn't say which entry differs.
      if (p.live() && mirrored[static_cast<std::size_t>(p.id)] != p.loyalty.size())
        faults_.push_back("person " + std::to_string(p.id) + " holds a loyalty that its mirror holds otherwise");
    }
  }

  void check_child(const person& p) {
    expect(!dns::hougongpjob.contains(p.pjob()), p, "is a child with a consort's rank");
    // Either sign is enough: the tag, or a flag in the pregnancy range.
    bool pregnant = p.hastag(Tag::Pregnant);
    for (const int flag : p.flags) pregnant |= between(flag, Flag::Pregnancy0, Flag::Pregnancy9);
    expect(!pregnant, p, "is a pregnant child");
  }

  void check_records() {
    // Checked one way only: a listed id must have a record, but a living person absent from the
    // list isn't noticed here.
    for (const int id : dns::liveperson) {
      if (!dns::persons.contains(id)) faults_.push_back("nobody has the living id " + std::to_string(id));
    }
    for (const auto& [id, proposal] : dns::pros) {
      if (proposal.content.empty() || !dns::persons.contains(proposal.pid)) {
        faults_.push_back("proposal " + std::to_string(id) + " has no content or no proposer");
      }
    }
    // An answered petition is blanked until the next sweep.
    for (List<Record> petitions : dns::apply) {
      // The loop variable is a copy, so dropping the blanks here leaves the game's own petitions
      // and their positions untouched.
      petitions.remove_if([](const Record& petition) { return petition.empty(); });
      expect_length(petitions, 2, "petition");
    }
    for (const List<Record>& docket : dns::cases) expect_length(docket, 4, "case");
    expect_length(dns::events, 1, "event");
    expect_length(dns::gossips, 2, "gossip");
    expect_length(dns::allhistory, 4, "history entry");
  }

  List<std::string> faults_;
};

}  // namespace

List<std::string> broken_invariants() { return Inspection().run(); }

}  // namespace playtest
