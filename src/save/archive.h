// The archive of finished games: its five slots, and what it tells of the game that is open.
#pragma once

#include <array>
#include <string>

#include "core/list.h"
#include "core/packed_records.h"

class person;

namespace archive {

inline constexpr int slot_count = 5;

/// -1 is the stash.
std::string suffix_of(int slot);
/// Brings the slots' keys in `dns::sf` up to date with the disk, where each was committed with its slot.
void read_slot_keys();
/// The slot's "dname", "name", "year" or "r".
std::string slot_key(int slot, const std::string& name);
bool is_used(int slot);
/// Replaces the slot and its keys by the live set, which ended in this way. Throws with nothing changed.
void fill_slot(int slot, int ending);

/// All who have reigned, the founder first.
IdList rulers();
/// In years, at least 1.
int reign_length(int reign, bool is_last);
/// What the archive tells of a ruler's history; one entry saying so when there is nothing to tell.
List<Record> annals(const person& ruler);

/// The same, read a few entries at a time, so that a screen can show the first at once: a long life holds hundreds
/// of thousands of entries, of which the annals are a few hundred. Once the ruler is gone or her history has grown,
/// it reads no further.
class AnnalsReader {
 public:
  explicit AnnalsReader(const person& ruler);
  /// Up to `count` more entries.
  List<Record> read(int count);
  bool done() const;

 private:
  bool unchanged() const;

  int ruler_id_;
  const PackedRecords* history_;
  int entries_;
  PackedRecords::const_iterator next_;
  bool told_any_ = false;
  bool finished_ = false;
};

enum Page { Spouses, Clan, Officials, Starred, page_count };
/// The persons of a reign, by page.
std::array<IdList, page_count> persons_of(int reign, const IdList& rulers);
/// The year of death; for one who left with an abdication, that of the last entry in her history. 0 when unknown.
int last_year(const person& p);

}  // namespace archive
