#pragma once

class person;

namespace dns {

/// What follows when an exchange of infants comes to light.
void childchange0(person& p0, person& p1, bool p0huan);
void childchange1(person& p0, person& p1, bool p0huan, bool p1huan);
void childchange2(person& p0, person& p1);

}  // namespace dns
