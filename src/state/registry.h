// Who is alive, who holds what and who is where: indexes derived from the persons and never saved.
// `person::changejob` keeps `jobp` current; the others show the state at their last rebuild.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "core/ordered.h"
#include "state/codes/place.h"
#include "state/persons.h"

/// The place whose people those at `place` meet, and are listed with: a foreign kingdom shares the frontier's that
/// faces it.
inline int home_side(int place) {
  if (place == Place::NorthKingdom) return Place::NorthFrontier;
  return place == Place::SouthKingdom ? Place::SouthFrontier : place;
}

/// Persons by place. Each foreign kingdom shares one list with the frontier that faces it.
class PlaceIndex {
 public:
  bool contains(int place) const;
  /// Empty for a place where nobody is.
  const IdList& operator[](int place) const;
  void add(int place, int id);
  void clear();

  /// Adds many persons to their places, as `add` does, each place's list looked up once and again only after a place
  /// new to the index may have moved them all: the places are few and the persons many. Nothing else may change the
  /// index while it adds.
  class Adder {
   public:
    explicit Adder(PlaceIndex& index) : index_(index) {}
    void add(int place, int id);

   private:
    PlaceIndex& index_;
    std::array<IdList*, 64> lists_{};
  };

 private:
  OrderedMap<int, IdList> lists_;
};

namespace dns {

/// The holders of each post. The ruler, the first holder of the ruler's post, is asked for at nearly every change or
/// reading of loyalty, so she is kept beside the sets rather than looked for: the sets change only through `change`
/// and the writers built on it, each of which notes her afresh once it is done.
class PostHolders {
 public:
  using Sets = OrderedMap<int, IdSet>;

  const IdSet* find(int post) const { return sets_.find(post); }
  bool contains(int post) const { return sets_.contains(post); }
  int size() const { return sets_.size(); }
  bool empty() const { return sets_.empty(); }
  auto begin() const { return sets_.begin(); }
  auto end() const { return sets_.end(); }
  const Sets& sets() const { return sets_; }

  /// -1 when the throne is empty. A reference that stays with this index, for `kingid`.
  constexpr const int& ruler() const { return ruler_; }
  /// Taken anew, and never given twice, at each `change`: the sets are as they were while it holds a value. A copy or
  /// a move takes it along with the sets.
  std::uint64_t stamp() const { return stamp_; }

  /// Calls `edit(sets)`, which may change them as it likes but keeps no reference into them, and notes the ruler
  /// afresh, even when `edit` throws. Within `edit`, `kingid` still names the ruler as she was before it began.
  template <class Edit>
  void change(Edit&& edit) {
    const Renote renote{*this};
    std::forward<Edit>(edit)(sets_);
  }
  /// The post's holders, the post being listed, with nobody, where it was not.
  const IdSet& ensure(int post);
  /// Lists the post where it was not, and `id` among its holders.
  void add(int post, int id);
  /// Lists the post where it was not, and `id` no longer among its holders.
  void remove(int post, int id);
  void clear();

 private:
  struct Renote {
    PostHolders& holders;
    ~Renote() {
      holders.note_ruler();
      holders.stamp_ = ++stamps;
    }
  };
  void note_ruler();

  static inline std::uint64_t stamps = 0;

  Sets sets_;
  int ruler_ = -1;
  std::uint64_t stamp_ = 0;  ///< 0 until the first change
};

/// Every index of one game. They name that game's persons, so a game set aside takes them along (`park_game`), and a
/// new game starts with empty ones.
struct Indexes {
  IdList liveperson;              ///< the living except the ruler, those who left included
  PostHolders jobp;               ///< holders by post; read it through `post_holders`
  OrderedMap<int, IdList> pjobp;  ///< holders by rank; read it through `rank_holders`
  PlaceIndex posperson;           ///< the living who have not left, except the ruler
  IdSet allofficer;               ///< officials of grades 1 to 5
  IdSet bahus;                    ///< overbearing officials
};

extern Indexes indexes;  ///< the running game's

// The names by which the rules know them.
inline constexpr IdList& liveperson = indexes.liveperson;
inline constexpr PostHolders& jobp = indexes.jobp;
inline constexpr OrderedMap<int, IdList>& pjobp = indexes.pjobp;
inline constexpr PlaceIndex& posperson = indexes.posperson;
inline constexpr IdSet& allofficer = indexes.allofficer;
inline constexpr IdSet& bahus = indexes.bahus;

void cliveperson(bool setbahu = true);  ///< rebuilds every index; `setbahu` finds the overbearing as well
void cjobnum();                         ///< rebuilds `jobp`, dropping pending appointments
void cpjobnum();                        ///< rebuilds `pjobp`, dropping pending appointments
/// `cjobnum` and `cpjobnum` in one walk of the living.
void reindex_posts_and_ranks();
void ctempjobnum();                     ///< rebuilds `jobp` as if the pending appointments were made

/// Exists, is alive, has not left and is not living as somebody else. Inline: the rules ask it of every entry of the
/// maps they walk, and the answer is one byte of `persons`.
inline bool checklive(int pid) { return pid >= 1 && persons.here(pid); }
/// Exists and is alive, here or known to live elsewhere.
inline bool checklive0(int pid) { return pid >= 1 && persons.alive_somewhere(pid); }
int sex(int id);           ///< 3 male, 4 female; 4 for an unknown id

/// Empty for a vacant post or rank. Copy the result before a loop that appoints, kills or rebuilds.
const IdSet& post_holders(int post);
const IdList& rank_holders(int rank);

bool jobcontain(int post);   ///< somebody holds the post
bool pjobcontain(int rank);  ///< somebody holds the rank
int rejobp(int post);        ///< first holder of a post, or -1
int repjobp(int rank);       ///< first holder of a rank, or -1

int kingdom0id();  ///< ruler of the first foreign kingdom, or -1
int kingdom1id();  ///< ruler of the second foreign kingdom, or -1
int army0id();     ///< commander of the first army, or -1
int army1id();     ///< commander of the second army, or -1

/// How short of holders a post is: 4 vacant, 3 under half its seats, 2 not full, 1 held and unlimited, 0 full.
int jobshort(int post);

}  // namespace dns
