// What the ruler reads about a proposal before she decides on it.

#include "realm/costs.h"
#include "realm/kingdoms.h"
#include "realm/war.h"
#include "state/codes/proposal.h"
#include "state/dictionary.h"
#include "state/language.h"
#include "state/proposal.h"
#include "state/titles.h"

namespace {

/// A short amount drops the odd thousands, and would make the price look lower than it is.
std::string price(int taels) { return taels % 10'000 == 0 ? language().amount(taels) : language().headcount(taels); }

/// The facts that a description quotes.
struct Facts {
  // Held by reference, so the record must outlive the facts; describe uses them within one call.
  const Record& content;

  // With price, 20,000 is written in the short form, while 25,500 leaves a remainder of 5,500 and
  // is written out in full.
  std::string once() const { return price(dns::getpromoney(content)); }
  std::string yearly() const { return price(dns::getpromoneyyear(content)); }
  std::string months() const { return key(months_of_work(content[0])); }
  // The second number of the record is a province, a kingdom, an army or a person, depending on
  // the kind. Nothing checks this here, so each case in describe must ask for the facts that fit
  // its kind.
  std::string province() const { return af("province", content[1]); }
  std::string kingdom() const { return af("kingdom", content[1]); }
  std::string rival() const { return af("kingdom", other_kingdom(content[1])); }
  std::string market() const { return af("province", market_of_kingdom(content[1])); }
  std::string throne() const { return af("pjob", rank_in_kingdom(content[1], Rank::NorthKing)); }
  std::string army() const { return af("army", content[1]) + af("army"); }
  std::string strength() const { return language().headcount(dns::getarmypowadd(content[1], content[2])); }
  std::string pay() const { return price(dns::getarmycostadd(content[2])); }
  // The position is 1 for an heir or a first consort, and 2 for a pretender, whose record has the
  // kingdom at 1.
  std::string name(int position) const { return dns::rename(content[position]); }

  /// The kind's fragments "prod" + kind + 0, 1, ..., each followed by a fact.
  template <class... Texts>
  std::string after_fragments(const Texts&... facts) const {
    // The fold runs from left to right, which keeps the counter in step with the facts. Two facts
    // A and B give fragment 0, A, fragment 1, B.
    std::string text;
    int fragment = 0;
    ((text += af("prod", content[0], fragment++) + facts), ...);
    return text;
  }
  /// The same with one more fragment at the end.
  template <class... Texts>
  std::string between_fragments(const Texts&... facts) const {
    // The empty text stands in as one more fact and so draws the closing fragment. With no facts
    // at all the result is fragment 0 alone, which is what follows the name of an heir or first
    // consort.
    return after_fragments(facts..., "");
  }
};

// The order of the facts is fixed by the wording of the fragments: swapping two arguments still
// compiles but puts them in the wrong places. A fact added or removed needs a matching change in
// the "prod" texts.
std::string describe(const Facts& f) {
  switch (f.content[0]) {
    case Proposal::FoundExam:
    // The sentence ends on a sum, so the shared word for the unit closes it in place of a last
    // fragment of its own.
    case Proposal::WidenExam: return f.after_fragments(f.yearly()) + af("prodtaels");
    case Proposal::NameHeir:
    case Proposal::NameFirstConsort: return f.name(1) + f.between_fragments();
    case Proposal::RaiseTroops: return f.army() + f.after_fragments(f.strength(), f.once(), f.pay()) + af("prodtaels");
    case Proposal::DisbandTroops: return f.army() + f.after_fragments(f.strength(), f.pay()) + af("prodtaels");
    case Proposal::BuildRulersHall:
    case Proposal::BuildConsortsHall:
    case Proposal::MountainRite:
    case Proposal::CompileCanon: return f.between_fragments(f.once(), f.months());
    case Proposal::DroughtRelief:
    case Proposal::RepairDikes:
    case Proposal::QuellUnrest: return f.between_fragments(f.once(), f.province());
    case Proposal::DigCanals: return f.between_fragments(f.once(), f.yearly(), f.months(), f.province());
    case Proposal::DeclareWar:
    case Proposal::PeaceOffer: return f.between_fragments(f.kingdom());
    // Five facts lie between six fragments, numbered 0 to 5.
    case Proposal::TradeMission: return f.between_fragments(f.months(), f.once(), f.kingdom(), f.market(), f.rival());
    case Proposal::PeaceMission:
    case Proposal::GoodwillMission: return f.between_fragments(f.months(), f.once(), f.kingdom());
    case Proposal::AllianceMission: return f.between_fragments(f.months(), f.once(), f.kingdom(), f.rival());
    case Proposal::BackPretender:
      // The pretender's name is passed twice because the text uses it at two places.
      return f.between_fragments(f.months(), f.once(), f.name(2), f.throne(), f.name(2), f.kingdom());
    case Proposal::FoundInfirmary: return f.between_fragments(f.once(), f.yearly(), f.months());
    case Proposal::TradeOffer: return f.between_fragments(f.kingdom(), f.market(), f.rival());
    case Proposal::AllianceOffer: return f.between_fragments(f.kingdom(), f.rival());
    case Proposal::Voyage: return f.between_fragments(f.once());
    // An unknown kind is described by an empty text, not treated as an error.
    default: return "";
  }
}

}  // namespace

// The marker for a proposal that never lapses is tested first, or it would be printed as a number
// of months.
std::string dns::getprotime(int time) { return time == pro::never_lapses ? af("pblank1") : key(time, af("gov4")); }

std::string dns::getprocontent(const Record& content) { return plain_text(describe({content})); }
