/*
 * Decides how a host meets the ruler's call: whether he attacks her, and which line he speaks.
 * maybe_attack rolls for the attack, applies its outcome, records it and returns the pages to
 * show, whose closing words come from line_after_attack. welcome_line changes nothing and only
 * picks a line number, by a ladder of tests in which the first match wins.
 */
#include "screens/audience/call.h"

#include "core/random.h"
#include "person/kinship.h"
#include "person/records.h"
#include "screens/audience/lines.h"
#include "state/codes/history.h"
#include "state/codes/post.h"
#include "state/codes/tag.h"
#include "state/dictionary.h"
#include "state/store.h"

namespace audience {

List<Segments> maybe_attack(person& host) {
  if (loyalty_to_ruler(host) >= 0 || host.ishougong() || host.age() < 15 || !chance(0.1f)) return {};
  const Name name(host.id);
  Segments blow{af("mevent1040"), name, af("mevent1041")};
  int history = History::AttackOnRulerFoiled;
  // The flag is tested before the roll for a wound, so with it set she is never wounded here.
  // Without it, 0.1 * 0.2 = 2% of calls on a host who passes the tests above end with her ill.
  const bool wears_armour = dns::flags["ocex2"];
  if (wears_armour) {
    blow = af("mevent1050");
    history = History::AttackTurnedByArmour;
  } else if (chance(0.2f)) {
    blow = af("mevent1020");
    history = History::WoundedRuler;
    ruler().addtag(Tag::Ill);
  }
  record_for({ruler(), host}, history, titled(host), dns::kingid());
  // The sentencing covers his card as soon as the pages end, so his words are the last of them.
  const std::string& words = talk::line(line_after_attack(host));
  return {{af("mevent1000"), name, af("mevent1001")},
          {name, af("mevent1010")},
          blow,
          {af("mevent1030"), name, af("attackend")},
          is_mute(host) ? words : "“" + words + "”"};
}

int line_after_attack(const person& host) {
  return in_character(host, is_in_love_with_ruler(host) ? 481 : 477, Gesture::Glare);
}

int welcome_line(const person& host, const Setting& setting) {
  if (is_mute(host)) return Gesture::LookOn;
  if (talk::is_infant(host)) return infant_line();
  if (is_rulers_child(host)) {
    return childs_line(host, {64, 65, 66, 510, 511, 512, 514, 519, 520, 521}, {1109, 1110, 1111, 509});
  }
  if (const int line = descendants_line(host); line != -1) return line;
  // An ill host who misses this roll goes on down the ladder. If he is a loyal monk and no other
  // line claims him, 2371 comes up in 0.8 * 0.7 = 56% of calls.
  if (host.hastag(Tag::Ill) && chance(0.2f)) return 497;
  if (loyalty_to_ruler(host) < 0) return in_character(host, 438);
  if ((is_in_love_with_ruler(host) || is_rulers_partner(host)) && setting.is_family_funeral_of(host)) return 123;
  if (const int line = private_line(host); line != -1) return line;
  if (host.job() == Post::Monk && chance(0.7f)) return 2371;
  return one_of({84, 85, 389});
}

}  // namespace audience
