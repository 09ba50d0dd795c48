// The open cases of `dns::cases`, and their verdicts.
#pragma once

#include "core/ordered.h"
#include "core/record.h"

/// The positions in a case: the months left, then the petition, whose last two elements may be absent.
namespace Case {
enum Slot : int { MonthsLeft = 0, Kind = 1, Accuser = 2, Accused = 3, Truth = 4, Victim = 5 };
}  // namespace Case

/// The lists of `dns::cases`. The first two have the numbers of their petitions' categories.
namespace Docket {
enum Code : int { Accusations = 0, Disputes = 1, BeforeHeir = 2, BeforeFirstConsort = 3 };
}  // namespace Docket

/// Whether a kind of accusation or dispute is grave; `docket` may be the petition's category.
bool is_grave(int docket, int kind);
/// Whether the wording of a kind of accusation or dispute names a third person.
bool names_victim(int category, int kind);

/// A case without a truth flag is a false charge.
inline bool is_true_charge(const Record& lawsuit) { return lawsuit.at_or(Case::Truth, 0) == 1; }
/// Who judges the cases handed on to a docket; -1 for a vacant rank, and for the ruler's own two dockets.
int judge_of_docket(int docket);

namespace dns {

/// Months that a new case of category `type` and kind `content0` takes.
int judgetime(int type, int content0);
/// The verdict of the Ministry of Justice on a case, 0 or 1.
int judge(int type, Record content);
/// The verdict of the heir or the first consort, who must exist; true is guilty.
bool npcjudge(int type, Record content);
/// An official's judgement by his own ties: -1 undecided, 0 or 1. In the ruler's dockets the parties remember it.
int getnpcjudge(int id, int type, Record content, int loeff = 0);
/// An overbearing official quashes case `p` of list `i`.
void bahudestorycase(int bahuid, int i, int p);
/// The accused of all open cases, without the ruler.
IdSet getallbesu();
/// The accused of the grave ones.
IdSet getallbesul();
/// 1 when `pid` is accused in an open case (`h`: a grave one), else 0.
int checkonls(int pid, int h);

}  // namespace dns
