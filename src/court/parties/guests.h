#pragma once

#include "core/record.h"

namespace dns {

/// Up to `num` of the household staff of `master`, recruited if need be.
IdList getjob6person(int master, int num);
/// The tutor attached to `id`, recruited if need be.
int getjob9person(int id);

}  // namespace dns
