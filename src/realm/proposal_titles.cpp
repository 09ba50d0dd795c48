/*
 * Builds a proposal's title from numbered pieces of dictionary text, the kind deciding how many
 * pieces there are and which content entries fill the gaps. The plain string is flattened from the
 * segmented title, so a change of wording in getpro1 reaches both.
 */
#include "realm/proposal_titles.h"

#include "realm/proposals.h"
#include "state/dictionary.h"
#include "state/language.h"

std::string root::getpro(const Record& content) { return plain_text(getpro1(content)); }

Segments root::getpro1(const Record& content) {
  // A treaty has the same title whichever side asks for it.
  const int kind = is_offer(content[0]) ? content[0] - Proposal::TradeOffer + Proposal::TradeMission : content[0];
  // Looks up the folded kind, not content[0]: TradeOffer reads the words of TradeMission, and the
  // offer one above TradeOffer reads those of the mission one above TradeMission. The two runs of
  // codes must therefore keep the same order.
  const auto words = [kind](int piece) { return af("pro", kind, piece); };
  const auto target = [&content](const char* stem) { return af(stem, content[1]); };
  switch (kind) {
    case Proposal::NameHeir:
    case Proposal::NameFirstConsort: return {words(0), Name(content[1]), words(1)};
    case Proposal::RaiseTroops:
    case Proposal::DisbandTroops:
      return words(0) + target("army") + af("army") + words(1) + language().headcount(content[2]) + af("ren");
    case Proposal::BuildConsortsHall: return words(0) + target("pal");
    case Proposal::DroughtRelief: return words(0) + target("province");
    case Proposal::DigCanals:
    case Proposal::RepairDikes:
    case Proposal::QuellUnrest: return words(0) + target("province") + words(1);
    case Proposal::DeclareWar: return words(0) + target("kingdom");
    case Proposal::TradeMission:
    case Proposal::PeaceMission:
    case Proposal::AllianceMission:
    case Proposal::GoodwillMission: return words(0) + target("kingdom") + words(1);
    case Proposal::BackPretender: return {words(0), Name(content[2]), words(1) + target("kingdom")};
    default: return words(0);
  }
}
