/*
 * Gathers the people a page of the chooser shows. For a mentor, companions or spouse, the page
 * picks a broad group and a second pass of `living_who` keeps those who suit the child;
 * `candidates_for` then takes out repeats and the ruler's own line. Holders of posts take a
 * shorter way, with one pass over the living.
 */
#include "court/offices/candidates.h"

#include <algorithm>
#include <cstdlib>

#include "core/numbers.h"
#include "person/family.h"
#include "person/person.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/departments.h"
#include "state/store.h"

namespace {

// Keeps the order of `among`, so a group that was sorted before the second pass stays sorted after
// it.
template <class Test>
IdList living_who(Test test, const IdList& among = dns::liveperson) {
  IdList found;
  for (const int id : among) {
    if (dns::checklive(id) && test(who(id))) found.push_back(id);
  }
  return found;
}

bool is_high_official(const person& p) { return p.has_high_grade(); }
bool is_academician(const person& p) { return p.job() == Post::Academician; }
bool is_starred(const person& p) { return p.onstar(); }
bool is_subject_in_good_standing(const person& p) { return !p.isfori() && !p.isrebel() && p.pjob() >= 0; }

IdList high_officials_by_prestige() {
  // Starts from `dns::persons` instead of the default `dns::liveperson`; `dns::checklive` still
  // sifts them.
  IdList officials = living_who(is_high_official, dns::persons.ids());
  std::ranges::stable_sort(officials, [](int a, int b) { return who(a).pre() > who(b).pre(); });
  return officials;
}

// Someone who is both an official and an official's child can come up twice, and the children
// aren't checked for being alive. The callers' second pass and the `IdSet` in `candidates_for` see
// to both.
IdList families_of_high_officials(bool with_officials) {
  IdList found;
  for (const int id : living_who(is_high_official)) {
    if (with_officials) found.push_back(id);
    found.append(dns::getchild(id));
  }
  return found;
}

/// The descendants of the inner palace and of the princes, and the holders of some ranks of the clan.
IdList imperial_kin(const List<int>& ranks) {
  IdList found;
  for (const int id : dns::liveperson) {
    const person& p = who(id);
    if ((p.ishougong() || p.pjob() == Rank::Prince) && dns::checklive(id)) {
      found.append(dns::getchild(id));
    } else if (ranks.contains(p.pjob())) {
      found.push_back(id);
    }
  }
  return found;
}

IdList mentors(int page, const person& pupil) {
  const auto is_favourite = [](const person& p) { return p.onstar() && is_subject_in_good_standing(p); };
  const IdList gathered = page == 0   ? high_officials_by_prestige()
                          : page == 1 ? living_who(is_academician)
                                      : living_who(is_favourite);
  return living_who([&](const person& p) { return p.age() > pupil.age(); }, gathered);
}

IdList companions(int page, const person& child) {
  const IdList gathered = page == 0   ? families_of_high_officials(false)
                          : page == 1 ? imperial_kin({Rank::Clansman})
                                      : living_who(is_starred);
  // Starts with the child, then adds the `fr0` and `fr1` of the living among the ruler's `cds`, so
  // that nobody already named there is offered again.
  IdSet taken{child.id};
  for (const int id : ruler().cds) {
    if (dns::checklive(id)) taken.insert_all(IdList{who(id).fr0, who(id).fr1});
  }
  const auto suits = [&](const person& p) {
    // Within three years of the child, but at least five years old: a child of 7 is offered ages 5
    // to 10, not 4.
    return !taken.contains(p.id) && p.pos == Place::Capital && std::abs(p.age() - child.age()) <= 3 && p.age() > 4;
  };
  return living_who(suits, gathered);
}

IdList spouses(int page, const person& child) {
  const IdList gathered = page == 0   ? families_of_high_officials(true)
                          : page == 1 ? imperial_kin({Rank::Clansman, Rank::PrincesHeir, Rank::Prince})
                                      : living_who(is_starred);
  const person& mother = ruler();
  const auto suits = [&](const person& p) {
    if (p.id == mother.id || !is_subject_in_good_standing(p) || p.ismarried(false)) return false;
    // Shuts out those whose `par` is the ruler or one of the ruler's `cds`, and those in `cds0`.
    if (p.par == mother.id || mother.cds.contains(p.par) || mother.cds0.contains(p.id)) return false;
    return both_adult(p, child) && p.checkcanlovewithage(child.id, true, 10);
  };
  return living_who(suits, gathered);
}

IdList office_seekers(int page) {
  return living_who([page](const person& p) {
    // One test for each of the four pages that `candidate_pages` gives for a holder; a page
    // outside 0 to 3 would read past the array.
    const bool on_page[] = {p.has_high_grade() && p.isgen == 0, p.isgen == 1, is_academician(p), p.onstar()};
    return on_page[page] && dns::cansetjob(p.id);
  });
}

}  // namespace

IdList candidates_for(int mode, int page, int child) {
  if (mode == Choice::Holder) return office_seekers(page);
  // Every mode but the two named here, not just `Choice::Spouse`, ends at `spouses`.
  const auto gather = mode == Choice::Mentor ? mentors : mode == Choice::Companions ? companions : spouses;
  IdList found = IdSet(gather(page, who(child))).keys();
  const IdSet rulers_line(dns::getchild(dns::kingid()));
  found.remove_if([&](int id) { return rulers_line.contains(id); });
  return found;
}

bool may_take_post(int id) { return dns::checklive(id) && dns::cansetjob(id); }
