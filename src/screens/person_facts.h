// What the person screen says of someone, beyond the plain fields of the record.
#pragma once

#include <string>

#include "core/list.h"

class person;

/// The rank, or else the title borrowed from kin.
std::string rank_line(const person& p);
/// The post, or the bare grade.
std::string post_line(const person& p);
/// Gives a graded holder the grade of the post.
void align_grade_with_post(person& p);
/// The five who lend most weight to a person, strongest first. Those who lend little are left out.
IdList chief_followers(const person& p);
