/*
 * Picks the sentence a guest speaks at the running party and returns it as text. root::repartytalk
 * settles the cases that silence a guest or override ordinary talk, then sends funerals to
 * at_funeral and the rest to loyal_guests_line, which weighs the guest's tie to the ruler before
 * falling back on about_the_party and its branch for the kind of party. The party is read from
 * shared state in dns: partycontent, partywiner, partyevent and partype. Most answers are random
 * picks from tables of line numbers, so the same guest can answer differently on the next call.
 */
#include "court/parties/party_talk.h"

#include "core/numbers.h"
#include "court/parties/gathering.h"
#include "court/parties/incidents.h"
#include "court/visits/talk_lines.h"
#include "person/family.h"
#include "person/kinship.h"
#include "state/codes/character.h"
#include "state/codes/flag.h"
#include "state/codes/party.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/store.h"
#include "state/tables.h"
#include "state/titles.h"

using namespace talk;

namespace {

// ---- The lines

/// Lines by character: aloof, spirited, gentle, wily.
using Voices = List<Lines>;

/// Lines by manner, and for a guest with no marked manner by character.
struct Manners {
  Lines affable;
  Lines forbidding;
  // Needs four entries in the order aloof, spirited, gentle, wily, because one_of indexes it with
  // voiced(0, p).
  Voices others;
};

const Manners intimate{{126, 127}, {124, 125}, {{11, 128}, {12, 53}, {11}, {13, 129}}};

const Manners year_end{{24, 26, 27, 29, 30, 34, 35, 154, 163, 165, 166},
                       {31, 32, 155, 156, 157, 158, 159, 164},
                       {{24, 28, 29, 31, 32, 35, 163, 167, 168, 169, 170},
                        {22, 23, 24, 25, 26, 27, 28, 29, 30, 32, 33, 35, 154, 160, 161, 162, 163, 183},
                        {22, 23, 24, 25, 26, 28, 29, 30, 31, 32, 33, 34, 35, 154, 163, 179, 180},
                        {22, 23, 25, 26, 28, 29, 30, 32, 33, 34, 35, 154, 163, 177, 178, 179, 180, 181, 182}}};

const Manners hunt{{137, 138, 139},
                   {134, 135, 136, 147, 317},
                   {{36, 39, 140, 141, 144, 147, 317},
                    {38, 39, 43, 44, 142, 143, 317},
                    {37, 38, 43, 144, 140, 145, 146},
                    {43, 148, 149, 150, 151, 152, 153}}};

const Manners flowers{
    {357, 358, 359, 360, 377},
    {353, 354, 355, 356, 376},
    {{361, 362, 363, 364, 375}, {365, 366, 367, 368, 374}, {378, 379, 380, 381, 382}, {369, 370, 371, 372, 373}}};

const Manners polo{{100, 101, 102, 106, 195, 196, 197},
                   {96, 101, 103, 106, 191, 192, 193, 194},
                   {{96, 97, 98, 99, 100, 101, 103, 106, 199, 200, 201},
                    {104, 96, 97, 98, 99, 100, 101, 105, 107, 198, 202},
                    {96, 99, 100, 101, 102, 103, 105, 106, 107, 204, 205},
                    {97, 102, 206, 207, 208, 209, 210, 211, 212}}};

const Manners sermon{{108, 109, 110, 111, 112, 113, 114, 115, 118, 119, 120},
                     {213, 214, 215, 216, 217, 218},
                     {{108, 109, 110, 111, 112, 113, 114, 115, 118, 119, 120, 219},
                      {108, 109, 110, 111, 112, 113, 114, 115, 118, 119, 120, 220},
                      {108, 109, 110, 111, 112, 113, 114, 115, 118, 119, 120},
                      {116, 117, 220, 221, 222, 223, 224, 225, 226}}};

const Manners poetry{{240, 243, 241, 242, 244, 245, 316},
                     {235, 236, 237, 238, 239, 248},
                     {{249, 250, 251, 252, 248, 244, 316},
                      {246, 247, 253, 254, 255, 256, 244, 245, 242, 241, 316},
                      {241, 242, 243, 244, 245, 257, 316},
                      {266, 267, 268, 269, 270, 271, 272}}};

const Manners wedding{{286},
                      {285, 287, 288, 289, 290},
                      {{287, 288, 299}, {287, 288, 290, 291, 292}, {287, 288, 289, 290, 299}, {287, 289, 293, 294}}};

const Manners any_feast{{345, 346, 347, 348, 336, 334, 332},
                        {340, 341, 342, 343, 344},
                        {{318, 319, 320, 321, 322, 323, 324, 386, 384},
                         {325, 326, 327, 328, 329, 387, 388, 348},
                         {330, 331, 332, 333, 333, 334, 335, 336, 384, 385, 352, 348, 347},
                         {337, 338, 339, 349, 350, 351, 352}}};

const Voices young_at_year_end{{21, 171, 176}, {18, 173, 174}, {19, 171, 175}, {20, 172, 175}};
const Voices young_at_any_feast{{70, 71, 72}, {73, 74, 75, 76}, {77, 78, 79, 72}, {80, 81, 82, 83}};

// Taken out of the choice for a blind guest. The filter sits in one_of, so lines picked through
// any_of, in_voice or a plain line() call do not pass it; a new line that speaks of seeing has to
// be added here and reach the guest through one_of.
const Lines needing_sight{207, 238, 239, 291, 305, 371, 374};
/// Each is about somebody of the other sex, and holds the pronoun.
const Lines wistful{28, 29, 378};

// ---- Choosing among them

std::string one_of(Lines lines, const person& p) {
  // The list was passed by value, so this thins a private copy and the shared tables stay whole.
  // What remains must not be empty, since random_pick draws from it next: a list made up of sight
  // lines alone would leave a blind guest nothing to say.
  lines.remove_if([&](int number) {
    return (p.hastag(Tag::Blind) && needing_sight.contains(number)) || (!is_adult(p) && wistful.contains(number));
  });
  const int number = random_pick(lines);
  if (!wistful.contains(number)) return line(number);
  // The pronoun goes into the middle of the line and takes the sex opposite to the speaker's: a
  // man who draws 28 speaks of a woman.
  return around(number, af("stype", p.sex == Sex::Male ? Sex::Female : Sex::Male));
}

std::string one_of(const Voices& voices, const person& p) { return one_of(voices[voiced(0, p)], p); }

std::string in_manner(const Manners& manners, const person& p) {
  // Affable is tested first, so a guest with both tags speaks from the affable list. Character
  // matters just for guests with neither tag.
  if (p.hastag(Tag::Affable)) return one_of(manners.affable, p);
  return p.hastag(Tag::Forbidding) ? one_of(manners.forbidding, p) : one_of(manners.others, p);
}

/// One line for each character.
std::string in_voice(const Lines& lines, const person& p) { return line(lines[voiced(0, p)]); }

// Entry 0 of partycontent is the kind of party and the persons it is held for start at entry 2, so
// principal(1), the second of a wedding couple, reads entry 3.
int principal(int which = 0) { return dns::partycontent[2 + which]; }
bool is_monk(const person& p) { return p.job() == Post::Monk; }
bool is_entertainer(const person& p) { return between(p.job(), Post::Dancer, Post::Musician); }
bool is_in_love_with(const person& p, int id) { return both_adult(p, id) && p.getlove(id) >= InLove; }
// With no winner (-1) the test stops before the draw. Callers rely on it to guard winner(), which
// looks up the name without a check of its own.
bool talks_of_winner() { return dns::partywiner != -1 && chance(0.1f); }
std::string winner() { return dns::rename(dns::partywiner); }

std::string entertainers_line(const person& p) {
  if (p.job() == Post::Singer) return line(p.sex == Sex::Female ? 309 : 312);
  // Any post other than singer or dancer gets 310, so callers test is_entertainer first.
  return line(p.job() == Post::Dancer ? 308 : 310);
}

std::string common_line(const person& p) {
  // Youth comes before post: a young entertainer talks like a child, not like a performer.
  if (is_young(p)) return one_of(young_at_any_feast, p);
  return is_entertainer(p) ? entertainers_line(p) : in_manner(any_feast, p);
}

// ---- By kind of party

std::string at_funeral(const person& p) {
  if (is_young(p)) return in_voice({2, Silence, 2, 4}, p);
  if (is_monk(p)) return line(5);
  if (is_in_love_with(p, principal())) {
    const int number = random_pick(Lines{469, 470, 471, Silence});
    return (number == 470 ? dns::ta(principal()) : "") + line(number);
  }
  // The guest must be both attached to the ruler and among the relatives of the dead person.
  // Guests who love the dead person have already been answered above.
  if ((love_for_ruler(p) >= InLove || is_rulers_partner(p)) && dns::getfami1(principal(), true, true).contains(p.id)) {
    return line(123);
  }
  return chance(0.3f) ? any_of({6, 40, 41, 42, 84, 85, 389}) : line(Silence);
}

std::string at_polo(const person& p) {
  if (is_young(p)) return line(voiced(54, p));
  // The winner is answered before talks_of_winner is asked, which keeps winners from praising
  // themselves by name in the third person. The sermon and the poetry gathering keep the same
  // order.
  if (p.id == dns::partywiner) return line(p.hastag(Tag::Forbidding) ? 184 : voiced(185, p));
  if (talks_of_winner()) return chance(0.5f) ? winner() + line(189) : line(190) + winner() + af("fullstop");
  return in_manner(polo, p);
}

std::string at_sermon(const person& p) {
  if (is_young(p)) return line(voiced(59, p));
  if (is_monk(p)) return line(63);
  if (p.id == dns::partywiner) {
    return line(p.hastag(Tag::Affable) ? 259 : p.hastag(Tag::Forbidding) ? 258 : voiced(260, p));
  }
  if (talks_of_winner()) return chance(0.5f) ? around(264, winner()) : winner() + line(265);
  return in_manner(sermon, p);
}

std::string at_poetry(const person& p) {
  if (p.id == dns::partywiner) {
    return line(p.hastag(Tag::Affable) ? 227 : p.hastag(Tag::Forbidding) ? 228 : voiced(229, p));
  }
  return talks_of_winner() ? winner() + any_of({233, 234}) : in_manner(poetry, p);
}

std::string at_wedding(const person& p) {
  const int a = principal(0);
  const int b = principal(1);
  if (p.id == a || p.id == b) return line(p.getlove(p.id == a ? b : a) < 30 && !p.hastag(Tag::Fickle) ? Silence : 284);
  if (is_in_love_with(p, a) || is_in_love_with(p, b)) {
    const int number = random_pick(Lines{Silence, 472, 473, 474, 475});
    return line(number) + (number == 472 ? dns::ta(is_in_love_with(p, a) ? b : a) + line(Silence) : "");
  }
  if (is_entertainer(p)) return entertainers_line(p);
  return chance(0.2f) ? in_manner(wedding, p) : common_line(p);
}

/// A feast for one person, who says `own_line`; now and then a guest pays one of the `compliments`.
std::string at_feast_of_honour(const person& p, int own_line, const Lines& compliments) {
  const int kind = dns::partycontent[0];
  if (p.id == principal()) return line(own_line);
  if (kind == Party::Birthday && is_monk(p)) return line(63);
  if (is_entertainer(p)) return entertainers_line(p);
  // Four times in five the guest makes ordinary feast talk. A forbidding guest at a first birthday
  // does so every time, and the compliments are left to the others.
  if (!chance(0.2f) || (kind == Party::FirstBirthday && p.hastag(Tag::Forbidding))) return common_line(p);
  return one_of(compliments, p);
}

std::string about_the_party(const person& p) {
  const int kind = dns::partycontent[0];
  // Once a person the party is held for is gone, every guest who gets this far falls silent,
  // whatever the kind of party.
  if (!parties::Gathering().principals_live()) return line(Silence);
  if (kind == Party::SummerHunt) return is_young(p) ? in_voice({7, 9, 133, 8}, p) : in_manner(hunt, p);
  if (kind == Party::YearEndFeast) return is_young(p) ? one_of(young_at_year_end, p) : in_manner(year_end, p);
  if (kind == Party::FlowerFeast) return in_manner(flowers, p);
  if (kind == Party::PoloMatch) return at_polo(p);
  if (kind == Party::Sermon) return at_sermon(p);
  if (kind == Party::PoetryGathering) return at_poetry(p);
  // The position of this test matters: the hunt, the year-end feast, the flower feast, polo, the
  // sermon and poetry have returned by now, so this person has special lines at the remaining
  // kinds alone. It also precedes the wedding and the feasts of honour, and so wins over their
  // lines.
  if (p.id == dns::partycontent[1]) return in_voice({313, 315, 311, 314}, p);
  if (kind == Party::Wedding) return at_wedding(p);
  if (kind == Party::Birthday) return at_feast_of_honour(p, 295, {296, 297, 298, 299});
  if (kind == Party::VictoryFeast) return at_feast_of_honour(p, 300, {299, 301, 302, 303});
  if (kind == Party::FirstBirthday) return at_feast_of_honour(p, 304, {305, 306, 307});
  return common_line(p);
}

// ---- By who the guest is

/// A friend who has slipped away for the coming incident, and whom this guest misses just now; or -1.
int missed_friend(const person& p) {
  if (!between(dns::partyevent, PartyIncident::Compromised, PartyIncident::Suitor)) return -1;
  for (const int id : dns::partype) {
    // The first listed person the guest is loyal to decides the matter. If the one-in-ten draw
    // fails, the search ends with -1 and later names are not tried.
    if (id != -1 && p.getloyalty(id) >= 1) return chance(0.1f) ? id : -1;
  }
  return -1;
}

std::string foreigners_line(const person& p) {
  const int number =
      random_pick(p.hastag(Tag::Forbidding) ? Lines{45, 49, 51, 130, 131, 132} : Lines{45, 46, 47, 48, 49, 50, 51, 52});
  const std::string dynasty = dns::helps.get("dname");
  if (number == 45 || number == 46) return around(number, dynasty);
  return (number == 47 ? dynasty : "") + line(number);
}

std::string greeting(const person& p) {
  if (dns::localminister.contains(p.job())) return line(398);
  return p.cha == Character::Spirited ? any_of({84, 10, 85, 95, 389}) : any_of({84, 10, 85, 389});
}

std::string loyal_guests_line(const person& p) {
  // A monk's love for the ruler counts as none, which keeps him from the love-struck lines and
  // from the intimate ones, whose lowest threshold is 30.
  const int love = is_monk(p) ? 0 : love_for_ruler(p);
  if ((love >= InLove && p.hasflag(Flag::SpentNightWithRuler)) || (love >= 30 && is_rulers_partner(p))) {
    return dns::partycontent[0] == Party::YearEndFeast && chance(0.5f) ? any_of({396, 397}) : in_manner(intimate, p);
  }
  // The tests run from the closest tie to the loosest. Guests who love the ruler but failed the
  // test above, having neither spent a night nor been a partner, end here and do not reach the
  // lines for kin.
  if (love >= InLove) return in_voice({15, 16, 17, 14}, p);
  if (p.pjob() >= Rank::NorthKing && chance(0.5f)) return foreigners_line(p);
  if (is_rulers_child(p)) {
    if (!chance(0.3f)) return about_the_party(p);
    return is_young(p) ? any_of({64, 65, 66, 510}) : any_of({64, 67, 68, 69});
  }
  if (p.isgson()) return is_young(p) ? any_of({516, 517, 518}) : any_of({522, 524, 525});
  if (p.isggson()) return is_young(p) ? any_of({523, 526, 527, 528}) : any_of({523, 526, 527});
  return chance(0.1f) ? greeting(p) : about_the_party(p);
}

}  // namespace

std::string root::repartytalk(person& p0) {
  if (p0.hastag(Tag::Mute)) return line(1107);
  if (is_infant(p0)) return any_of(babble);
  const bool disloyal = loyalty_to_ruler(p0) < 0;
  // Disloyal descendants are silenced before anything else can be said. Other disloyal guests may
  // still mention a missing friend or their illness and fall silent afterwards.
  if (disloyal && (is_rulers_child(p0) || p0.isgson() || p0.isggson())) return line(Silence);
  if (const int missed = missed_friend(p0); missed != -1) {
    return chance(0.5f) ? line(0) + dns::rename(missed) + af("fullstop") : dns::rename(missed) + line(1);
  }
  // Seven times in ten an ill guest passes this test and talks like anybody else.
  if (p0.hastag(Tag::Ill) && chance(0.3f)) return any_of({489, 490, 491});
  if (disloyal) return line(Silence);
  return dns::partycontent[0] == Party::Funeral ? at_funeral(p0) : loyal_guests_line(p0);
}
