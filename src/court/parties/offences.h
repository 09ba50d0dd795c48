// What follows a wrong done to somebody, and the recognition of somebody who was lost.
#pragma once

class person;

namespace dns {

/// The family of victim `id1` may accuse offender `id2` of offence `type`, or have a weak one punished out of hand.
/// With `tid1` 1 the victim stands without the head of the family, with `tid2` 1 the offender does.
void checkfamiapply0(int type, int id1, int id2, int tid1, int tid2);
/// Each of `id1` and `id2`, who fought, as the victim of the other: `checkfamiapply0` both ways, the heads of their
/// families found once where the first asking changed nothing.
void check_both_families(int type, int id1, int id2);
/// Relative `p2` has recognised the lost `p0` in `p1`, who keeps the new name, refuses the family or goes home.
void findlostmemoryp(person& p2, person& p1, person& p0);

}  // namespace dns
