/*
 * Answers the questions about place, company and feelings that the audience rules share, and
 * spends the ruler's action points. The party tests check onparty first, so what is left in
 * partycontent counts for nothing outside a party.
 */
#include "screens/audience/setting.h"

#include "core/numbers.h"
#include "court/parties/incidents.h"
#include "person/family.h"
#include "person/kinship.h"
#include "person/records.h"
#include "state/codes/history.h"
#include "state/codes/party.h"
#include "state/realm.h"
#include "state/store.h"

namespace audience {

bool Setting::is_party(int kind) const { return onparty && dns::partycontent.at_or(0, -1) == kind; }

bool Setting::is_wedding_of(const person& p) const { return onparty && is_wedding_principal(p.id); }

bool Setting::is_family_funeral_of(const person& p) const {
  // Entry 2 holds the dead person and is read only after is_party has confirmed a funeral.
  return is_party(Party::Funeral) && dns::getfami1(dns::partycontent[2], true, true).contains(p.id);
}

int Setting::cost_of_night() const {
  const bool in_consorts_hall = between(place, Destination::FirstConsortsHall, Destination::WorthyConsortsHall);
  // The night costs 1 when the hall's pal flag is set and its waitpal count is at 0; in any other
  // case it costs 3.
  return in_consorts_hall && dns::flags[key("pal", place)] && dns::ints[key("waitpal", place)] == 0 ? 1 : 3;
}

bool is_in_love_with_ruler(const person& p) { return love_for_ruler(p) >= InLove; }

bool is_tender(const person& p) { return love_for_ruler(p) >= (is_rulers_partner(p) ? 30 : InLove); }

bool spend_vigour(int points) {
  if (root::hp() < points) return false;
  root::sethp(root::hp() - points);
  return true;
}

void record_yielding_for_kin(person& p, int kinship) {
  record_titled(History::YieldedToSaveKin, p, kinship, p.checkfamionlsid(true));
}

}  // namespace audience
