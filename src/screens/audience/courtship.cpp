/*
 * Plays out the ruler's advances to a person. court rules out minors, respond chooses a manner by
 * the person's situation and charges an action point where one is due, and the manner returns a
 * Reply with the love to be gained. Only then does court write the histories of both and add the
 * love, so the words reflect the feeling as it was before. A reply of NoVigour leaves no trace.
 */
#include "screens/audience/courtship.h"

#include "core/numbers.h"
#include "core/random.h"
#include "person/kinship.h"
#include "person/records.h"
#include "screens/audience/lines.h"
#include "state/codes/flag.h"
#include "state/codes/history.h"
#include "state/codes/party.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/dictionary.h"
#include "state/store.h"

namespace audience {

namespace {

struct Response {
  Reply reply;
  int love_gain = 0;
};

Response refuse(int line) { return {{Reply::Refused, talk::line(line)}}; }

// The gain is only drawn here, from 1 up to most_love; court adds it to the person's love.
Response accept(std::string words, int most_love) {
  return {{Reply::Accepted, std::move(words)}, random_through(1, most_love)};
}

Response accept(int line, int most_love) { return accept(talk::line(line), most_love); }

// Fickle is enough by itself. Others need islove for the ruler and, if married to somebody else,
// must be in love with her as well.
bool is_willing(const person& p) {
  if (p.hastag(Tag::Fickle)) return true;
  return p.islove(dns::kingid()) && (is_in_love_with_ruler(p) || !p.ismarried(false) || is_rulers_partner(p));
}

// Called for those already willing, so it only chooses the tone. The tests run from the particular
// to the general, and moving one changes who reaches those below it.
int willing_line(const person& p) {
  const auto spoken = [&p](int line, Gesture::Line if_mute) { return is_mute(p) ? if_mute : line; };
  const int love = love_for_ruler(p);
  const bool partner = is_rulers_partner(p);
  const bool intimate = p.hasflag(Flag::SpentNightWithRuler);
  const int companion = companion_number(p);

  // The two limits work separately. A partner with a love of 40 passes the first, but is still
  // caught by the second after a night with the ruler, since 40 is below 50.
  if ((love < 30 && partner) || (love < 50 && intimate)) return spoken(in_either_row(p, 2020, 2052), Gesture::Silence);
  if (between(p.pjob(), Rank::NorthKing, Rank::SouthKing - 1)) {
    return spoken(in_either_row(p, 2024, 2056), Gesture::Smile);
  }
  if (between(p.pjob(), Rank::SouthKing, Rank::SouthKing + 9)) {
    return spoken(in_either_row(p, 2028, 2060), Gesture::Smile);
  }
  if (p.pjob() >= Rank::FarLander) return spoken(in_pairs(p, 2291), Gesture::Smile);
  if (partner || intimate) {
    // Indexed by the companion's number, which must therefore be 0 to 3 or the -1 tested below.
    // The first pair is not consecutive, so the lines are listed and not reckoned as in the
    // branches that follow.
    const List<List<int>> own_lines{{2479, 2469}, {2470, 2471}, {2472, 2473}, {2474, 2475}};
    return spoken(companion == -1 ? in_either_row(p, 2012, 2044) : one_of(own_lines[companion]), Gesture::Smile);
  }
  if (love >= InLove) {
    // Each companion has two neighbouring lines: number 2 gives 2461 + 4 = 2465, or 2466.
    const int line = companion == -1 ? in_either_row(p, 2016, 2048) : 2461 + 2 * companion + random_below(2);
    return spoken(line, Gesture::Smile);
  }
  if (companion != -1) return 2275 + 2 * companion + random_below(2);
  if (p.has_high_grade()) return spoken(in_either_row(p, 2032, 2064), Gesture::Blush);
  if (p.jobl() >= 6) return spoken(in_either_row(p, 2036, 2068), Gesture::Decline);
  if (between(p.job(), Post::Dancer, Post::Musician)) return spoken(in_pairs(p, 2156), Gesture::Blush);
  if (p.job() == Post::Monk) return spoken(2164, Gesture::Silence);
  return spoken(in_either_row(p, 2040, 2072), Gesture::Blush);
}

Response willingly(person& p) {
  constexpr int names_the_dynasty = 2031;
  const int line = willing_line(p);
  // One line needs the dynasty's name set into it, so it is built with talk::around and the others
  // are taken as they are.
  return accept(line == names_the_dynasty ? talk::around(line, dns::helps.get("dname")) : talk::line(line),
                p.job() == Post::Monk ? 2 : 9);
}

// Love is tested before mere willingness, because the first can gain up to 9 and the second only
// up to 4. The action point is already spent by now, even if the answer is a refusal.
Response haughtily(person& p) {
  if (is_in_love_with_ruler(p)) return accept(in_character(p, 2316, Gesture::Smile), 9);
  if (is_willing(p)) return accept(in_character(p, 2324, Gesture::Smile), 4);
  return refuse(in_character(p, 2320, Gesture::Decline));
}

Response for_kins_sake(person& p) {
  const int kinship = p.checkfamionls(true);
  record_yielding_for_kin(p, kinship);
  if (is_mute(p)) return accept(Gesture::Silence, 4);
  const int line = in_pairs(p, 2076);
  // Even line numbers take the word for the kinship and odd ones stand alone: 2076 would be given
  // it, 2077 would not.
  return accept(line % 2 == 0 ? talk::around(line, af("srela", kinship)) : talk::line(line), 4);
}

Response from_disgrace(person& p) { return accept(in_character(p, 2328, Gesture::Silence), 2); }

Response at_own_wedding(person& p) {
  if (is_in_love_with_ruler(p)) return accept(in_character(p, 2148, Gesture::Blush), 9);
  // An advance at the person's own wedding does harm when there is no love: addlo takes off 6 to
  // 15.
  p.addlo(dns::kingid(), random_through(-15, -6), false, false);
  return refuse(in_character(p, 2144, Gesture::Decline));
}

Response respond(person& p, const Setting& setting) {
  // Pays before the manner is called, so without a point none of its effects happen, neither
  // records nor lost loyalty. Refusals returned directly by respond cost nothing.
  const auto for_a_point = [&p](Response (*manner)(person&)) {
    return spend_vigour(1) ? manner(p) : Response{{Reply::NoVigour}};
  };
  if (setting.is_family_funeral_of(p)) return refuse(2484);
  if (p.bahu()) return for_a_point(haughtily);
  if (p.checkfamionls(true) != -1) return for_a_point(for_kins_sake);
  // Disgrace and kin at stake are tested ahead of loyalty, and both manners accept, so even a
  // disloyal person yields in these cases.
  if (p.pjob() < Rank::None) return for_a_point(from_disgrace);
  if (loyalty_to_ruler(p) < 0) return refuse(in_character(p, 2004, Gesture::Scorn));
  if (setting.is_wedding_of(p)) return for_a_point(at_own_wedding);
  if (setting.is_party(Party::Funeral)) return refuse(in_character(p, 2152, Gesture::Decline));
  if (is_willing(p)) return for_a_point(willingly);
  return refuse(in_character(p, 2008, Gesture::Decline));
}

// Each meeting is written twice, once in the ruler's history and once in the person's. At a party
// the place is the first entry of dns::partycontent, elsewhere it is setting.place.
void record_advances(person& p, const Setting& setting, bool accepted) {
  const auto record = [&p](int hers, int his, int where) {
    ruler().addhistory(hers, titled(p), where);
    record_titled(his, p, dns::kingid(), where);
  };
  if (setting.onparty && accepted) {
    record(History::RulerCourtedAtParty, History::CourtedAtParty, dns::partycontent[0]);
  } else if (setting.onparty) {
    record(History::RulerRebuffedAtParty, History::RebuffedRulerAtParty, dns::partycontent[0]);
  } else if (accepted) {
    record(History::RulerCourted, History::Courted, setting.place);
  } else {
    record(History::RulerRebuffed, History::RebuffedRuler, setting.place);
  }
}

}  // namespace

Reply court(person& p, const Setting& setting) {
  if (!both_adult(p, dns::kingid())) return {};
  const auto [reply, love_gain] = respond(p, setting);
  // This return has to come before the record, which would otherwise enter the outcome as a
  // rebuff.
  if (reply.outcome == Reply::NoVigour) return reply;
  record_advances(p, setting, reply.outcome == Reply::Accepted);
  if (reply.outcome == Reply::Accepted) p.addlove(dns::kingid(), love_gain);
  return reply;
}

}  // namespace audience
