// What the steps of a party's outcome share: the host, the guests and the marks they carry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/ordered.h"
#include "person/records.h"
#include "state/codes/flag.h"
#include "state/store.h"

namespace parties {

/// What has already befallen a guest at this party; all are wiped when it ends.
inline constexpr int marks[] = {Flag::PartyScene, Flag::PartyRomance, Flag::PartyIncident};

inline bool in_trouble(const person& p) { return p.hasflag(Flag::PartyIncident); }
inline bool is_unmarked(const person& p) {
  return !p.hasflag(Flag::PartyScene) && !p.hasflag(Flag::PartyRomance) && !in_trouble(p);
}

/// The running party. A guest who dies or goes missing takes no further part in it.
class Gathering {
 public:
  Gathering()
      : content(dns::partycontent),
        kind(content[0]),
        host(content[1]),
        host_title(host == -1 ? 0 : who(host).rejobint()),
        block{kind, host_title, host},
        guests(dns::partyp) {}

  const Record content;
  const int kind;
  const int host;  ///< -1 at the palace's own feasts
  const int host_title;
  const Record block;  ///< kind, host's title, host: how a history entry names the party
  const IdList guests;

  /// The monk, the first of the couple, the one celebrated or the dead.
  int principal() const { return content[2]; }
  int second_principal() const { return content[3]; }
  /// A sentence passed while the ruler attends may take away the one whom the party is for.
  /// Asked for every guest, so the record is read where it lies rather than copied.
  bool principals_live() const {
    for (int at = 2; at < content.size(); ++at) {
      if (!dns::checklive(content[at])) return false;
    }
    return true;
  }
  Record titled_host() const { return {host_title, host}; }

  bool has_guest(int id) const { return is_on_list(id) && dns::checklive(id); }

  /// The first guest who passes the test, or null.
  template <class Test>
  person* first_guest(Test test) const {
    for (const int id : guests) {
      if (dns::checklive(id) && test(who(id))) return &who(id);
    }
    return nullptr;
  }

  /// The same for a test that asks of the id alone: most guests fail on what is kept by id, their age or what the
  /// asker feels toward them, and their records are not read. Such a test only reads and draws, so who is here is
  /// taken once for the walk, as `dns::checklive` would answer it of each guest: every guest of a party is asked it,
  /// for every guest who mingles.
  template <class Test>
  person* first_guest_by_id(Test test) const {
    const std::span<const std::uint64_t> here = dns::persons.here_bits();
    for (const int id : guests) {
      if (here_by_bits(here, id) && test(id)) return &who(id);
    }
    return nullptr;
  }

  /// The first guest with the highest score above 0, or null.
  template <class Score>
  person* best_guest(Score score) const {
    person* best = nullptr;
    decltype(score(*best)) highest = 0;
    for (const int id : guests) {
      if (!dns::checklive(id)) continue;
      if (const auto value = score(who(id)); value > highest) {
        highest = value;
        best = &who(id);
      }
    }
    return best;
  }

  template <class Visit>
  void each_guest(Visit visit) const {
    for (const int id : guests) {
      if (dns::checklive(id)) visit(who(id));
    }
  }

  /// [code, p's title, p, the party, more...], written to `p`.
  template <class... Fields>
  void record(int code, person& p, const Fields&... more) const {
    record_titled(code, p, block, more...);
  }

  /// [code, p's title, p, the party, the other's title, the other, more...], written to both.
  template <class... Fields>
  void record_meeting(int code, person& p, person& other, const Fields&... more) const {
    record_for({p, other}, code, titled(p), block, titled(other), more...);
  }

 private:
  /// The guests by id, noted at the first question: a feast's list is long and asked about for every guest.
  bool is_on_list(int id) const {
    if (listed_.empty()) {
      int highest = 0;  // sized once, for the list is in no order of ids
      for (const int guest : guests) highest = std::max(highest, guest);
      listed_.assign(static_cast<std::size_t>(highest) + 1, false);
      for (const int guest : guests) {
        if (guest >= 0) listed_[static_cast<std::size_t>(guest)] = true;
      }
    }
    const auto at = static_cast<std::size_t>(id);
    return at < listed_.size() && listed_[at];
  }

  mutable std::vector<bool> listed_;
};

// encounters.cpp
/// Every guest in turn meets kin, patrons, loves, friends and enemies.
void let_guests_meet(const Gathering& party);

// courtship.cpp
/// At a wedding or a funeral, a guest who loves one of the principals thinks of nothing else. True when `p` does.
bool suffer_heartbreak(const Gathering& party, person& p);
/// What the occasion offers a lover: a winner to admire, a prize or a pelt to give.
void pay_court(const Gathering& party, person& p);
/// A chance to fall in love, or to spend the party with the beloved.
void seek_romance(const Gathering& party, person& p);

// mingling.cpp
/// Contests between the young, friendships, introductions and quarrels.
void mingle(const Gathering& party, person& p);

// misfortunes.cpp
/// An enemy may lie in wait for a great person at the Summer Hunt.
void risk_ambush(const Gathering& party);
/// Lost children, riding accidents and assassins.
void risk_misfortunes(const Gathering& party);

}  // namespace parties
