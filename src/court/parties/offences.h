#pragma once

class person;

namespace dns {

/// The family of victim `id1` may accuse offender `id2`.
void checkfamiapply0(int type, int id1, int id2, int tid1, int tid2);
/// Relative `p2` may recognise the lost `p0` in `p1`.
void findlostmemoryp(person& p2, person& p1, person& p0);

}  // namespace dns
