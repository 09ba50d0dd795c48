/*
 * Picks the words of a person met on a visit. removetalk deals first with those who stay silent or
 * babble, then looks for a part in the running event by the person's position in dns::partype;
 * whoever has none is passed on to removetalk0, which goes by descent, post, loyalty and love.
 * Lines are numbers, and the variants for the characters lie next to each other, so a choice is
 * often a first number plus an offset.
 */
#include "court/visits/visit_talk.h"

#include "core/numbers.h"
#include "court/visits/talk_lines.h"
#include "person/kinship.h"
#include "state/codes/character.h"
#include "state/codes/flag.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/codes/visit_event.h"
#include "state/realm.h"
#include "state/store.h"
#include "state/titles.h"

using namespace talk;

namespace {

/// Empty for one who does not descend from the ruler.
Lines descendants_lines(const person& p) {
  if (is_rulers_child(p)) {
    Lines lines = is_young(p) ? Lines{64, 65, 66, 510, 511, 512, 514, 519, 520, 521} : Lines{1109, 1110, 1111, 509};
    if (dns::checklive(p.fa)) lines.push_back(513);
    return lines;
  }
  if (p.isgson()) return is_young(p) ? Lines{519, 520, 521, 522, 516, 517, 518} : Lines{522, 524, 525};
  if (p.isggson()) return is_young(p) ? Lines{523, 526, 527, 528} : Lines{523, 526, 527};
  return {};
}

const Lines& seasonal_lines(const person& consort) {
  static const List<List<Lines>> from_spring_on{
      {{1030, 1047}, {1028, 1050}, {1027, 1048}, {1029, 1049}},
      {{1031, 1046}, {1032, 1044}, {1037, 1046}, {1034, 1045}},
      {{1035, 1052}, {1036, 1053}, {1037, 1054}, {1038, 1051}},
      {{1039, 1055}, {1040, 1056}, {1041, 1057}, {1043, 1042, 1058}},
  };
  // Shifts the year so that month 2 begins the first row: months 2 to 4 give 0, 5 to 7 give 1, 8
  // to 10 give 2, and 11, 12 and 1 give 3. For month 1, 11 % 12 / 3 is 3.
  return from_spring_on[(root::month() + 10) % 12 / 3][voiced(0, consort)];
}

/// Of six lines in a row: the affable's, the forbidding's, then one for each character.
int by_manner(int first, const person& p) {
  // Affable wins over Forbidding when both tags are set. From 1000 the affable get 1000, the
  // forbidding 1001 and the characters 1002 to 1005.
  if (p.hastag(Tag::Affable)) return first;
  return p.hastag(Tag::Forbidding) ? first + 1 : voiced(first + 2, p);
}

std::string fond_line(const person& p) {
  if (p.hastag(Tag::Ill)) return line(voiced(485, p));
  if (p.hasflag(Flag::SpentNightWithRuler)) return any_of({by_manner(1000, p), by_manner(1006, p)});
  return line(by_manner(1012, p));
}

/// The first of the four lines that a person makes small talk with.
int small_talk_of(const person& p) {
  constexpr int founder = 1;
  static const IdMap founders_companions{{2, 2374}, {287, 2378}, {288, 2382}, {289, 2386}, {290, 2390}, {291, 2394}};
  // Each companion owns four lines in a row, for instance 2374 to 2377 for person 2, and only
  // while the founder reigns.
  if (dns::kingid() == founder && founders_companions.contains(p.id)) return founders_companions[p.id];
  // The higher bound is tested first, since whoever reaches it would pass the next test too.
  if (p.pjob() >= Rank::SouthKing + 10) return 2422;
  if (p.pjob() >= Rank::SouthKing) return 2418;
  if (p.pjob() >= Rank::NorthKing) return 2414;
  // Blocks of four by character: 2398, 2402, 2406 and 2410, the last ending just before 2414.
  return is_young(p) ? 2430 : 2398 + 4 * voiced(0, p);
}

std::string distant_line(const person& p, bool istalk) {
  // The ruler's partners leave here, so the lines for illness, guards and small talk are for
  // others.
  if (is_rulers_partner(p)) return line(loyalty_to_ruler(p) < Enmity ? voiced(493, p) : by_manner(1018, p));
  if (p.hastag(Tag::Ill) && chance(0.3f)) return any_of({489, 490, 491, 492});
  if (p.job() == Post::PalaceGuard) return any_of({1018, 1024, 1025, 1026});
  if (istalk) return line(small_talk_of(p) + random_below(4));
  return p.cha == Character::Spirited ? any_of({10, 84, 85, 95, 389}) : any_of({10, 84, 85, 389});
}

std::string line_of_the_stronger(const person& p) {
  return p.cha == Character::Gentle ? around(1089, dns::renamepjob(dns::partype[1])) : line(voiced(1087, p));
}

std::string line_of_the_weaker(const person& p) {
  const bool names_rival = is_one_of(p.cha, Character::Aloof, Character::Gentle);
  return (names_rival ? dns::renamepjob(dns::partype[0]) : "") + line(voiced(1091, p));
}

std::string lament() {
  const int number = random_pick(Lines{1102, 1103, 1104, 1105, 1106, 1107, 1108, Silence});
  return (is_one_of(number, 1105, 1107) ? dns::renamepjob(dns::partype[0]) : "") + line(number);
}

}  // namespace

std::string root::removetalk(person& p0) {
  if (p0.hastag(Tag::Mute)) return line(Silence);
  if (is_infant(p0)) return any_of(babble);
  if (loyalty_to_ruler(p0) < 0) return line(Silence);

  // The fallback -1 matches nobody when the event has fewer persons. In a childbirth partype[1]
  // holds a sex, so `second` means nothing there.
  const bool first = p0.id == dns::partype.at_or(0, -1);
  const bool second = p0.id == dns::partype.at_or(1, -1);
  switch (dns::partyevent) {
    case VisitEvent::YoungMan:
      if (first) return line(voiced(1075, p0));
      break;
    case VisitEvent::Spouse:
      // The spouse's line depends on whether a second person takes part: 1059 with company, 1067
      // alone.
      if (first) return line(voiced(dns::partype.size() > 1 ? 1059 : 1067, p0));
      if (second) return line(voiced(1063, p0));
      break;
    case VisitEvent::Owner:
      if (first) return line(voiced(1071, p0));
      break;
    case VisitEvent::Quarrel:
      if (first || second) return line(voiced(first ? 1079 : 1083, p0));
      break;
    case VisitEvent::Childbirth:
      return first ? line(voiced(1098, p0)) : any_of({1095, 1096, 1097});
    case VisitEvent::Humiliation:
      if (first) return line_of_the_stronger(p0);
      if (second) return line_of_the_weaker(p0);
      break;
    case VisitEvent::FatalChildbirth:
      return lament();
    default:
      break;
  }
  return removetalk0(p0, false);
}

std::string root::removetalk0(person& p0, bool istalk) {
  if (is_infant(p0)) return any_of(babble);
  if (const Lines lines = descendants_lines(p0); !lines.empty()) return any_of(lines);
  if (p0.job() == Post::Monk) return any_of({2371, 2372, 2373});

  const bool spouse = is_rulers_partner(p0);
  const bool loyal = loyalty_to_ruler(p0) >= 0;
  // Reached only by direct callers, since removetalk has already silenced anyone with negative
  // loyalty. A disloyal partner goes on to distant_line.
  if (!spouse && !loyal) return line(voiced(2426, p0));
  if (chance(0.2f) && spouse && loyal) return any_of(seasonal_lines(p0));
  // A partner needs a love of only 30 for a fond line, others need InLove; loyalty must not be
  // negative in either case.
  return loyal && love_for_ruler(p0) >= (spouse ? 30 : InLove) ? fond_line(p0) : distant_line(p0, istalk);
}
