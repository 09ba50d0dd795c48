// The posts of the cast: who holds them, which are open, and filling them at one stroke.
#pragma once

#include <string>

#include "core/list.h"

class person;

namespace addp {

/// Rebuilds `dns::jobp` from all persons, the dead included.
void cjobnum();
/// Gives a post, or `Post::None`, and keeps `dns::jobp` current.
void set_post(person& p, int post);
bool has_free_seat(int post);
/// The posts that the form offers.
List<int> possible_posts(const person& p);
struct Filling {
  int seated = 0;
  int candidates = 0;  ///< the adults without a post, as they were before
  int passed_by = 0;   ///< candidates whom the second round had no post for
};
/// Seats the mightiest adults without a post in the vacant posts of the court.
Filling autojob();

std::string rejob(int job);      ///< the name of a post, with its grade when it is at court
std::string rejobbtt(int post);  ///< the same, with holders and seats
/// The name of a department, its efficiency and its support for the founder.
std::string cjobtitle(int department);

}  // namespace addp
