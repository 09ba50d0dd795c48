#pragma once

#include "core/ordered.h"
#include "core/record.h"

namespace dns {

/// Months that a new case takes.
int judgetime(int type, int content0);
/// The verdict on a case, 0 or 1.
int judge(int type, Record content);
/// The verdict of the heir or the first consort; true is guilty.
bool npcjudge(int type, Record content);
/// An official's judgement by his own ties: -1, 0 or 1.
int getnpcjudge(int id, int type, Record content, int loeff);
/// An overbearing official quashes case `p` of list `i`.
void bahudestorycase(int bahuid, int i, int p);
/// The accused of all open cases.
IdSet getallbesu();
/// The accused of the grave ones.
IdSet getallbesul();
/// 1 when `pid` is accused in an open case (`h`: a grave one), else 0.
int checkonls(int pid, int h);

}  // namespace dns
