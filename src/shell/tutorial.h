// The guided first month. A screen does two things, each in one line, whether or not the tutorial is on:
//
//   tutorial::aim(Overlay::Discuss, detail["bt"]);   // when it builds a control that an overlay points at
//   tutorial::reach(tutorial::step::ProposalShown);  // where the action of a step happens
//
// `reach` tests and sets the flags, changes the overlay and shows the step's tip. An overlay dims the stage, rings its
// control, scrolls it into view and blocks every other press and the wheel, so a screen locks nothing itself. It
// stands aside while its control is missing, hidden, locked or under another panel, so it can't trap the player.
#pragma once

#include "platform/scene.h"

/// The overlays, by what they point at. Those marked * are aimed by the shell.
enum class Overlay {
  None = -1,
  CourtMenu = 0,       ///< *
  ChartEntry = 1,      ///< *
  VacantPost = 2,      ///< in the chart
  CandidateGroup = 3,  ///< in the post chooser
  Candidate = 4,
  Confirm = 5,         ///< the chooser's and the chart's confirm buttons; * the next month
  Yes = 7,             ///< * of a question
  ProposalsEntry = 8,  ///< *
  Proposal = 9,        ///< in the list
  Discuss = 10,        ///< in a proposal's detail
  Council = 11,        ///< the members' cards, shown during a tip
  Persuade = 12,       ///< on the card of a member who opposes
  Audience = 14,       ///< what opens an audience: on the card of one who still opposes, and in a call
  Relative = 15,       ///< on the person screen, the name that leads to the future consort
  TakeConsort = 16,    ///< on the person screen
  Rank = 17,           ///< on the person screen, the change of rank
  Call = 20,           ///< on the person screen
  Night = 22,          ///< in an audience
  Leave = 24,          ///< ends the call
  Pass = 28,           ///< in the debate
  Accounts = 29,       ///< * shown during a tip
  Exam = 32,           ///< the exam's three laureates, shown during a tip
  Pause = 120,         ///< * blocks everything for a moment
  PersonScreen = 140,  ///< in an audience, what opens the person screen
};

namespace tutorial {

/// The steps, each named by what the player has just done to take it. A step's number names its flag in the save,
/// "tutor" + number, so the numbers never change; several also name their tips in assets/text/tutorial.json.
namespace step {
inline constexpr int CourtMenuOpened = 1;
inline constexpr int ChartOpened = 2;
inline constexpr int ChooserOpened = 3;
inline constexpr int CandidateGroupOpened = 4;
inline constexpr int CandidatePicked = 5;
inline constexpr int HolderConfirmed = 6;
inline constexpr int ChartConfirmed = 7;
inline constexpr int PostChangesMade = 8;
inline constexpr int ProposalsOpened = 9;
inline constexpr int ProposalShown = 10;
inline constexpr int CouncilSits = 11;
inline constexpr int Persuaded = 13;
inline constexpr int PersuadedAgain = 14;
inline constexpr int PersonScreenOpened = 15;
inline constexpr int PersonScreenOpenedAgain = 16;
inline constexpr int ConsortTaken = 17;
inline constexpr int RankChangeAsked = 19;
inline constexpr int RankChanged = 20;
inline constexpr int CallMade = 21;
inline constexpr int AudienceOpenedAgain = 22;
inline constexpr int NightSpent = 23;
inline constexpr int CallLeft = 24;
inline constexpr int CourtMenuOpenedAgain = 26;
inline constexpr int CouncilSitsAgain = 27;
inline constexpr int DecreeTipClosed = 29;
inline constexpr int NextMonthBegun = 31;
inline constexpr int ExamShown = 32;
inline constexpr int VacanciesFilled = 33;
inline constexpr int AudienceOpened = 140;
inline constexpr int NightAccepted = 230;
inline constexpr int DecreeAnnounced = 280;
/// Taken by the night's own rule, which sets this flag itself (screens/audience/night.cpp).
inline constexpr int NightWinsKin = 310;
}  // namespace step

/// Starts the chain, once `dns::flags["ontutor"]` is set: the first overlay and its tip.
void begin();

/// Runs the step with the flag "tutor" + `step`, if the tutorial is on, the step has not run and the one it needs has.
/// Where two steps share an action, the second needs the first: `if (!reach(step::PersonScreenOpened))
/// reach(step::PersonScreenOpenedAgain);` (likewise the court menu, the council, persuading and the audience).
/// `ConsortTaken` and `NightSpent` show no tip: when they run, the caller's own tip goes on with "tutor17" or
/// "tutor23".
bool reach(int step);
/// Whether `reach` would run it.
bool is_due(int step);

/// Names the control that an overlay points at. Of several, the last one aimed in the topmost panel counts.
void aim(Overlay overlay, Node control);
/// Replaces the overlay; `Overlay::None` takes it away.
void show(Overlay overlay);
/// Takes this overlay away, if it is the one shown.
void hide(Overlay overlay);
Overlay shown();

}  // namespace tutorial
