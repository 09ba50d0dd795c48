// The offices of the realm: what each post and rank is worth, and how posts form departments.
#pragma once

#include "core/list.h"
#include "core/ordered.h"

struct PostRow {
  int grade = 0;   ///< 1 is the highest, 9 the lowest, 0 none
  int weight = 0;  ///< in the holder's standing and the department's performance
  int feel = 0;    ///< loyalty won by gaining it, lost by losing it
  int seats = 0;   ///< holders at once; 0 is no limit
  int level = 0;   ///< seniority, 8 down to 1
};

struct RankRow {
  int grade = 0;
  int weight = 0;
  int feel = 0;
  int seats = 0;
};

using Tier = List<int>;  ///< the posts that stand level in a department

inline constexpr int first_province_post = 200;
inline constexpr int first_army_post = 2000;

/// Office 0 is the governor of a province, the commander of an army.
constexpr int province_post(int province, int office = 0) { return first_province_post + 100 * province + office; }
constexpr int army_post(int army, int office = 0) { return first_army_post + 100 * army + office; }
constexpr bool is_province_post(int post) { return post >= first_province_post && post < first_army_post; }
constexpr bool is_army_post(int post) { return post >= first_army_post; }

namespace dns {

extern const List<List<Tier>> jobc;               ///< departments 0 (empty) to 11, each its tiers from the head down
extern const OrderedMap<int, PostRow> jobstate;   ///< by `rejobstate(post)`, ascending
extern const OrderedMap<int, RankRow> pjobstate;  ///< by rank, ascending

/// A post's key in `jobstate`: all provinces share one set of rows, and both armies another.
constexpr int rejobstate(int post) {
  if (is_army_post(post)) return army_post(0, post % 100);
  return is_province_post(post) ? province_post(0, post % 100) : post;
}

const PostRow& post_row(int post);  ///< of any post; all zeros for one that has no row
const RankRow& rank_row(int rank);  ///< all zeros for a rank that has no row

int getjobt(int post);  ///< the department of a post, or -1
int gettier(int post);  ///< its tier in that department, or -1
int getjobl(int post);  ///< the grade of an office; 0 for the ruler and the household
int getjobe(int post);  ///< the weight of an office; 0 for the ruler and the household

/// The standing that a post (or a bare grade) and a rank give together.
int jobeff(int job, int pjob, int jobl);

/// Whether going from one palace rank to another is a rise.
bool islpjob(int pjob0, int pjob1);

}  // namespace dns
