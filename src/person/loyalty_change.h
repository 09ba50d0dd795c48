// The body of a change of loyalty, for the walks that make thousands a month and take it into their own loops rather
// than calling for each. Everyone else changes loyalty through `person/loyalty.h`.
#pragma once

#include <algorithm>

#include "core/numbers.h"
#include "person/kinship.h"
#include "person/person.h"
#include "state/codes/tag.h"
#include "state/screen_calls.h"
#include "state/store.h"
#include "state/tables.h"

namespace loyalty_change {

/// Everyone starts this well disposed toward the ruler; it is added on reading and never stored.
inline constexpr int DueToRuler = 30;

/// Loyalty as shown, from the stored entry (null when there is none).
inline int shown_loyalty(const int* stored, bool toward_ruler) {
  return (stored ? *stored : 0) + (toward_ruler && !dns::onedit ? DueToRuler : 0);
}

/// How `loyalty_toward` reads the loyalty of `p` toward `id0`: none of the ruler's own or toward oneself, else the entry
/// that `look_up` finds, as it is shown. Callers that look entries up their own way pass that way, and read by this.
template <class LookUp>
[[gnu::always_inline]] inline int read_loyalty(const person& p, int id0, int ruler_id, LookUp look_up) {
  if (p.id == ruler_id || id0 == p.id) return 0;
  return shown_loyalty(look_up(), id0 == ruler_id && id0 != -1);
}

/// The highest an entry is held at: one toward the ruler is shown with what is due to the ruler.
inline constexpr int highest_held(bool toward_ruler) { return toward_ruler ? 100 + DueToRuler : 100; }

/// Whether a share leaves an entry that is held, shown as `shown` and held at most at `highest` (`highest_held`), as
/// it was: one of nothing toward an entry shown within the bounds, or one toward the bound that it is shown at
/// already, so that the change only marks the record changed (and, toward the throne, takes a council member's stance
/// anew). Over half the shares of an old game are such.
inline bool unmoved_by(int shown, int share, int highest) {
  // Within the bounds, counted up from the lowest: below it wraps round to beyond the highest.
  if (share == 0) return static_cast<unsigned>(shown) + 100U <= static_cast<unsigned>(highest) + 100U;
  // A loss from the lowest bound is not held up at enmity, which lies above it.
  static_assert(Enmity > -100);
  return shown == (share > 0 ? highest : -100);
}
/// `unmoved_by` of the entry `stored`, unannounced and so shown as stored; a missing entry is made by any share.
inline bool unmoved_by(const int* stored, int share, int highest) {
  return stored && unmoved_by(*stored, share, highest);
}

/// The ruler is told of a change of loyalty toward the throne, and so is its history.
[[gnu::noinline]] void announce_change(const person& p, person& ruler, int change);

/// Changes the shown loyalty of `p` toward `target` from `current` to `value`; `stored` is the entry that `current` was
/// read from, untouched since, so that it is not looked up again. `new_to_mirror`: the mirror of `target` is known to
/// hold no entry of `p`. Over half the changes of an old game change nothing, a share that rounds to nothing or a
/// bound already reached; such a change of an entry already held leaves the mirror unread, since whoever may change
/// loyalty has every entry mirrored as it is stored (only a copy put by for the dead holds entries that nobody's
/// mirror has, and it is mirrored anew before it lives).
[[gnu::always_inline]] inline void change_loyalty(person& p, person& target, const int* stored, int current, int value,
                                                  bool oncreat, bool canheat, bool toward_ruler,
                                                  bool new_to_mirror = false) {
  const int id0 = target.id;
  p.oc = true;
  if (!canheat && current >= Enmity) value = std::max(value, Enmity);
  int change = std::clamp(value, -100, highest_held(toward_ruler)) - current;
  if (change > 0 && p.hastag(Tag::Forbidding)) change = scaled(change, 0.7f);

  const bool announced = toward_ruler && !oncreat && !dns::onedit;
  if (announced && change != 0) [[unlikely]]
    announce_change(p, target, change);
  const int now_stored = p.loyalty.add_to_found(stored, id0, change);
  if (new_to_mirror) {
    target.reloyalty.add_missing(p.id, now_stored);
  } else if (change != 0 || !stored) {
    target.reloyalty.set(p.id, now_stored);
  }
  if (announced && dns::gover.contains(p.job())) root::refreshcouncil(p.id);
}

/// `shift_loyalty` toward `target`, made part of the caller.
[[gnu::always_inline]] inline void shift(person& p, person& target, int share, bool canheat, bool toward_ruler) {
  const int* stored = p.loyalty.find(target.id);
  const int current = shown_loyalty(stored, toward_ruler);
  change_loyalty(p, target, stored, current, current + share, false, canheat, toward_ruler);
}

}  // namespace loyalty_change
