#include "state/persons.h"

#include <utility>
#include <vector>

#include "person/person.h"
#include "state/codes/flag.h"
#include "state/codes/rank.h"
#include "state/key.h"

Persons dns::persons;

Persons::Persons() = default;

Persons::Persons(Persons&& other) noexcept
    : owned_(std::move(other.owned_)),
      ids_(std::move(other.ids_)),
      by_id_(std::move(other.by_id_)),
      presence_(std::move(other.presence_)),
      places_(std::move(other.places_)),
      ages_(std::move(other.ages_)),
      here_(std::move(other.here_)),
      exiles_here_(std::exchange(other.exiles_here_, 0)) {
  other.forget_here_changes();
  ++exile_changes_;
}

Persons& Persons::operator=(Persons&& other) noexcept {
  owned_ = std::move(other.owned_);
  ids_ = std::move(other.ids_);
  by_id_ = std::move(other.by_id_);
  presence_ = std::move(other.presence_);
  places_ = std::move(other.places_);
  ages_ = std::move(other.ages_);
  here_ = std::move(other.here_);
  exiles_here_ = std::exchange(other.exiles_here_, 0);
  forget_here_changes();
  other.forget_here_changes();
  ++exile_changes_;
  return *this;
}

void Persons::forget_here_changes() {
  note_circle_edit(everybody);  // the records are others, or elsewhere
  here_log_.clear();
  here_changes_from_ = 0;
  place_log_.clear();
  place_changes_from_ = 0;
  era_ = new_era();
}

Persons::~Persons() = default;

std::span<const int> Persons::alive_ids() const {
  AliveNoted& noted = alive_noted_;
  const auto count = static_cast<std::size_t>(ids_.size());
  // The walk only grew at its end since, and nobody came back to life: the dead of the last gathering are dead still.
  if (noted.era == era_ && noted.reorders == reorders_ && noted.revivals == revivals_ && noted.through <= count) {
    std::erase_if(noted.ids, [this](int id) { return !alive(id); });
  } else {
    noted.ids.clear();
    noted.through = 0;
  }
  // Trusted again only once the gathering is whole: should growing the list fail part way, the next call begins anew
  // rather than adding the same newcomers twice. No era is 0.
  noted.era = 0;
  for (std::size_t at = noted.through; at < count; ++at) {
    const int id = ids_[static_cast<int>(at)];
    if (alive(id)) noted.ids.push_back(id);
  }
  noted.through = count;
  noted.era = era_;
  noted.reorders = reorders_;
  noted.revivals = revivals_;
  return noted.ids;
}

person& Persons::add(person newcomer) {
  const int id = newcomer.id;
  if (id < 0 || id > max_id) fail(key("person id out of range: ", id));
  if (person* present = find(id)) {
    note_circle_edit(id);  // a record overwritten; one added under a new id is in nobody's circle yet
    ++standing_writes;     // and its post and rank with it
    *present = std::move(newcomer);
    set_place(id, present->pos);
    ages_[id] = present->age();
    set_presence(id, presence_of(*present));
    keep_maps_for(*present);
    return *present;
  }

  if (static_cast<std::size_t>(id) >= by_id_.size()) {
    by_id_.resize(id + 1);
    presence_.resize(id + 1);
    places_.resize(id + 1);
    ages_.resize(id + 1);
    here_.resize(id / 64 + 1);
  }
  person& added = *(by_id_[id] = owned_.emplace_back(std::make_unique<person>(std::move(newcomer))).get());
  ids_.push_back(id);
  set_place(id, added.pos);
  ages_[id] = added.age();
  set_presence(id, presence_of(added));
  keep_maps_for(added);
  return added;
}

std::uint8_t Persons::presence_of(const person& p) {
  std::uint8_t presence = 0;
  if (p.live() && !p.leave() && !p.hasflag(Flag::JustTookAnothersPlace)) presence |= Here;
  if (p.live() && (!p.leave() || p.hasflag(Flag::MissingButAlive))) presence |= AliveSomewhere;
  presence |= p.live() ? Alive : Dead;
  if (p.pjob() == Rank::Exile) presence |= Exiled;
  return presence;
}

// The maps follow liveness only: flags, leaving and rank change far more often, and leave them as they are.
void Persons::note_presence(const person& p) {
  if (find(p.id) != &p) return;
  // A record written whole under another's id for a while, as one copied onto another is, is told of only here.
  set_place(p.id, p.pos);
  ages_[static_cast<std::size_t>(p.id)] = p.age();
  const std::uint8_t presence = presence_of(p);
  const bool liveness_changed = ((presence ^ presence_[p.id]) & Alive) != 0;
  set_presence(p.id, presence);
  if (liveness_changed) keep_maps_for(*by_id_[p.id]);
}

void Persons::note_place(const person& p) {
  if (find(p.id) == &p) set_place(p.id, p.pos);
}

void Persons::set_place(int id, int place) {
  int& held = places_[static_cast<std::size_t>(id)];
  if (held == place) return;
  held = place;
  // As the log of presence: the older half goes when the log is full.
  constexpr std::size_t kept = 4096;
  if (place_log_.size() == kept) {
    place_log_.erase(place_log_.begin(), place_log_.begin() + kept / 2);
    place_changes_from_ += kept / 2;
  }
  place_log_.push_back(id);
}

void Persons::note_age(const person& p) {
  if (find(p.id) == &p) ages_[static_cast<std::size_t>(p.id)] = p.age();
}

void Persons::set_presence(int id, std::uint8_t presence) {
  if (((presence_[id] ^ presence) & (Here | Alive)) != 0) note_circle_edit(id);  // what a walk of a circle asks
  if (((presence_[id] ^ presence) & Exiled) != 0) ++exile_changes_;
  if ((presence_[id] & Dead) != 0 && (presence & Dead) == 0) ++revivals_;
  const auto exile_here = [](std::uint8_t of) { return (of & (Here | Exiled)) == (Here | Exiled) ? 1 : 0; };
  exiles_here_ += exile_here(presence) - exile_here(presence_[id]);
  if (((presence_[id] ^ presence) & Here) != 0) note_here_change(id);
  presence_[id] = presence;
  const std::uint64_t bit = std::uint64_t{1} << (id % 64);
  here_[id / 64] = (presence & Here) != 0 ? here_[id / 64] | bit : here_[id / 64] & ~bit;
}

void Persons::note_here_change(int id) {
  // The load of a game changes every id at once, and a month a handful: the older half goes when the log is full.
  constexpr std::size_t kept = 4096;
  if (here_log_.size() == kept) {
    here_log_.erase(here_log_.begin(), here_log_.begin() + kept / 2);
    here_changes_from_ += kept / 2;
  }
  here_log_.push_back(id);
}

// The dead hold most of the entries of an old game's feelings, and their maps are rarely read: they keep their entries
// without an index; those loaded keep their own loyalties packed too (`person::parse`).
void Persons::keep_maps_for(person& p) {
  const auto keep = [&p](auto& map) {
    if (p.live()) {
      map.restore_index();
    } else {
      map.drop_index();
    }
  };
  keep(p.love);
  keep(p.relove);
  keep(p.loyalty);
  keep(p.reloyalty);
  if (!p.live()) {
    p.loyalty.forget_marks();
    p.reloyalty.forget_marks();
  }
}

person& Persons::create(int id) {
  person blank;
  blank.id = id;
  return add(std::move(blank));
}

void Persons::erase(int id) {
  const int position = ids_.index_of(id);
  if (position < 0) return;
  note_circle_edit(id);
  ++standing_writes;  // one record fewer
  by_id_[id] = nullptr;
  set_presence(id, 0);
  ids_.remove_at(position);
  owned_.erase(owned_.begin() + position);
  ++reorders_;
}

void Persons::arrange(std::span<const int> order) {
  std::vector<std::unique_ptr<person>> by_place(by_id_.size());
  for (auto& owner : owned_) by_place[static_cast<std::size_t>(owner->id)] = std::move(owner);
  owned_.clear();
  ids_.clear();
  ++reorders_;
  const auto take = [&](int id) {
    const auto index = static_cast<std::size_t>(id);
    if (id < 0 || index >= by_place.size() || !by_place[index]) return;
    owned_.push_back(std::move(by_place[index]));
    ids_.push_back(id);
  };
  for (const int id : order) take(id);
  for (std::size_t id = 0; id < by_place.size(); ++id) take(static_cast<int>(id));
}

bool Persons::walks_by_id() const {
  for (int at = 1; at < ids_.size(); ++at) {
    if (ids_[at - 1] > ids_[at]) return false;
  }
  return true;
}

void Persons::clear() {
  *this = Persons();
  ++revivals_;  // the dead are gone with their records
}

void Persons::fail_unknown(int id) { fail(key("no person ", id)); }
