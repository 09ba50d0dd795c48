/*
 * Keeps a person's flags and tags and writes their history. Tags carry side effects, on standing
 * through `addpre` and on gossip and events, which `addtag` and `removetag` apply only when the
 * set really changes. Flag changes call `presence_changed` instead. History entries are dated here
 * and copied into three lists.
 */
#include <memory>
#include <span>

#include "core/numbers.h"
#include "person/person.h"
#include "state/codes/event.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/post.h"
#include "state/codes/tag.h"
#include "state/store.h"
#include "state/tables.h"

namespace {

bool is_disfigurement(int tag) { return is_one_of(tag, Tag::Blind, Tag::Lame, Tag::Maimed, Tag::Mute); }

void report_illness(person& p) {
  // With "ocex1" set, the ruler's illness goes into her history alone, with no gossip or event.
  if (p.id == dns::kingid() && dns::flags["ocex1"]) {
    p.addhistory(History::RulerFellIll);
    return;
  }
  dns::addgossip(Gossip::FellIll, p.id);
  if (dns::minister.contains(p.job()) || dns::hougongzongshipjob.contains(p.pjob()) || p.job() == Post::Dowager) {
    dns::addevent(Event::NotableFellIll, p.id);
  }
}

}  // namespace

void person::addflag(int flag) {
  flags.insert(flag);
  oc = true;
  presence_changed();
}

// Every month begins by removing a flag that is seldom there: presence is read again only when a flag went.
void person::removeflag(int flag) {
  oc = true;
  if (flags.erase(flag)) presence_changed();
}

void person::setflags(const IdSet& values) {
  flags = values;
  oc = true;
  presence_changed();
}

void person::addtag(int tag) {
  oc = true;
  // A tag already there stops here, so its penalty isn't taken twice.
  if (!tags.insert(tag)) return;
  if (is_disfigurement(tag)) {
    addpre(-20);
  } else if (tag == Tag::Ill) {
    report_illness(*this);
  } else if (tag == Tag::Unacknowledged) {
    addpre(-40);
  }
}

void person::removetag(int tag) {
  if (!tags.erase(tag)) return;
  oc = true;
  if (is_disfigurement(tag)) {
    addpre(20);
  } else if (tag == Tag::Ill) {
    dns::addgossip(Gossip::Recovered, id);
    illtimer = 0;
  } else if (tag == Tag::Unacknowledged) {
    // Of the 40 taken by `addtag` 10 come back, which leaves the person 30 down.
    addpre(10);  // most of the stain stays
  }
}

void person::removetag21() {
  removetag(Tag::Fostered);
  blacknum += 30;
  // The parents' lists must be cleared while `fa` and `mo` still name them.
  if (fa != -1) who(fa).cds.erase(id);
  if (mo != -1) who(mo).cds.erase(id);
  fa = -1;
  mo = -1;
}

bool person::isdefo() const {
  for (const int tag : tags) {
    if (is_disfigurement(tag)) return true;
  }
  return false;
}

std::array<int, 2> person::history_date() {
  // The same places of the date each time: a month writes thousands of entries.
  thread_local int year_slot = -1;
  // Each thread remembers its own slots, so threads don't share them.
  thread_local int month_slot = -1;
  const int year = dns::ints.get_from("year", year_slot);
  const int month = dns::ints.get_from("month", month_slot);
  // A year of 0 is written as 1.
  return {year == 0 ? 1 : year, month};
}

void person::addhistory(std::array<int, 2> date, std::span<const int> entry) {
  // Every entry starts with the person's id, the year and the month, so entries in the shared
  // lists can be told apart.
  const int dated[] = {id, date[0], date[1]};
  history.push_back(dated, entry);
  dns::allhistory.push_back(std::span(dated), entry);
  dns::saveinfohistory.push_back(std::span(dated), entry);
}

void person::addhistory(std::span<const int> entry) { addhistory(history_date(), entry); }
