// Those who love the ruler send her gifts, ask to see her, and plead with her for the accused.

#include <algorithm>

#include "core/guard.h"
#include "core/numbers.h"
#include "core/random.h"
#include "court/petitions/cases.h"
#include "court/petitions/filing.h"
#include "person/family.h"
#include "person/kinship.h"
#include "person/records.h"
#include "state/codes/character.h"
#include "state/codes/flag.h"
#include "state/codes/history.h"
#include "state/codes/petition.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/report.h"
#include "state/codes/request.h"
#include "state/realm.h"
#include "state/store.h"
#include "turn/month_rules.h"

namespace {

// Both sets are fetched once, when the object is made, and serve every admirer of the month. An
// accusation that arises during the walk does not show in them.
struct Accused {
  IdSet all = dns::getallbesu();
  IdSet gravely = dns::getallbesul();
};

List<int> tokens_in_character(int character) {
  using namespace Report;
  // Each list includes Recommendation, which sends no gift but starts a search for a friend to
  // recommend.
  switch (character) {
    case Character::Aloof: return {Poem, LocalDelicacy, Painting, Melody, Recommendation};
    case Character::Spirited: return {Game, Curio, Sweets, Flowers, Recommendation};
    case Character::Gentle: return {Soup, Poem, Painting, Sweets, Melody, Recommendation};
    default: return {Soup, Painting, Sweets, Melody, Flowers, Recommendation};
  }
}

bool is_overlooked_talent(const person& candidate, const person& p) {
  // The candidate's two skills together must exceed the recommender's; an equal sum is not enough.
  return candidate.skill0() + candidate.skill1() > p.skill0() + p.skill1() && !candidate.has_high_grade() &&
         is_one_of(candidate.pjob(), Rank::None, Rank::Clansman, Rank::ClansmansSpouse, Rank::NorthHostage,
                   Rank::NorthNoble, Rank::SouthHostage, Rank::SouthNoble, Rank::FarLander);
}

void recommend_friend(const person& p) {
  for (const auto& [id, goodwill] : p.loyalty) {
    if (goodwill < 30 || id == dns::kingid() || !dns::checklive(id)) continue;
    // The draw comes last, so only a suitable friend uses one up. Each has one chance in ten, and
    // the first to succeed ends the search, so at most one report is filed and often none.
    if (!is_overlooked_talent(who(id), p) || !chance(0.1f)) continue;
    dns::addapply(Petition::Report, {Report::Recommendation, p.id, id});
    return;
  }
}

void send_token(const person& p) {
  int kind = random_pick(tokens_in_character(p.cha));
  // A delicacy is recorded with the sender's place, and one from the capital would not be local,
  // so it becomes a painting.
  if (kind == Report::LocalDelicacy && p.pos == Place::Capital) kind = Report::Painting;
  if (kind == Report::Recommendation) {
    recommend_friend(p);
  } else if (kind == Report::LocalDelicacy) {
    dns::addapply(Petition::Report, {kind, p.id, p.pos});
  } else {
    dns::addapply(Petition::Report, {kind, p.id});
  }
}

void ask_for_visit(const person& p) { dns::addapply(Petition::Request, {Request::Visit, p.id}); }

void ask_to_become_consort(const person& p) {
  if (p.ismarried(false) || p.bahu() || p.isjian() || p.job() == Post::Monk || p.pjob() < 0 || p.isfori(false)) return;
  dns::addapply(Petition::Request, {Request::BecomeConsort, p.id});
}

/// False for the aloof, who are too proud to beg.
bool plead_for(person& p, int accused) {
  if (p.cha == Character::Aloof) return false;
  // The person to plead for is kept on the pleader, and what gets filed is an ordinary request for
  // a visit.
  p.pleadid = accused;
  p.oc = true;
  ask_for_visit(p);
  return true;
}

bool plead_for_family(person& p, const Accused& accused) {
  // Settled before the search, so a plea begun further down cannot be refused.
  if (p.cha == Character::Aloof) return false;
  if (const int close_kin = p.checkfamionlsid(false); close_kin != -1) return plead_for(p, close_kin);
  // Saves working out the wider family when nobody is gravely accused.
  if (accused.gravely.empty()) return false;
  const IdSet family = dns::getfami3(p.id);
  for (const int id : accused.gravely) {
    if (family.contains(id)) return plead_for(p, id);
  }
  return false;
}

bool plead_for_beloved(person& p, const Accused& accused) {
  // Walks a copy, so the loop does not depend on the map staying unchanged while histories are
  // written.
  for (const auto& [id, love] : IdMap(p.love)) {
    if (love < InLove || !dns::checklive(id) || !both_adult(p, id)) continue;
    person& beloved = who(id);
    // Drawn before it is known whether a plea will follow, so every eligible beloved uses up this
    // draw. It decides only who is recorded as speaking first.
    const bool unasked = chance(0.8f);
    if (accused.all.contains(id) && chance(0.5f)) {
      if (unasked) {
        record_for_both(History::PromisedToPleadForBeloved, p, beloved);
      } else {
        record_for_both(History::AskedToPlead, beloved, p);
      }
      return plead_for(p, id);
    }
    // When the beloved is not accused, or the draw above failed, her own accused kin are tried.
    // The kinship goes into the history, and the relative's id into the plea.
    const int kinship = beloved.checkfamionls(false);
    if (kinship == -1 || !chance(0.5f)) continue;
    const int relative = beloved.checkfamionlsid(false);
    if (unasked) {
      record_for_both(History::PromisedToPleadForKin, p, beloved, kinship, relative);
    } else {
      record_for_both(History::AskedToPleadForKin, beloved, p, kinship, relative);
    }
    return plead_for(p, relative);
  }
  return false;
}

void plead_for_friend(person& p, const Accused& accused) {
  for (const auto& [id, goodwill] : IdMap(p.loyalty)) {
    // Friends need goodwill of 40 and move her far less often than a beloved: one chance in ten
    // instead of one in two.
    if (goodwill < 40 || !dns::checklive(id)) continue;
    person& asker = who(id);
    if (accused.all.contains(id) && chance(0.1f)) {
      record_for_both(History::AskedToPlead, asker, p);
      plead_for(p, id);
      return;
    }
    const int kinship = asker.checkfamionls(false);
    if (kinship == -1 || !chance(0.1f)) continue;
    const int relative = asker.checkfamionlsid(false);
    record_for_both(History::AskedToPleadForKin, asker, p, kinship, relative);
    plead_for(p, relative);
    return;
  }
}

void prepare_plea(person& p, const Accused& accused) {
  if (accused.all.contains(p.id)) {
    // An accused admirer pleads for herself. The aloof refuse to, and ask for a plain visit
    // instead, so one visit is requested either way.
    if (!plead_for(p, p.id)) ask_for_visit(p);
    return;
  }
  // Each search runs only if the one before brought no plea: family, then beloved, then friends.
  if (!plead_for_family(p, accused) && !plead_for_beloved(p, accused)) plead_for_friend(p, accused);
}

void seek_rulers_notice(person& p, const Accused& accused) {
  if (root::month() == ruler().birthm) {
    // The gift is four fifths of eff but at least 10: an eff of 100 gives 80, and one of 5 gives
    // 10.
    dns::addapply(Petition::Report, {Report::BirthdayGift, p.id, std::max(10, scaled(p.eff, 0.8f))});
    return;
  }
  if (!p.hasflag(Flag::SpentNightWithRuler)) return;
  // A single draw shares out the month: 10% token, 5% visit, 1% consort, 64% plea, 20% nothing.
  // Away from the capital, the shares for visit and plea come to nothing as well.
  const float mood = random_unit();
  const bool at_court = p.pos == Place::Capital;
  if (mood < 0.1f) {
    send_token(p);
  } else if (mood < 0.15f) {
    if (at_court) ask_for_visit(p);
  } else if (mood < 0.16f) {
    ask_to_become_consort(p);
  } else if (mood < 0.8f && at_court) {
    prepare_plea(p, accused);
  }
}

void keep_birthdays_and_court_ruler() {
  const Accused accused;
  // Only those born in this month keep a birthday, so the others are passed over here.
  const int month = root::month();
  for (const int id : IdList(dns::liveperson)) {
    if (person& p = who(id); p.birthm == month) p.birthday();
  }
  // Birthdays are kept even without a ruler; everything below needs one.
  if (dns::kingid() == -1) return;
  for (const auto& [id, love] : IdMap(ruler().relove)) {
    if (love < InLove || !dns::checklive(id) || !both_adult(id, ruler())) continue;
    if (who(id).getloyalty(dns::kingid()) >= 1) seek_rulers_notice(who(id), accused);
  }
}

}  // namespace

void turn::file_month_end_requests() {
  guard("month-end requests", keep_birthdays_and_court_ruler);
  // Runs second, so it also goes over the requests that were just filed.
  guard("moot petitions", dns::clearapplys);
}
