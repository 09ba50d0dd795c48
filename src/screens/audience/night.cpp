/*
 * Decides whether a person stays the night and applies what follows. ask_to_stay runs the steps in
 * a fixed order: refusal_of, then the ruler's vigour, then consent for the words and the gain in
 * love, then spend_night for flags, history, jealousy and a possible conception. A refusal thus
 * comes before any cost or change. consent has to precede spend_night, because its lines depend on
 * whether SpentNightWithRuler was set before this night.
 */
#include "screens/audience/night.h"

#include "core/numbers.h"
#include "core/random.h"
#include "person/kinship.h"
#include "person/life/breakup.h"
#include "person/records.h"
#include "person/royal_family.h"
#include "screens/audience/lines.h"
#include "shell/tutorial.h"
#include "state/codes/flag.h"
#include "state/codes/history.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/dictionary.h"
#include "state/store.h"

namespace audience {

namespace {

/// The line of a refusal, or -1 when the person will stay.
int refusal_of(const person& p, const Setting& setting) {
  const bool alone = setting.is_private(p);
  if (setting.is_family_funeral_of(p)) return 2484;
  // An overbearing person is judged apart: he needs love for her or a partnership, and then
  // privacy; loyalty does not count.
  if (p.bahu()) {
    if (!is_in_love_with_ruler(p) && !is_rulers_partner(p)) return in_character(p, 2251, Gesture::Appraise);
    return alone ? -1 : in_character(p, 2247, Gesture::Decline);
  }
  // Someone with a relative on trial, asked in private, or with a rank below None stays even if
  // his loyalty is negative.
  if ((alone && p.checkfamionls(true) != -1) || p.pjob() < Rank::None) return -1;
  if (loyalty_to_ruler(p) < 0 && !is_rulers_partner(p)) return in_character(p, 2088, Gesture::Scorn);
  return alone ? -1 : in_character(p, 2096, Gesture::Decline);
}

// ---- Consent

/// -1 for one who is no foreigner.
int foreigners_line(const person& p, int far_landers_row) {
  if (between(p.pjob(), Rank::NorthKing, Rank::SouthKing - 1)) return in_character(p, 2112);
  if (between(p.pjob(), Rank::SouthKing, Rank::SouthKing + 9)) return in_character(p, 2116);
  return p.pjob() >= Rank::FarLander ? in_character(p, far_landers_row) : -1;
}

int first_night_line(const person& p) {
  if (is_mute(p)) return Gesture::Blush;
  if (p.job() == Post::Monk) return 2165;
  // The companion number, 0 to 3, is the offset, giving 2287 to 2290.
  if (companion_number(p) != -1) return 2287 + companion_number(p);
  const int foreign = foreigners_line(p, 2303);
  return foreign != -1 ? foreign : in_character(p, 2104);
}

int later_night_line(const person& p) {
  if (is_mute(p)) return Gesture::Smile;
  if (is_rulers_partner(p)) return in_character(p, 2108);
  if (const int foreign = foreigners_line(p, 2299); foreign != -1) return foreign;
  if (companion_number(p) != -1) return 2283 + companion_number(p);
  if (p.jobl() >= 1) return in_character(p, p.has_high_grade() ? 2120 : 2124);
  if (p.job() == Post::Monk) return 2166;
  return in_character(p, between(p.job(), Post::Dancer, Post::Musician) ? 2167 : 2128);
}

int willing_line(const person& p, const Setting& setting) {
  if (love_for_ruler(p) < 30 && is_rulers_partner(p)) return in_character(p, 2100, Gesture::Silence);
  if (setting.is_wedding_of(p)) return in_character(p, 2171, Gesture::Blush);
  return p.hasflag(Flag::SpentNightWithRuler) ? later_night_line(p) : first_night_line(p);
}

int loyalty_won(const person& p) {
  // The tutorial's night must win over the consort's kin on the council.
  const std::string step_flag = key("tutor", tutorial::step::NightWinsKin);
  // Marks the step as done, so the 10 points are granted once and later nights earn the usual
  // gain.
  if (dns::flags["ontutor"] && !dns::flags[step_flag]) {
    dns::flags[step_flag] = true;
    return 10;
  }
  return is_rulers_partner(p) ? random_through(0, 4) : 2;
}

struct Consent {
  std::string words;
  int love_gain;
};

Consent for_kins_sake(person& p, int kinship) {
  p.pfami = p.checkfamionlsid(true);
  record_yielding_for_kin(p, kinship);
  constexpr int names_the_relative = 2087;
  // Row 2084 ends at 2087, the one line of the four that is built around the name of the relation.
  const int line = in_character(p, 2084, Gesture::Silence);
  return {line == names_the_relative ? talk::around(line, af("srela", kinship)) : talk::line(line),
          random_through(1, 9)};
}

Consent consent(person& p, const Setting& setting) {
  if (p.bahu()) {
    const Consent haughty{talk::line(in_character(p, 2243, Gesture::Appraise)), random_through(1, 9)};
    p.addlo(dns::kingid(), 1);
    return haughty;
  }
  // No loyalty is gained on this path or the next; addlo is reached just by the overbearing and
  // the willing.
  if (const int kinship = p.checkfamionls(true); kinship != -1 && setting.is_private(p)) {
    return for_kins_sake(p, kinship);
  }
  if (p.pjob() < Rank::None) return {talk::line(in_character(p, 2332, Gesture::Silence)), random_through(0, 2)};
  const int line = willing_line(p, setting);
  p.addlo(dns::kingid(), loyalty_won(p));
  return {talk::line(line), random_through(1, 9)};
}

// ---- What comes of it

void vex_consorts(const person& favoured) {
  for (const int id : dns::getallwife()) {
    person& consort = who(id);
    if (!is_in_love_with_ruler(consort)) continue;
    consort.blacknum += random_through(0, 2);
    consort.addlo(favoured.id, -random_through(1, 2));
  }
}

void vex_rivals(const person& favoured) {
  // Walks a copy of the map, so a change to the ruler's feelings inside the loop cannot invalidate
  // the iteration.
  for (const auto& [id, love] : IdMap(ruler().relove)) {
    if (love < InLove || !dns::checklive(id) || id == favoured.id) continue;
    person& rival = who(id);
    // Jealousy stays within one side: ishougong must be the same for both, and then one in ten
    // takes offence.
    if (rival.ishougong() != favoured.ishougong() || !is_adult(rival) || !chance(0.1f)) continue;
    rival.blacknum += random_through(0, 4);
    rival.addhistory(History::JealousOfNight, titled(favoured), titled(rival));
  }
}

void maybe_conceive(person& p) {
  // Both rolls must succeed: with a pregran of 0.5 the chance is 0.1 times 0.5, or 5 percent. A
  // failed first roll skips the rest.
  if (!chance(0.1f) || p.checkpreg(true) || !chance(p.pregran(ruler()))) return;
  p.addflag(Flag::Pregnancy0);
  // For a partner the pregnancy flag is enough; only others are marked as out of wedlock and get
  // the ruler in par0.
  if (is_rulers_partner(p)) return;
  p.addflag(Flag::ConceivedOutOfWedlock);
  p.par0 = dns::kingid();
}

void spend_night(person& p, int love_gain) {
  p.addflag(Flag::SpentNightWithRuler);
  ++p.sexnum;
  record_titled(History::SpentNightWithRuler, p, dns::kingid());
  ruler().addhistory(History::RulerSpentNight, titled(p));
  dns::checkflag9(p);
  p.addlove(dns::kingid(), love_gain);
  if (is_rulers_partner(p)) vex_consorts(p);
  vex_rivals(p);
  maybe_conceive(p);
}

}  // namespace

Reply ask_to_stay(person& p, const Setting& setting) {
  if (!both_adult(p, dns::kingid())) return {};
  if (const int refusal = refusal_of(p, setting); refusal != -1) return {Reply::Refused, talk::line(refusal)};
  // Has to come before consent, which already writes loyalty and history; without enough vigour
  // nothing may change.
  if (!spend_vigour(setting.cost_of_night())) return {Reply::NoVigour};
  const auto [words, love_gain] = consent(p, setting);
  spend_night(p, love_gain);
  return {Reply::Accepted, words};
}

int morning_line(const person& p) { return in_character(p, one_of({429, 461, 465}), Gesture::Blush); }

}  // namespace audience
