// What the shop's two items do.
#pragma once

class person;

/// Takes away every disfigurement; a subject is deeply grateful to the ruler.
void heal_disfigurement(person& p);
/// A child is born with the face, gifts and character of one who died.
void bring_back_as_child(person& departed);
