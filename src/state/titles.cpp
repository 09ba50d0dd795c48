/*
 * Turns ids and number codes into the words shown to the player, with most texts looked up through
 * `af` and typed names taken from `helps`. A title code goes through `title_text`, which sorts it
 * by number range and hands posts to `rejob0`, ranks to `repjob` and titles held through a
 * relative to `through_kin`. Titles built under `title_or_empty` come out empty when a text is
 * missing. Looking up a person's name gives "" for an id that `persons` does not hold, and may
 * write a mended name index back to the person.
 */
#include "state/titles.h"

#include "core/numbers.h"
#include "core/random.h"
#include "person/person.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/proposal.h"
#include "state/codes/rank.h"
#include "state/dictionary.h"
#include "state/language.h"
#include "state/posts.h"
#include "state/registry.h"
#include "state/variables.h"

namespace dns {
namespace {

// A stored index that the name lists no longer reach is mended for good when the name is first shown.

std::string surname_of(person& p) {
  // The typed surname has a single key, so everybody with `namels` set shares it and `namel` is
  // not read.
  if (p.namels) return helps.get("hnamel");
  if (!between(p.namel, 0, namel.size() - 1)) p.namel = 0;
  return namel[p.namel];
}

std::string given_name_of(person& p) {
  // Here `namef` is the number of a typed name and not a place in the lists, so this has to return
  // before the range check below, which could overwrite it.
  if (p.namefs) return helps.get(key("hnamef", p.namef));
  const List<std::string>& names = p.sex == Sex::Male ? namef3 : namef4;
  // The draw is stored in the person, so that the next call gives the same name.
  if (!between(p.namef, 0, names.size() - 1)) p.namef = random_below(names.size());
  return names[p.namef];
}

/// A title that lacks a text is left out, so that the sentence around it still shows. `af` has counted the gap.
template <class Build>
std::string title_or_empty(Build build) {
  try {
    return build();
  } catch (const Error&) {
    return "";
  }
}

std::string post_name(int post) {
  // Each army has a block of 100 post numbers: `first_army_post + 203` belongs to army 2.
  if (is_army_post(post)) return join_words(af("army", (post - first_army_post) / 100), af("job", rejobstate(post)));
  if (is_province_post(post)) {
    const int province = (post - first_province_post) / 100;
    return join_words(province == Place::Capital ? af("capitalpost") : af("province", province),
                      af("job", rejobstate(post)));
  }
  // A number that is neither in `jobstate` nor one of the two dowager posts is shown with the text
  // of `Post::None`.
  const bool named = jobstate.contains(post) || is_one_of(post, Post::Dowager, Post::DowagerConsort);
  return af("job", named ? post : Post::None);
}

// The ranges are tested from the lowest up, so each line relies on those above it having returned.
// From 30110 on, the last digit is the relation and the digits before it the title: 30253 is post
// 25 through relation 3, 60042 is `jobb4` through relation 2, and 61035 is `jobg3` through
// relation 5.
std::string title_text(int code, int sex) {
  if (code < 10000) return rejob0(code);
  if (code < 11000) return repjob(code - 10000, sex);
  if (code < 20000) return af("pjob", code - 12000);
  if (code <= 21000) return af("jobb", code - 20000);
  if (code < 30000) return af("jobg", code - 21000);
  // These codes have whole texts of their own and are not split into a title and a relation.
  if (code < 30110) return af("fjob", code - 30000);
  if (code < 60000) return through_kin(rejob0((code - 30000) / 10), code % 10);
  if (code <= 61000) return through_kin(af("jobb", (code - 60000) / 10), code % 10);
  return through_kin(af("jobg", (code - 61000) / 10), code % 10);
}

const std::string& by_sex(int id, std::string_view male_key, std::string_view female_key) {
  return af(who(id).sex == Sex::Male ? male_key : female_key);
}

}  // namespace

// The person must be changeable, since an index out of range is mended on the way; showing a name
// can therefore use up a random draw.
std::string rename(int id) {
  person* p = persons.find(id);
  return p ? join_name(surname_of(*p), given_name_of(*p)) : "";
}

std::string renamel(int id) {
  person* p = persons.find(id);
  return p ? surname_of(*p) : "";
}

std::string renamepjob(int id) {
  person* p = persons.find(id);
  if (!p) return "";
  const std::string& rank = af("pjob", p->pjob());
  return language().rank_before_surname ? join_words(rank, surname_of(*p)) : join_words(surname_of(*p), rank);
}

std::string rep1name() { return join_name(helps.get("hnamel"), helps.get("hnamef")); }

// With `hnamef0` and `hnamef1` in `helps` the result is 2. The founder's `hnamef` bears no number
// and is not counted.
int gethnamefnum() {
  int number = 0;
  while (helps.contains(key("hnamef", number))) ++number;
  return number;
}

// The two draws are separate and from the same list, so a syllable may come twice. "an" and "Ping"
// would give "Anping".
std::string rannamer() {
  std::string name = random_pick(soulname);
  std::string second = random_pick(soulname);
  // Romanised, the two syllables make one word.
  if (!name.empty() && between(name[0], 'a', 'z')) name[0] += 'A' - 'a';
  // Both tests look at one byte and at ASCII letters only, so a syllable in another script passes
  // unchanged.
  if (!second.empty() && between(second[0], 'A', 'Z')) second[0] += 'a' - 'A';
  return name + second;
}

// `post_row` is read only when `jobstate` holds the post's entry; other posts go without a grade
// even if `withp` is set.
std::string rejob0(int job, bool withp) {
  const bool graded = withp && jobstate.contains(rejobstate(job));
  return title_or_empty([&] { return post_name(job) + (graded ? language().grade(post_row(job).grade) : ""); });
}

// `jobl` counts only for somebody without a post: `Post::None` with grade 3 gives the text
// `jobb0`, followed by grade 3 if `withp` is set. A real post shows the grade of its own row
// instead.
std::string rejob(int job, int jobl, bool withp) {
  if (job != Post::None || jobl < 1) return rejob0(job, withp);
  return af("jobb0") + (withp ? language().grade(jobl) : "");
}

// Three ranks have a text for each sex, under a key that ends in "_" and the sex; for the others
// `sex` is ignored.
std::string repjob(int pjob, int sex) {
  const bool differs_by_sex = is_one_of(pjob, Rank::ImperialChild, Rank::NorthRoyalChild, Rank::SouthRoyalChild);
  return differs_by_sex ? af("pjob", pjob, "_", sex) : af("pjob", pjob);
}

// `tie` is a copy because a letter may be cut out of it: after a title in a single "s", "'s son"
// becomes "' son", while "Empress" keeps the full "'s".
std::string through_kin(const std::string& title, int relation) {
  std::string tie = af("fjobs", relation);
  // A plural takes the bare apostrophe: "Minister of Rites' son".
  if (title.ends_with('s') && !title.ends_with("ss") && tie.starts_with("'s")) tie.erase(1, 1);
  return join_words(title, tie);
}

std::string rejobints(int titlecode, int sex) {
  return title_or_empty([&] { return title_text(titlecode, sex); });
}

// Code 0 has to be caught here, since `title_text` would read it as post number 0.
std::string title_before_name(int titlecode, int sex) {
  return titlecode == 0 || is_borrowed_title(titlecode) ? "" : rejobints(titlecode, sex);
}

// In this group the first key is the man's and the second the woman's. The key numbers follow no
// rule that could replace the pairs: here the man's is the lower, in `sunnv` the higher.
const std::string& muqin(int id) { return by_sex(id, "srela6", "srela7"); }
const std::string& nver(int id) { return by_sex(id, "srela14", "srela15"); }
const std::string& nvzi(int id) { return by_sex(id, "snvzi3", "snvzi4"); }
const std::string& erxi(int id) { return by_sex(id, "srela70", "srela71"); }
const std::string& sunnv(int id) { return by_sex(id, "srela21", "srela20"); }
const std::string& waisunnv(int id) { return by_sex(id, "srela23", "srela22"); }
const std::string& jiemei(int id) { return by_sex(id, "srela50", "srela49"); }
const std::string& qizi(int id) { return by_sex(id, "srela17", "srela12"); }
const std::string& jimu(int id) { return by_sex(id, "srela52", "srela51"); }
const std::string& jizi(int id) { return by_sex(id, "srela54", "srela53"); }
const std::string& weihunqi(int id) { return by_sex(id, "srela18", "srela13"); }
const std::string& xinniang(int id) { return by_sex(id, "sbride3", "sbride4"); }
const std::string& ta(int id) { return by_sex(id, "stype3", "stype4"); }
const std::string& zi(int id) { return by_sex(id, "szi3", "szi4"); }

// The key is built from the sex number itself, without the call of `who` that makes the group
// above throw.
const std::string& sexs(int id) { return af("stype", sex(id)); }
const std::string& keqi(int id) { return af("skeqi", sex(id)); }

const std::string& repos(int pos) {
  if (pos == Place::NorthKingdom) return af("kingdom0");
  if (pos == Place::SouthKingdom) return af("kingdom1");
  return af("province", pos);
}

// Above `Shuzhou` only the two kingdoms and the far land have names; any other number there must
// not reach `repos`, which would look for a province text.
const std::string& reposs(int pos) {
  if (pos <= Place::Shuzhou || is_one_of(pos, Place::NorthKingdom, Place::SouthKingdom)) return repos(pos);
  return af(pos == Place::FarLand ? "kingdom2" : "unknownland");
}

// What `c0` and `c1` mean depends on `type`: an army and a headcount for troops, a person for an
// heir or first consort, a hall, a province or a kingdom. For a pretender `c0` is the kingdom and
// `c1` the person.
Segments repros(int type, int c0, int c1) {
  const auto troops = [&](const char* before, const char* after) {
    return key(af(before), af("army", c0), af("army"), af(after), language().headcount(c1), af("ren"));
  };
  const auto province = [&](const char* before, const char* after) {
    return af(before) + af("province", c0) + af(after);
  };
  const auto kingdom = [&](const char* before, const char* after) {
    return af(before) + af("kingdom", c0) + af(after);
  };
  const auto offer = [](const char* what) { return helps.get("dname") + af("dname0") + af(what); };

  switch (type) {
    case Proposal::FoundExam: return af("eventt191");
    // Persons go in as `Name` segments and not as text, so that `tidy` can still set the blanks
    // around them.
    case Proposal::NameHeir: return {af("eventt200"), Name(c0), af("eventt201")};
    case Proposal::NameFirstConsort: return {af("eventt210"), Name(c0), af("eventt211")};
    case Proposal::WidenExam: return af("eventt221");
    case Proposal::RaiseTroops: return troops("eventt230", "eventt231");
    case Proposal::DisbandTroops: return troops("eventt240", "eventt241");
    case Proposal::BuildRulersHall: return af("eventt251") + af("pal0");
    case Proposal::BuildConsortsHall: return af("eventt251") + af("pal", c0);
    case Proposal::DroughtRelief: return province("eventt260", "eventt262");
    case Proposal::DigCanals: return province("eventt272", "eventt271");
    case Proposal::RepairDikes: return province("eventt282", "eventt281");
    case Proposal::QuellUnrest: return province("eventt290", "eventt292");
    case Proposal::DeclareWar: return kingdom("eventt300", "eventt301");
    case Proposal::TradeMission: return kingdom("eventt310", "eventt311");
    case Proposal::PeaceMission: return kingdom("eventt320", "eventt321");
    case Proposal::AllianceMission: return kingdom("eventt330", "eventt331");
    case Proposal::GoodwillMission: return kingdom("eventt340", "eventt341");
    case Proposal::BackPretender: return {af("eventt350"), Name(c1), af("eventt351") + af("kingdom", c0)};
    case Proposal::MountainRite: return af("eventt361");
    case Proposal::CompileCanon: return af("eventt371");
    case Proposal::FoundInfirmary: return af("eventt381");
    case Proposal::TradeOffer: return offer("eventt511");
    case Proposal::PeaceOffer: return offer("eventt521");
    case Proposal::AllianceOffer: return offer("eventt531");
    case Proposal::Voyage: return af("eventt532");
    default: fail(key("no proposal kind ", type));
  }
}

}  // namespace dns
