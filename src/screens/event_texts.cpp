/*
 * Turns an event record into a sentence for the reader. wording chooses the dictionary phrases by
 * the kind in e[0] and fills their gaps from the later fields; event_text then has the sentence
 * closed. What e[1] onward means differs from kind to kind, so a case must read the fields in the
 * order in which its record was built. The helpers supply the recurring pieces, and people are
 * inserted as Name segments.
 */
#include "screens/event_texts.h"

#include "person/person.h"
#include "realm/kingdoms.h"
#include "state/codes/event.h"
#include "state/codes/petition.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/dictionary.h"
#include "state/language.h"
#include "state/posts.h"
#include "state/store.h"
#include "state/titles.h"
#include "texts/history.h"
#include "texts/petition_texts.h"

namespace {

const std::string& province(int number) { return af("province", number); }
const std::string& kingdom(int number) { return af("kingdom", number); }
// For army 1 this joins the entries "rebelsarticle", "rarmy1" and "rarmy".
std::string rebels(int army) { return af("rebelsarticle") + af("rarmy", army) + af("rarmy"); }
std::string dynasty() { return dns::helps.get("dname"); }
std::string money(int amount) { return language().amount(amount); }
// rank_in_kingdom converts the northern king's rank into the matching rank of the given kingdom.
const std::string& king_title(int kingdom) { return af("pjob", rank_in_kingdom(kingdom, Rank::NorthKing)); }

/// Commoners, and those whose only title is a relative's, are named without one.
Segments by_former_title(int title, int id) { return {dns::title_before_name(title, who(id).sex), Name(id)}; }
// Uses the title held when the text is built, so a later change of post changes the wording too.
Segments by_title(int id) { return by_former_title(who(id).rejobint(), id); }
// Takes a rank where by_former_title takes a post. Both come from the caller, so the sentence
// keeps the standing of that time even if the person has since risen or fallen.
Segments by_former_rank(int rank, int id) { return {dns::repjob(rank, who(id).sex), Name(id)}; }

// Needs at least one id, as the first is read unconditionally. The entry "he" goes before the last
// name and "，" before those in between: three ids give A，B he C, two give A he B.
Segments name_list(const IdList& ids) {
  Segments names{Name(ids.front())};
  for (int i = 1; i < ids.size(); ++i) names.add(af(i + 1 == ids.size() ? "he" : "，"), Name(ids[i]));
  return names;
}

/// An army without a commander may win with nobody to credit.
Segments hero(int id) { return id == -1 ? Segments{af("nohero")} : by_title(id); }

// The record is [kind, kingdom, hero or -1, amount, amount]. WarWonWithHostage keeps this layout
// and adds the hostage as e[5], so it can reuse this text.
Segments victory(const Record& e) {
  return {af("sevent120"), kingdom(e[1]), af("sevent121"), hero(e[2]),  af("sevent122"), money(e[3]),
          af("sevent123"), kingdom(e[1]), af("sevent124"), money(e[4]), af("sevent125")};
}

/// The record is [kind, charge, accuser, accused, truth, victim if any].
Segments acquittal(const Record& e, int category, const char* judge) {
  // A record of only five fields has no victim. Then -1 stands for both victim and title, and
  // who() is not asked. The truth in e[4] is not used, so the wording does not reveal whether the
  // charge was justified.
  const int victim = e.at_or(5, -1);
  const int victims_title = victim == -1 ? -1 : who(victim).rejobint();
  return {dns::reapplys2(category, e[1], who(e[2]).rejobint(), e[2], who(e[3]).rejobint(), e[3], victims_title, victim),
          af("punisht10"), af(judge), af("punisht15")};
}

// e[2] is the outcome, and 0 means success. The three mission kinds differ only in the two phrases
// passed in.
Segments mission_result(const Record& e, const char* success, const char* failure) {
  return {kingdom(e[1]), af(e[2] == 0 ? success : failure)};
}

// Expects a king on the asker's throne, since his id goes to who() unchecked.
Segments call_to_arms(int asker) {
  const int king = who(king_of_kingdom(asker)).id;
  return {king_title(asker), Name(king),      af("sevent600"), dynasty(),
          af("dname0"),      af("sevent601"), kingdom(asker),  af("sevent602")};
}

// Nothing is changed here; the consequences of an event are applied elsewhere, so a text may be
// built repeatedly.
Segments wording(const Record& e) {
  using namespace Event;
  // clang-format off
  switch (e[0]) {
    // The provinces and the works.
    case UnrestEnded:          return {province(e[1]), af("sevent00")};
    case DroughtEnded:         return {province(e[1]), af("sevent10")};
    case UnrestBrokeOut:       return {province(e[1]), af("sevent20")};
    case UnrestSpread:         return {province(e[1]), af("sevent30"), province(e[2])};
    case Flood:                return {province(e[1]), af("sevent40"), province(e[1]), af("sevent41")};
    case CanalsFinished:       return {province(e[1]), af("eventt4370")};
    case HallFinished:         return {af("pal", e[1]), af("sevent60")};
    case CanonFinished:        return af("sevent80");
    case InfirmaryFinished:    return af("sevent90");
    case MountainRiteFinished: return af("eventt4340");

    // The treasure fleet.
    case VoyageFoundIsles:       return af("eventt3330");
    case VoyageFoundElixir:      return af("eventt3340");
    case VoyageFoundGrain:       return af("eventt3350");
    case VoyageReachedFarLand:   return af("eventt3360");
    // from(1) drops the kind and leaves the strangers' ids, of which name_list needs at least one.
    case VoyageBroughtStrangers: return {af("eventt3370"), name_list(e.from(1))};
    case VoyageFoundNothing:     return af("eventt3380");
    case VoyageFoundArmour:      return af("eventt3990");

    // The kingdoms.
    case EnvoyArrived:            return {kingdom(e[1]), af("sevent230"), Name(e[2])};
    case WentToKingdom:           return {kingdom(e[1]), af("sevent50"), Name(e[2]), af("sevent51")};
    // e[2] becomes the end of the key: 1 selects "sevent71".
    case TreatyExpired:           return {af("sevent70"), kingdom(e[1]), af("sevent7", e[2])};
    case TradeMissionResult:      return mission_result(e, "eventt2950", "eventt2980");
    case PeaceMissionResult:      return mission_result(e, "eventt2960", "eventt2990");
    case AllianceMissionResult:   return mission_result(e, "eventt2970", "eventt3000");
    case GoodwillMissionReturned: return {af("eventt3070"), kingdom(e[1]), af("eventt3071")};
    // The outcome stands in e[3] here, because e[2] holds the person; 0 again selects the first
    // phrase.
    case PretenderResult:         return {af("eventt3120"), Name(e[2]), af("eventt3121"), king_title(e[1]),
                                          af(e[3] == 0 ? "eventt3122" : "eventt3130")};
    case KingdomPaid:             return {af("eventt3160"), kingdom(e[1]), af("eventt3161"), money(e[2]), af("eventt3142")};
    // A raid has the province in e[2], which moves the amount to e[3]; in KingdomPaid it is e[2].
    // Both end with the same phrase.
    case Raid:                    return {kingdom(e[1]), af("eventt3140"), province(e[2]), af("eventt3141"), money(e[3]),
                                          af("eventt3142")};
    // Troops are people, so the number is formatted by headcount and not as money.
    case KingdomRaisedTroops:     return {kingdom(e[1]), af("eventt5600"), language().headcount(e[2]), af("eventt5601")};
    case KingdomsAtWar:           return {kingdom(e[1]), af("eventt5610"), kingdom(e[2]), af("eventt5611")};
    case KingAsksForHelp:         return call_to_arms(e[1]);

    // War and rebellion.
    case WarDeclared:       return {kingdom(e[1]), af("sevent100")};
    // e[2] completes the key of the result, so 2 selects "sevent112". RebelBattle draws on the
    // same entries; only the opponent's name is built differently.
    case Battle:            return {af("sevent110"), kingdom(e[1]), af("sevent11", e[2])};
    case WarWon:            return victory(e);
    case WarWonWithHostage: return {victory(e), af("sevent130"), king_title(e[1]), af("sevent131"), Name(e[5]), af("sevent132")};
    case PeaceBought:       return {af("sevent150"), kingdom(e[1]), af("sevent151"), money(e[2]), af("sevent152"), kingdom(e[1]),
                                    af("sevent153"), money(e[3]), af("sevent154")};
    // e[1] is an army, which army_post turns into the post. The rebel is thus named by the command
    // in the record, whatever post he holds now.
    case CommanderRebelled: return {by_former_title(army_post(e[1]), e[2]), af("sevent240")};
    case RebelBattle:       return {af("sevent110"), rebels(e[1]), af("sevent11", e[2])};
    // e[2] is named without a title, while e[3] goes through hero and may be -1.
    case RebelsCrushed:     return {af("sevent160"), rebels(e[1]), af("sevent161"), Name(e[2]), af("sevent162"), hero(e[3]),
                                    af("sevent163")};
    // The person comes before the army here, unlike in the other rebel cases, and the army's name
    // is used without its article.
    case RebelLeaderDied:   return {af("eventt2800"), Name(e[1]), af("eventt2801"), af("rarmy", e[2]), af("eventt2802")};

    // The great and their fortunes.
    case NotableFellIll:   return {by_title(e[1]), af("sevent250")};
    case MinisterDied:     return {by_title(e[1]), af("sevent260")};
    case RoyalDied:        return {by_title(e[1]), af("sevent270")};
    case CameBack:         return {af("sevent590"), by_title(e[1]), af("sevent591")};
    case NotableAttacked:  return {by_title(e[1]), af("sevent610")};
    case ImpostorExposed:  return {by_title(e[1]), af("sevent620")};
    case RulersChildLeft:  return {by_title(e[1]), af("sevent670")};
    // The person's sex completes the key, so each sex has its own form of address.
    case ChildNeedsMentor: return {af("pjob13_", who(e[1]).sex), Name(e[1]), af("sevent470")};

    // Children.
    case MinisterPregnant:         return {by_former_title(e[1], e[2]), af("sevent300")};
    // The record carries the rank in e[1] and the person in e[2]; MinisterPregnant has a post in
    // e[1] instead, hence the different helper.
    case ConsortPregnant:          return {by_former_rank(e[1], e[2]), af("sevent310")};
    case Miscarriage:              return {by_former_rank(e[1], e[2]), af("sevent420")};
    case ImperialChildBorn:        return {by_title(e[1]), af("sevent280")};
    case ImperialChildBornOutside: return {by_title(e[1]), af("sevent290")};
    case GrandchildBornToCouple:   return {af("sevent550"), Name(e[1]), af("he"), Name(e[2]), af("sevent551")};
    case GrandchildBorn:           return {by_title(e[1]), af("sevent560"), dns::zi(e[3]), af("sevent561")};
    // e[3] is a person here and is used twice, for dns::muqin and for the title. The value for
    // dns::zi is therefore e[2], while GrandchildBorn keeps it in e[3].
    case GrandchildBornOutside:    return {by_title(e[1]), af("sevent480"), dns::zi(e[2]), af("de"), dns::muqin(e[3]),
                                           af("sevent481"), by_title(e[3]), af("sevent482")};
    case ImperialChildFound:       return {by_title(e[1]), af("sevent570")};
    case GrandchildFound:          return {by_title(e[1]), af("sevent580"), by_title(e[2]), af("sevent581")};

    // Justice.
    case AccusationDismissed:       return acquittal(e, Petition::Accusation, "punisht11");
    // The four dismissals share one layout; only the petition category and the phrase for who
    // dismissed it vary.
    case DisputeDismissed:          return acquittal(e, Petition::Dispute, "punisht11");
    case AccusationDismissedByHeir: return acquittal(e, Petition::Accusation, "punisht12");
    case DisputeDismissedByConsort: return acquittal(e, Petition::Dispute, "punisht13");
    // e[3] completes the key "punish", so each punishment needs its own dictionary entry.
    case PunishedByOverbearing:     return {by_title(e[1]), af("sevent400"), by_title(e[2]), af("sevent401"), af("punish", e[3])};
    case AssassinNotFound:          return af("sevent410");
    case AssassinFound:             return {af("sevent520"), by_title(e[1]), af("sevent521")};
    case AttackerFound:             return {af("sevent530"), by_title(e[1]), af("sevent531"), by_title(e[2]), af("sevent521")};
    case AttackerNotFound:          return {af("sevent540"), by_title(e[1]), af("sevent541")};

    // The end.
    case Conquered:  return {kingdom(e[1]), af("sevent490"), dynasty(), af("sevent491")};
    // Uses the same phrases as Conquered, but e[1] is a rebel army here and a kingdom there, so
    // the two helpers must not be swapped.
    case Overthrown: return {rebels(e[1]), af("sevent490"), dynasty(), af("sevent491")};
    case Bankrupt:   return af("sevent510");

    // An unknown kind gives empty segments, which event_text still passes to close_sentence. A new
    // kind needs its own case to get any wording.
    default: return {};
  }
  // clang-format on
}

}  // namespace

Segments event_text(const Record& event) { return history::close_sentence(wording(event)); }
