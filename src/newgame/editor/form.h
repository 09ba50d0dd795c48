// The typed values of a person: how they are shown, checked and written back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/list.h"
#include "core/ordered.h"

class person;

namespace addp {

/// What the form holds, by the name of the row: "text1" the surname, "text2" the given name, "text3" the age, ...
using Form = OrderedMap<std::string, std::string>;

Form form_of(const person& p);
/// Writes the form into the person and gives "". Otherwise says what is wrong, and nothing has changed.
std::string apply_form(person& p, const Form& form);

/// Nothing unless the whole text, blanks around it aside, is one.
std::optional<int> whole_number(std::string_view text);

const List<std::string>& given_names(int sex);
/// The full name, or the word for nobody.
std::string rename(int id);
/// Draws a surname and a given name.
void randomname(person& p);

}  // namespace addp
