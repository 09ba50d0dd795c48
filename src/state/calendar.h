// Dates and numerals as the player reads them.
#pragma once

#include <string>

namespace dns {

std::string renum(int n);                  ///< a numeral: in words up to 9999 in Chinese, digits in English
std::string getyear(int year);             ///< era and year of the era: "永和三年 ", "Yonghe 3"
std::string getmonth(int month);           ///< follows `getyear` and heads a sentence: "五月 ", ", 5th month. "
std::string getdate(int year, int month);  ///< both, for a label: nothing follows the month

}  // namespace dns
