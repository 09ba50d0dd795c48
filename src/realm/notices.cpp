/*
 * Words a change of loyalty as one line, made of the person or kingdom, the event's text and the
 * amount, and gives an empty string for other kinds.
 */
#include "realm/notices.h"

#include "person/person.h"
#include "state/codes/history.h"
#include "state/dictionary.h"
#include "state/language.h"
#include "state/store.h"
#include "state/titles.h"

std::string root::relotext(const Record& notice) {
  switch (const int kind = notice[0]) {
    case History::LoyaltyRose:
    case History::LoyaltyFell: {
      const person& p = who(notice[2]);
      return key(join_words(dns::title_before_name(p.rejobint(), p.sex), dns::rename(p.id)), af("eventt", kind, 0),
                 notice[3]);
    }
    // The amount is at 2 here, but at 3 for a person, whose id is at 2.
    case History::KingdomLoyaltyRose:
    case History::KingdomLoyaltyFell:
      return key(af("kingdom", notice[1]), af("eventt", kind, 0), notice[2]);
    default:
      return {};
  }
}
