/*
 * Constant tables for the rules: lists of rank, post, accusation and dispute codes, and rows of
 * figures in which the position carries the meaning. Some lists are built from others defined
 * above them, and several belong together by position or by content, so a change to one often
 * calls for a look at its neighbours.
 */
#include "state/tables.h"

#include <vector>

#include "core/record.h"
#include "state/codes/accusation.h"
#include "state/codes/dispute.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"

namespace dns {

// Ten entries in each of these three lists, so an index valid in one is valid in all. Indices 0
// and 1 give nothing and the figures fall from index 2 on: index 2 gives 1600, 250 and 80, index 9
// gives 30, 5 and 5.
const List<int> joblmoney{0, 0, 1600, 1000, 700, 400, 200, 100, 60, 30};
const List<int> joblstate{0, 0, 250, 200, 150, 100, 50, 25, 10, 5};
const List<int> joblfeel{0, 0, 80, 50, 40, 30, 20, 15, 10, 5};

const List<int> wifepjob{Rank::FirstConsort,  Rank::NobleConsort,  Rank::PureConsort, Rank::VirtuousConsort,
                         Rank::WorthyConsort, Rank::LesserConsort, Rank::Attendant};
// Copied from `inner_palace_ranks`, so a rank added there appears here too.
const List<int> hougongpjob(std::vector<int>(inner_palace_ranks.begin(), inner_palace_ranks.end()));

const List<int> zongshipjob{Rank::Heir,           Rank::HeirsSpouse,        Rank::Prince,
                            Rank::PrincesSpouse,  Rank::ImperialChild,      Rank::ImperialChildsSpouse,
                            Rank::PrincesHeir,    Rank::PrincesHeirsSpouse, Rank::Clansman,
                            Rank::ClansmansSpouse};
// `zongshipjob` without its last two ranks, the clansman and the clansman's spouse.
const List<int> zongshipjob1{Rank::Heir,          Rank::HeirsSpouse,       Rank::Prince,
                             Rank::PrincesSpouse, Rank::ImperialChild,     Rank::ImperialChildsSpouse,
                             Rank::PrincesHeir,   Rank::PrincesHeirsSpouse};
// The first five ranks of `wifepjob`, the dowager, then the first six of `zongshipjob`.
const List<int> hougongzongshipjob{
    Rank::FirstConsort,  Rank::NobleConsort,  Rank::PureConsort,   Rank::VirtuousConsort,
    Rank::WorthyConsort, Rank::Dowager,       Rank::Heir,          Rank::HeirsSpouse,
    Rank::Prince,        Rank::PrincesSpouse, Rank::ImperialChild, Rank::ImperialChildsSpouse};
// `hougongzongshipjob` with the dowager consort added after the dowager; a rank added to one is
// not added to the other.
const List<int> apply2pjob{Rank::FirstConsort,        Rank::NobleConsort, Rank::PureConsort,    Rank::VirtuousConsort,
                           Rank::WorthyConsort,       Rank::Dowager,      Rank::DowagerConsort, Rank::Heir,
                           Rank::HeirsSpouse,         Rank::Prince,       Rank::PrincesSpouse,  Rank::ImperialChild,
                           Rank::ImperialChildsSpouse};
const List<int> marrypjob0{Rank::NorthKing,     Rank::SouthKing,   Rank::Heir,    Rank::Prince,
                           Rank::ImperialChild, Rank::PrincesHeir, Rank::Clansman};
// Runs parallel to `marrypjob0`: each rank here is that of the spouse of the rank at the same
// index there. Index 3, for example, pairs the prince with the prince's spouse, so both lists must
// keep the same order and length.
const List<int> marrypjob1{Rank::NorthKingsSpouse, Rank::SouthKingsSpouse,     Rank::HeirsSpouse,
                           Rank::PrincesSpouse,    Rank::ImperialChildsSpouse, Rank::PrincesHeirsSpouse,
                           Rank::ClansmansSpouse};
// Twenty entries told apart by position alone, so inserting one in the middle shifts the cost of
// all that follow.
const List<int> pjobcost{0,     20000, 10000, 10000, 10000, 10000, 2500, 20000, 1000, 20000,
                         15000, 15000, 10000, 10000, 8000,  5000,  3000, 3000,  1000, 5000};

const List<int> gover1{Post::LeftChancellor, Post::RightChancellor, Post::ChiefCounsellor, Post::GrandSecretary};
// Objects in one source file are initialised from top to bottom, so `gover1` has to stand above
// this line, as `localminister` has to stand above `minister`, and `minister` above `minister1`.
const List<int> gover = record_of(Post::Heir, gover1);
const List<int> localminister{Post::JizhouGovernor,    Post::YouzhouGovernor,  Post::QingzhouGovernor,
                              Post::LiangzhouGovernor, Post::YuzhouGovernor,   Post::JingzhouGovernor,
                              Post::YangzhouGovernor,  Post::JiaozhouGovernor, Post::ShuzhouGovernor,
                              Post::NorthCommander,    Post::SouthCommander};
// Four posts from `gover1`, seven named here and eleven from `localminister` make 22; `minister1`
// puts the heir in front for 23.
const List<int> minister =
    record_of(gover1, Post::RitesMinister, Post::RevenueMinister, Post::EnvoysMinister, Post::WarMinister,
              Post::JusticeMinister, Post::WorksMinister, Post::ChiefCensor, localminister);
const List<int> minister1 = record_of(Post::Heir, minister);

// Both lists have 18 entries. Where neither figure is 0 their signs are opposite: index 0 gives 10
// and -10, index 10 gives -100 and 35. The second list never exceeds 35.
const List<int> punishlo{10, -2, 0, 0, 0, -20, -30, -40, -50, -80, -100, -50, -50, -50, -80, -50, 0, 0};
const List<int> punishlo0{-10, 2, 4, 8, 14, 19, 23, 30, 35, 35, 35, 35, 35, 35, 35, 35, 2, 0};

// The rows differ in length, 31 entries and 13, so the valid range of the second index depends on
// the first. The longest time is `casetime[1][11]`, which is 8.
const List<List<int>> casetime{
    {2, 2, 3, 5, 5, 5, 5, 2, 2, 2, 2, 2, 2, 2, 2, 3, 5, 2, 2, 2, 3, 3, 5, 2, 6, 5, 2, 5, 5, 6, 6},
    {2, 4, 4, 3, 2, 1, 4, 2, 6, 5, 2, 8, 5},
};
const List<int> hls{Accusation::Faction,           Accusation::Treason,        Accusation::HoardingArms,
                    Accusation::ForeignCollusion,  Accusation::Sorcery,        Accusation::Embezzlement,
                    Accusation::SellingOffices,    Accusation::AttemptOnLife,  Accusation::DeceivingThrone,
                    Accusation::KinsAttemptOnLife, Accusation::AttemptOnRuler, Accusation::UsurpingRegalia,
                    Accusation::LeakingSecrets};
// These codes come from `Dispute`, not `Accusation`. Both kinds are plain ints once listed, so the
// type does not stop a code being looked up in the wrong list.
const List<int> hls1{Dispute::PushedIntoPond, Dispute::Harmed, Dispute::Drugged,    Dispute::Poisoned,
                     Dispute::FalseChild,     Dispute::Affair, Dispute::Witchcraft, Dispute::HarmedImperialHouse};
const List<int> lls{Accusation::Extravagance,    Accusation::Discourtesy,     Accusation::Faction,
                    Accusation::Sorcery,         Accusation::Embezzlement,    Accusation::Negligence,
                    Accusation::Immorality,      Accusation::Nepotism,        Accusation::Bribery,
                    Accusation::LandGrabbing,    Accusation::SellingOffices,  Accusation::Oppression,
                    Accusation::DeceivingThrone, Accusation::FalseAccounts,   Accusation::PervertingJustice,
                    Accusation::LaxWatch,        Accusation::UsurpingRegalia, Accusation::LeakingSecrets};
// Every code here is also in `hls`, but treason, hoarding arms and foreign collusion are not in
// `lls`.
const List<int> pls{Accusation::Faction,          Accusation::Treason, Accusation::HoardingArms,
                    Accusation::ForeignCollusion, Accusation::Sorcery, Accusation::UsurpingRegalia};

const List<int> shijianamel{503, 166, 7, 6, 3};
// The capital fills both index 0 and index 1, so a place alone does not single out an entry.
const List<int> shijiaprov{Place::Capital, Place::Capital, Place::Liangzhou, Place::Yangzhou, Place::Yuzhou};

const List<float> tag_r{0,      0.01f, 0.01f, 0.01f, 0.01f, 0,     0,     0.01f, 0.01f, 0.001f,
                        0.001f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0,     0};
const List<int> partybg{1, 2, 3, 4, 5, 6, 12, 7, 8, 8, 8, 9, 1};
// Not in ascending order: index 2 gives 24 and index 6 gives 22, so sorting would change what each
// index yields.
const List<int> movebg{20, 21, 24, 26, 27, 28, 22, 23};
const List<int> shop{3, 3};

}  // namespace dns
