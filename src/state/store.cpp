/*
 * Holds the running game's state as one set of globals, and empties it or exchanges part of it.
 * Parking swaps the variables, persons, faces, stars and indexes with an empty set, so an archive
 * can be loaded in their place; restoring swaps again and destroys the archive. Proposals,
 * petitions, cases and history are not swapped and stay where they are throughout.
 */
#include "state/store.h"

#include <optional>

namespace dns {

bool root0 = false;
bool onedit = false;
bool onchangejob = false;
bool ongame = true;

OrderedMap<int, Record> personsface;
IdSet onstars;

Records allhistory, saveinfohistory, saveinfohistory1;

OrderedMap<int, pro> pros;
List<List<Record>> apply = List<List<Record>>::filled(5, {});
List<List<Record>> tempapply = List<List<Record>>::filled(5, {});
List<List<Record>> cases = List<List<Record>>::filled(4, {});

IdList partyp, partype;
Record partycontent;
int partywiner = -1;
int partyevent = -1;
bool partyeventh = false;

OrderedMap<int, std::string> personstring, saveface;

mydicstring tf;

namespace {

/// The part of a game that an archived one replaces while it is browsed.
struct ParkedGame {
  mydicint ints;
  mydicfloat floats;
  mydicbool flags;
  mydicstring helps;
  Persons persons;
  OrderedMap<int, Record> personsface;
  OrderedMap<int, std::string> saveface;
  IdSet onstars;
  Indexes indexes;

  void swap_with_store() {
    std::swap(ints, dns::ints);
    std::swap(floats, dns::floats);
    std::swap(flags, dns::flags);
    std::swap(helps, dns::helps);
    std::swap(persons, dns::persons);
    std::swap(personsface, dns::personsface);
    std::swap(saveface, dns::saveface);
    std::swap(onstars, dns::onstars);
    // `jobp`, `liveperson` and the other names are references to members of `dns::indexes`, so
    // swapping contents in place keeps them valid and turns them to the other game.
    std::swap(indexes, dns::indexes);
  }
};

std::optional<ParkedGame> parked;

template <class... Containers>
void clear_all(Containers&... containers) {
  (containers.clear(), ...);
}

}  // namespace

void reset_game() {
  clear_all(ints, floats, flags, helps, tf);
  clear_all(persons, personsface, onstars, personstring, saveface);
  indexes = {};
  clear_all(allhistory, saveinfohistory, saveinfohistory1, events, gossips, didgossip, pros);
  // Replaced rather than cleared: even an empty game needs its inner lists, so that `apply[4]` and
  // `cases[3]` exist.
  apply = tempapply = List<List<Record>>::filled(5, {});
  cases = List<List<Record>>::filled(4, {});

  clear_all(partyp, partype, partycontent);
  partywiner = partyevent = -1;
  partyeventh = false;
}

void park_game() {
  // Checked first because `emplace` would destroy the game already set aside.
  if (parked) fail("a game is parked already");
  parked.emplace().swap_with_store();
}

void restore_parked_game() {
  if (parked) parked->swap_with_store();
  parked.reset();
}

bool game_is_parked() { return parked.has_value(); }

}  // namespace dns
