// The fixture of rule tests: an empty realm in the third month of year 1, with Chinese texts, a seeded generator and a
// ruler. A test fails if `guard` caught anything.
//
//   class Betrothal : public WorldTest {};
//   TEST_F(Betrothal, EndsInAWedding) {
//     auto [wife, husband] = make_couple();
//     ...
//     EXPECT_TRUE(has_history(wife, History::Married));
//   }
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "core/guard.h"
#include "core/random.h"
#include "person/person.h"
#include "state/store.h"

/// A person to be made: `make_person({.sex = Sex::Male, .age = 12})`.
struct Sketch {
  int sex = Sex::Female;
  int age = 30;
  int job = 0;
  int jobl = 0;  ///< 0 takes the grade of the post
  int pjob = 0;
  int pos = 0;
  float skill = 50;  ///< both skills
};

/// A step of a test that makes one change after another, checking what follows each: what it is, and how it is made.
struct ChangeStep {
  const char* change;
  std::function<void()> make;
};

struct Couple {
  person& wife;
  person& husband;
};

class WorldTest : public testing::Test {
 protected:
  /// The ruler is person 1, a woman of 30.
  WorldTest();
  ~WorldTest() override;

  // The makers run no rule: they draw nothing, write no history and leave the indexes current.
  static person& make_person(const Sketch& sketch = {});
  static person& make_woman(int age = 30) { return make_person({.age = age}); }
  static person& make_man(int age = 30) { return make_person({.sex = Sex::Male, .age = age}); }
  static person& make_official(int post, float skill = 50) { return make_person({.job = post, .skill = skill}); }
  /// A man of this rank, married to the ruler.
  static person& make_consort(int rank);
  static Couple make_couple(int age = 30);
  static person& make_child(person& mother, person& father, const Sketch& sketch = {.age = 5});
  static person& make_child(Couple parents, const Sketch& sketch = {.age = 5}) {
    return make_child(parents.wife, parents.husband, sketch);
  }
  static void wed(person& a, person& b);

  /// "0" is Chinese, "1" English.
  static void use_language(const std::string& setting);

  static int count_history(const person& p, int code);
  static bool has_history(const person& p, int code) { return count_history(p, code) > 0; }
  static bool has_gossip(int code) { return !last_gossip(code).empty(); }
  static bool has_event(int kind) { return !last_event(kind).empty(); }

  // The latest such record as [code, parameters...]; empty when there is none.
  static Record last_history(const person& p, int code);
  static Record last_gossip(int code);
  static Record last_event(int kind);

  /// Forgets all history, gossip and events so far.
  static void clear_records();
};

inline void PrintTo(const Record& record, std::ostream* out) { *out << to_string(record); }
