// What persons, posts and places are called.
#pragma once

#include <string>

#include "state/segments.h"

namespace dns {

// Names; "" for an unknown id.
std::string rename(int id);      ///< full name
std::string renamel(int id);     ///< surname
std::string renamepjob(int id);  ///< surname and rank
std::string rep1name();          ///< the founder's name as the player typed it
int gethnamefnum();              ///< the number that the next typed given name gets
std::string rannamer();          ///< a random era name

// Titles; `withp` adds the grade.
std::string rejob0(int job, bool withp = false);           ///< a post
std::string rejob(int job, int jobl, bool withp = false);  ///< a post, or a bare grade
std::string repjob(int pjob, int sex);                     ///< a rank
std::string rejobints(int titlecode, int sex);             ///< a code from `person::rejobint`
/// A title held through a relative; `relation` is the last digit of such a code.
std::string through_kin(const std::string& title, int relation);
/// Whether a code from `person::rejobint` is held through a relative ("Minister of Rites' son") rather than one's own.
inline bool is_borrowed_title(int titlecode) { return titlecode >= 30'000; }
/// The title that goes before a name in a sentence: none for a commoner, nor for a title borrowed from kin, which
/// would read as somebody else's.
std::string title_before_name(int titlecode, int sex);

// Words that follow a person's sex. An unknown id throws.
const std::string& muqin(int id);     ///< father, mother
const std::string& nver(int id);      ///< son, daughter
const std::string& nvzi(int id);      ///< man, woman
const std::string& erxi(int id);      ///< son-in-law, daughter-in-law
const std::string& sunnv(int id);     ///< grandson, granddaughter
const std::string& waisunnv(int id);  ///< the same, through the other line
const std::string& jiemei(int id);    ///< brother, sister
const std::string& qizi(int id);      ///< husband, wife
const std::string& jimu(int id);      ///< stepfather, stepmother
const std::string& jizi(int id);      ///< stepson, stepdaughter
const std::string& weihunqi(int id);  ///< betrothed
const std::string& xinniang(int id);  ///< bridegroom, bride
const std::string& ta(int id);        ///< third-person pronoun
const std::string& zi(int id);        ///< the short word for a son or daughter

// The same, but an unknown id counts as a woman.
const std::string& sexs(int id);  ///< third-person pronoun
const std::string& keqi(int id);  ///< a courteous form of address

const std::string& repos(int pos);   ///< a province or one of the two kingdoms
const std::string& reposs(int pos);  ///< any place, the far land and nameless ones included

/// What a proposal asks for, as part of a sentence. Throws for an unknown kind.
Segments repros(int type, int c0, int c1);

}  // namespace dns
