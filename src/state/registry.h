// Who is alive, who holds what and who is where: indexes derived from the persons and never saved.
// `person::changejob` keeps `jobp` current; the others show the state at their last rebuild.
#pragma once

#include "core/ordered.h"
#include "state/persons.h"

/// Persons by place. Each foreign kingdom shares one list with the frontier that faces it.
class PlaceIndex {
 public:
  bool contains(int place) const;
  /// Empty for a place where nobody is.
  const IdList& operator[](int place) const;
  void add(int place, int id);
  void clear();

 private:
  OrderedMap<int, IdList> lists_;
};

namespace dns {

/// Every index of one game. They name that game's persons, so a game set aside takes them along (`park_game`), and a
/// new game starts with empty ones.
struct Indexes {
  IdList liveperson;              ///< the living except the ruler, those who left included
  OrderedMap<int, IdSet> jobp;    ///< holders by post; read it through `post_holders`
  OrderedMap<int, IdList> pjobp;  ///< holders by rank; read it through `rank_holders`
  PlaceIndex posperson;           ///< the living who have not left, except the ruler
  IdSet allofficer;               ///< officials of grades 1 to 5
  IdSet bahus;                    ///< overbearing officials
};

extern Indexes indexes;  ///< the running game's

// The names by which the rules know them.
inline constexpr IdList& liveperson = indexes.liveperson;
inline constexpr OrderedMap<int, IdSet>& jobp = indexes.jobp;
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
