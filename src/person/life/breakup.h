#pragma once

class person;

namespace dns {

/// The two run away together.
void elop(int id1, int id2);
/// A consort just visited at night may be found out.
void checkflag9(person& p0);

}  // namespace dns
