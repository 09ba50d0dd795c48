// The persons and faces that the editor makes.
#pragma once

class person;

namespace addp {

/// A random adult with a face, under the lowest free id.
person& creatperson0(int sex);
/// A child of `parent` and the spouse; null unless the two are a couple of adults.
person* creatson(person& parent, int sex);
/// A pupil of `mentor`.
person& creatapp(person& mentor);
/// Gives a new face, after the parents when both are known.
void randomface(const person& p);

}  // namespace addp
