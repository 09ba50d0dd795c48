// The state of the running game. Persons, variables, queues and indexes have headers of their own, included here.
#pragma once

#include <string>

#include "core/ordered.h"
#include "core/record.h"
#include "core/records.h"
#include "state/persons.h"
#include "state/proposal.h"
#include "state/queues.h"
#include "state/registry.h"
#include "state/variables.h"

namespace dns {

// Modes.
extern bool root0;        ///< the screens are up, so rules may refresh them
extern bool onedit;       ///< the cast editor is open: no loyalty bonus, no effects on the ruler
extern bool onchangejob;  ///< the appointment screen is open
extern bool ongame;       ///< the player is on the ordinary screens, not in the month's log, events or exam

// Faces and stars.
extern OrderedMap<int, Record> personsface;  ///< each person's portrait, 46 numbers
extern IdSet onstars;                        ///< the persons whom the player starred

// History: [owner, year, month, code, parameters...].
// Kept end to end in one block each, since a month writes thousands and each its own block would cost an allocation.
extern Records allhistory;        ///< this month's, waiting for the month log
extern Records saveinfohistory;   ///< written since the last save
extern Records saveinfohistory1;  ///< handed by a save to the log writer

// Business of the court.
extern OrderedMap<int, pro> pros;     ///< pending proposals by id
extern List<List<Record>> apply;      ///< petitions, in five categories
extern List<List<Record>> tempapply;  ///< petitions raised while a party is on
extern List<List<Record>> cases;      ///< under investigation, in four lists: [months left, petition...]

// The party in progress; never saved.
extern IdList partyp;        ///< the guests
extern Record partycontent;  ///< [kind, host or -1, principals...]; empty when there is no party
extern IdList partype;       ///< the persons of its incident
extern int partywiner;       ///< winner of its contest, or -1
extern int partyevent;       ///< its incident, or -1
extern bool partyeventh;     ///< the contest's result was already applied on screen

// JSON texts by person id, on their way to the save files.
/// The living in the order last written. A text is empty after a load, and where a failed save let it go.
extern OrderedMap<int, std::string> personstring;
extern OrderedMap<int, std::string> saveface;  ///< faces made or changed since the last save

extern mydicstring tf;  ///< scratch texts of the shop

/// Empties everything that belongs to one game, the indexes included. Settings, texts and modes stay.
void reset_game();

/// Sets the running game's variables, persons, faces, stars and indexes aside and leaves empty ones, so that an
/// archived game can be loaded and browsed. Throws when a game is parked already.
void park_game();
/// Brings the parked game back, if there is one.
void restore_parked_game();
bool game_is_parked();

}  // namespace dns
