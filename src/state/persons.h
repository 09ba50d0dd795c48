// Every person of the game, living or dead, by id.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/list.h"

class person;

/// Owns the persons. They never move in memory, and are walked in the order in which they were added.
class Persons {
 public:
  /// Goes by position, so a loop may add persons; it does not reach those.
  class Iterator {
   public:
    Iterator(const Persons& persons, int position) : persons_(&persons), position_(position) {}
    person& operator*() const { return persons_->at(persons_->ids_[position_]); }
    void operator++() { ++position_; }
    bool operator==(const Iterator&) const = default;

   private:
    const Persons* persons_;
    int position_;
  };

  static constexpr int max_id = 9'999'999;

  Persons();
  Persons(Persons&&) noexcept;
  Persons& operator=(Persons&&) noexcept;
  ~Persons();

  /// Stores a person under its `id`. One who has that id already is overwritten in place.
  person& add(person newcomer);
  /// A blank person under this id.
  person& create(int id);
  void erase(int id);
  void clear();
  /// Walks the persons in `order` from now on, and those that it leaves out after them, by id. Ids of nobody and
  /// repeated ids are passed over. Nobody moves in memory.
  void arrange(std::span<const int> order);
  /// Whether the walk goes by rising id, as in a game begun from a cast listed by id: newcomers take rising ids.
  bool walks_by_id() const;

  /// Null when nobody has the id.
  person* find(int id) const {
    const auto index = static_cast<std::size_t>(id);
    return index < by_id_.size() ? by_id_[index] : nullptr;
  }
  bool contains(int id) const { return find(id) != nullptr; }
  /// What `find` reads, by id, for a walk that reads one field of many records at once. Good until somebody is added
  /// under an id above all before.
  std::span<person* const> records_by_id() const { return by_id_; }
  /// Throws when nobody has the id.
  person& at(int id) const {
    person* found = find(id);
    if (!found) fail_unknown(id);
    return *found;
  }

  /// Alive, at court and not living as somebody else: what `dns::checklive` asks. Rules ask it of every entry of
  /// maps that are mostly the dead's, so it is kept apart as one bit an id: the bits of 40,000 persons stay in the
  /// processor's nearest cache.
  bool here(int id) const {
    const auto index = static_cast<std::size_t>(id);
    return index / 64 < here_.size() && ((here_[index / 64] >> (index % 64)) & 1) != 0;
  }
  /// The bits that `here` reads, 64 ids a word from the lowest bit up, for a walk that asks of many ids at once.
  std::span<const std::uint64_t> here_bits() const { return here_; }
  /// Alive, at court or known to live elsewhere: what `dns::checklive0` asks.
  bool alive_somewhere(int id) const { return presence(id) & AliveSomewhere; }
  /// What `person::live` says, without reading the record: most records of an old game are of the dead.
  bool alive(int id) const { return presence(id) & Alive; }
  /// Somebody's record, and not alive. The dead mostly stay so: a walk may note where they are once and pass over
  /// them after, for as long as `revivals` stays the same.
  bool dead(int id) const { return presence(id) & Dead; }
  /// Holds the rank of an exile, as `person::pjob` says, without reading the record.
  bool exiled(int id) const { return presence(id) & Exiled; }
  /// How many exiles are here, as `dns::checklive` says: seldom any.
  int exiles_here() const { return exiles_here_; }
  /// Changes whenever somebody becomes an exile or stops being one, in this game or another, and whenever a game's
  /// persons are moved or cleared: a list of exiles made while it holds a value stands while it does.
  static std::uint64_t exile_changes() { return exile_changes_; }
  /// Counts the times that one of the dead lived again or lost the record, in every game since the start.
  static std::uint64_t revivals() { return revivals_; }

  /// The ids whose `here` changed, in order, one for each change: what noted of many ids whether they are here is
  /// brought up to date by asking again only of those that changed since. In an old game a handful change a month.
  /// The changes are numbered from zero in each `era`; `here_changes` is the number that the next will take.
  std::uint64_t here_changes() const { return here_changes_from_ + here_log_.size(); }
  /// Those from change `from` on, while they are kept: only the latest few thousand are.
  bool keeps_here_changes_since(std::uint64_t from) const {
    return from >= here_changes_from_ && from <= here_changes();
  }
  std::span<const int> here_changes_since(std::uint64_t from) const {
    return std::span<const int>(here_log_).subspan(from - here_changes_from_);
  }
  /// Taken anew, and never given twice, whenever these persons are made, moved or cleared: what was noted under
  /// another era holds nothing of these.
  std::uint64_t era() const { return era_; }
  /// Takes note of what the record of `p` now says of its presence, if `p` is the one stored under its id. Whatever
  /// changes liveness, leaving, the rank or the flags read here calls it, so that the questions above cost one read.
  void note_presence(const person& p);

  /// The place of each one stored, by id, as `person::pos` says: what a walk reads that asks where hundreds are. What
  /// it holds under an id of nobody means nothing. Good, as `records_by_id` is, until somebody is added under an id
  /// above all before.
  std::span<const int> places() const { return places_; }
  /// Takes note of the place of `p`, if `p` is the one stored under its id. Every write that changes `person::pos`
  /// calls it, and so does `note_presence`, which a record written whole calls once its id is its own again.
  void note_place(const person& p);
  /// The ids whose place by `places` changed, in order, one for each change, numbered as `here_changes` numbers its
  /// own and in the same era: what was noted of where many are is brought up to date by asking again only of those.
  /// In an old game a handful change a month.
  std::uint64_t place_changes() const { return place_changes_from_ + place_log_.size(); }
  /// Those from change `from` on, while they are kept: only the latest few thousand are.
  bool keeps_place_changes_since(std::uint64_t from) const {
    return from >= place_changes_from_ && from <= place_changes();
  }
  std::span<const int> place_changes_since(std::uint64_t from) const {
    return std::span<const int>(place_log_).subspan(from - place_changes_from_);
  }
  /// The age of each one stored, by id, as `person::age` says: what a walk reads that weighs the ages of hundreds of
  /// friends, most of them past the age it asks for. Good as `places` is.
  std::span<const int> ages() const { return ages_; }
  /// Takes note of the age of `p`, if `p` is the one stored under its id: `person::setage` calls it, and so does
  /// `note_presence`.
  void note_age(const person& p);

  int size() const { return ids_.size(); }
  bool empty() const { return ids_.empty(); }
  const IdList& ids() const { return ids_; }
  /// The ids of `ids` that `alive` says are alive, in the same order. An old game's ids are mostly the dead's, who
  /// mostly stay so: those gathered last time are asked again, and only the ids added since are read besides, for as
  /// long as nobody revives, loses the record or is moved in the walk and the `era` stands (a clearing, or persons
  /// moved in or out, gathers them all anew). Good until the persons next change. Of the game's thread only.
  std::span<const int> alive_ids() const;
  Iterator begin() const { return {*this, 0}; }
  Iterator end() const { return {*this, ids_.size()}; }

 private:
  [[noreturn]] static void fail_unknown(int id);
  static void keep_maps_for(person& p);
  void note_here_change(int id);
  /// Writes the place of `id` by `places`, logging it if it changed.
  void set_place(int id, int place);
  /// Starts a new era with no changes kept, of presence or of place.
  void forget_here_changes();

  enum Presence : std::uint8_t { Here = 1, AliveSomewhere = 2, Alive = 4, Dead = 8, Exiled = 16 };
  static std::uint8_t presence_of(const person& p);
  void set_presence(int id, std::uint8_t presence);
  std::uint8_t presence(int id) const {
    const auto index = static_cast<std::size_t>(id);
    return index < presence_.size() ? presence_[index] : 0;
  }

  std::vector<std::unique_ptr<person>> owned_;
  IdList ids_;  ///< in step with `owned_`
  std::vector<person*> by_id_;
  std::vector<std::uint8_t> presence_;  ///< by id, in step with `by_id_`
  std::vector<int> places_;             ///< by id, in step with `by_id_`
  std::vector<int> ages_;               ///< by id, in step with `by_id_`
  std::vector<std::uint64_t> here_;     ///< `Here` of `presence_`, a bit an id
  int exiles_here_ = 0;
  std::vector<int> here_log_;             ///< the ids of the latest changes of `here_`
  std::uint64_t here_changes_from_ = 0;   ///< the number of the change at the front of `here_log_`
  std::vector<int> place_log_;            ///< the ids of the latest changes of `places_`
  std::uint64_t place_changes_from_ = 0;  ///< the number of the change at the front of `place_log_`
  std::uint64_t era_ = new_era();
  std::uint64_t reorders_ = 0;  ///< counts the erasures and the arrangements of the walk
  /// What `alive_ids` gathered last, from the first `through` ids of the walk, as the era, the walk's order and the
  /// revivals stood.
  struct AliveNoted {
    std::vector<int> ids;
    std::size_t through = 0;
    std::uint64_t era = 0;
    std::uint64_t reorders = 0;
    std::uint64_t revivals = 0;
  };
  mutable AliveNoted alive_noted_;
  static std::uint64_t new_era() { return ++eras_; }
  static inline std::uint64_t eras_ = 0;
  static inline std::uint64_t exile_changes_ = 1;
  static inline std::uint64_t revivals_ = 0;
};

/// Whether `id` is alive, at court and not living as somebody else by `bits`, laid out as `Persons::here_bits` lays
/// them: what `dns::checklive` says, for a walk that reads the bits once for many ids.
inline bool here_by_bits(std::span<const std::uint64_t> bits, int id) {
  const auto at = static_cast<std::size_t>(id);
  return id >= 1 && at / 64 < bits.size() && ((bits[at / 64] >> (at % 64)) & 1) != 0;
}

namespace dns {

extern Persons persons;

/// Where the index of posts keeps the ruler's id (`PostHolders::ruler`).
extern const int& seated_ruler;
/// The ruler's id, -1 when there is none.
inline int kingid() { return seated_ruler; }

}  // namespace dns

/// The person with this id; throws when there is none.
inline person& who(int id) { return dns::persons.at(id); }

/// Throws when the throne is empty.
inline person& ruler() { return who(dns::kingid()); }
