// The ruler asks somebody into the inner palace.
#pragma once

class person;

/// The answers, by the number in their text "infoact5t".
enum class ConsortAnswer {
  NotAsked = -6,  ///< one of the two is not of age
  NoVigour = -5,
  YesToSaveKin = 0,
  TooMighty = 1,
  YesForTheChild = 2,
  Betrothed = 3,
  Married = 4,
  RankTooLow = 5,
  YesForLove = 6,
  LovesAnother = 7,
  YesForFamily = 8,
  Unwilling = 9,
  KeepsVows = 10,
  YesBreaksVows = 11,
  Hostile = 12,
  YesForLoyalty = 13,
};

namespace root {

/// Offers consort rank `type`. A yes costs 2 action points and is carried out at once.
ConsortAnswer takewife(int type, int pid);

}  // namespace root

namespace audience {

bool is_yes(ConsortAnswer answer);
/// The line with which the answer is given to her face.
int consort_line(const person& p, ConsortAnswer answer);

}  // namespace audience
