#pragma once

/// A department of the court (index into dns::jobc); a governor counts as 100 + province, a commander as 200 + army.
namespace Department {
enum Code : int {
  None = 0,
  StateAffairs = 1,  ///< with 2 and 3 the central government
  Chancellery = 2,
  Secretariat = 3,
  Rites = 4,  ///< exams and appointments
  War = 5,
  Revenue = 6,
  Justice = 7,
  Works = 8,
  Envoys = 9,
  Censorate = 10,
  Guards = 11,  ///< the military posts of the capital
  ProvinceBase = 100,  ///< plus the province
  NorthArmy = 200,
  SouthArmy = 201,
};
}  // namespace Department
