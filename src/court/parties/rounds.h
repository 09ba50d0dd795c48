// One look round a party that the ruler attends: whom she sees, and what happens before her eyes.
#pragma once

#include "core/id_map.h"
#include "court/visits/encounters.h"

struct PartyRound {
  /// What follows the dialogue.
  enum class Sequel { PartyGoesOn, PartyBreaksUp, TrystImposed, TrystTooTiring, TrystOffered };

  IdList faces;
  IdMap lines;     ///< the talk line that a person must say
  Dialogue pages;  ///< none when nothing happens
  Sequel sequel = Sequel::PartyGoesOn;
  bool secluded = false;  ///< it happens away from the company

  /// Brings a person into view, in the place of whoever stood at this position.
  void place(int position, int id);
};

/// Plays the round with this number, counted from 1. The guest of a tryst is its only face.
PartyRound play_party_round(int number);

/// Lets the planned incident happen (round_incidents.cpp).
void play_planned_incident(PartyRound& round);
