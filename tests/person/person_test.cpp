/*
 * Checks the person record against small invented worlds: the bounds its setters keep, the news
 * and history its changes write into the shared dns tables, its saved JSON form, and the title
 * codes that rejobint derives. The PersonRecord and PersonTitles cases run on the WorldTest
 * fixture, because they need a ruler, relatives and the dns lists. The marks and JSON cases use
 * plain TEST and build their persons without that world. Within a case the order of statements
 * matters, since later expectations build on records, children or news left by earlier steps.
 */
#include "person/records.h"
#include "state/codes/event.h"
#include "state/codes/flag.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/dictionary.h"
#include "state/face_tables.h"
#include "tests/support/world_test.h"

namespace {

class PersonRecord : public WorldTest {};
class PersonTitles : public WorldTest {};

// Slot 20 holds pre in hundredths, cut toward zero: -1.239 becomes -123.9 and is stored as -123,
// where rounding would give -124. Bounds differ by field: skill0 stops at 100, skill1 keeps -5, bl
// keeps 250, and pre goes no lower than -100.
TEST_F(PersonRecord, KeepsFractionsInTruncatedHundredthsWithinBounds) {
  person p;
  p.setpre(-1.239f);
  p.setskill0(120);
  p.setskill1(-5);
  p.setbl(250);
  EXPECT_EQ(p.ni()[20], -123);
  EXPECT_EQ(p.skill0(), 100);
  EXPECT_EQ(p.skill1(), -5);
  EXPECT_EQ(p.bl(), 250);
  p.setpre(-250);
  EXPECT_EQ(p.pre(), -100);
}

// The unrelated person leaves first and must add nothing to the events. The child's oc is cleared
// beforehand, so finding it true at the end shows that setleave sets it. The second call must not
// repeat the event.
TEST_F(PersonRecord, AnnouncesOnceThatAChildOfTheRulerLeft) {
  make_person().setleave(true);
  person& child = make_child(ruler(), make_man());
  child.oc = false;
  child.setleave(true);
  child.setleave(true);
  EXPECT_EQ(dns::events, (List<Record>{{Event::RulersChildLeft, child.id}}));
  EXPECT_TRUE(child.oc);
}

// The ruler is refused without using up a place, so exactly a hundred others fit. The next one is
// turned away silently, and gets in once the front entry gives up its place.
TEST_F(PersonRecord, StarsAtMostAHundredAndNeverTheRuler) {
  ruler().setonstar(true);
  EXPECT_TRUE(dns::onstars.empty());
  for (int i = 0; i < 100; ++i) make_person().setonstar(true);
  person& late = make_person();
  late.setonstar(true);
  EXPECT_FALSE(late.onstar());
  who(dns::onstars.front()).setonstar(false);
  late.setonstar(true);
  EXPECT_TRUE(late.onstar());
}

// Adding a tag already held, or removing one never held, must leave pre alone; the net result of
// the first four calls is -30 from a start of 0. The Blind part ends at -80 after starting from
// -90, so gaining and losing a tag need not restore the earlier value.
TEST_F(PersonRecord, TagsMovePrestigeOnlyWhenGainedOrLost) {
  person p;
  p.addtag(Tag::Unacknowledged);
  p.addtag(Tag::Unacknowledged);
  p.removetag(Tag::Unacknowledged);
  p.removetag(Tag::Lame);
  EXPECT_EQ(p.pre(), -30);
  p.setpre(-90);
  p.addtag(Tag::Blind);
  EXPECT_TRUE(p.isdefo());
  p.removetag(Tag::Blind);
  EXPECT_EQ(p.pre(), -80);
}

// The same tag takes three routes: a commoner's illness is gossip without an event, an official's
// is an event, and the ruler's goes into history without gossip. Recovery also resets illtimer.
TEST_F(PersonRecord, AnIllnessIsNewsAccordingToStanding) {
  person& commoner = make_person();
  commoner.addtag(Tag::Ill);
  EXPECT_EQ(last_gossip(Gossip::FellIll), (Record{Gossip::FellIll, commoner.id}));
  EXPECT_TRUE(dns::events.empty());
  commoner.illtimer = 4;
  commoner.removetag(Tag::Ill);
  EXPECT_TRUE(has_gossip(Gossip::Recovered));
  EXPECT_EQ(commoner.illtimer, 0);

  make_official(Post::LeftChancellor).addtag(Tag::Ill);
  EXPECT_TRUE(has_event(Event::NotableFellIll));

  // The commoner's gossip is still listed here and would defeat the check for empty gossips below.
  clear_records();
  dns::flags["ocex1"] = true;
  ruler().addtag(Tag::Ill);
  EXPECT_TRUE(has_history(ruler(), History::RulerFellIll));
  EXPECT_TRUE(dns::gossips.empty());
}

// The link has to go on both sides: each parent's cds loses the child, and the child's fa and mo
// return to -1. Its tags are emptied as well.
TEST_F(PersonRecord, AFosterChildCanLeaveTheFamily) {
  const Couple parents = make_couple();
  person& child = make_child(parents);
  child.addtag(Tag::Fostered);
  child.removetag21();
  EXPECT_TRUE(parents.wife.cds.empty() && parents.husband.cds.empty() && child.tags.empty());
  EXPECT_EQ((Record{child.fa, child.mo, child.blacknum}), (Record{-1, -1, 30}));
}

TEST_F(PersonRecord, HistoryIsDatedAndReachesEachListedPersonOnce) {
  dns::ints["year"] = 0;
  person& a = make_official(Post::LeftChancellor);
  person& b = make_person();
  // The list mixes a record with bare ids and names a twice, yet a gets one entry. titled supplies
  // a post and an id, with 0 as the post of b, who holds none.
  record_for({a, b.id, a.id}, History::BecamePupil, titled(a), titled(b.id));
  const Record fields = {1, 3, History::BecamePupil, Post::LeftChancellor, a.id, 0, b.id};
  EXPECT_EQ(a.history, PackedRecords{record_of(a.id, fields)});
  EXPECT_EQ(dns::allhistory, (Records{record_of(a.id, fields), record_of(b.id, fields)}));
  EXPECT_EQ(dns::saveinfohistory, dns::allhistory);
  // Whether its parts are all of a fixed length or one of them is a record, the entry is the same.
  a.addhistory(History::BecamePupil, titled(a), Record{0, b.id});
  b.addhistory(History::BecamePupil, Post::LeftChancellor, a.id, titled(b.id));
  EXPECT_EQ(a.history.back(), record_of(a.id, fields));
  EXPECT_EQ(b.history.back(), record_of(b.id, fields));
}

// Tags and flags are asked for through marks beside the sets. Whichever way a set changes (gained, lost, cleared,
// replaced, copied, swapped, loaded), asking must answer as the set itself does, members past the marks included.
TEST(PersonRecordMarks, TagsAndFlagsAnswerAsTheirSets) {
  // A fixed seed makes the sequence repeatable, so the step number in a failure message can be
  // reached again.
  seed_random(5);
  person p;
  person other;
  // The values sit on both sides of 64 and 128, and include a negative one and one well beyond. A
  // failed ASSERT leaves only this lambda, so the loop carries on with its remaining checks.
  const auto agree = [](const person& who, int step) {
    for (const int member : {-1, 0, 5, 63, 64, 76, 127, 128, 200}) {
      ASSERT_EQ(who.hastag(member), who.tags.contains(member)) << member << " at step " << step;
      ASSERT_EQ(who.hasflag(member), who.flags.contains(member)) << member << " at step " << step;
    }
  };
  // The 9 passed to random_below is the length of this array, and agree probes the same values;
  // change all three together.
  const int members[] = {-1, 0, 5, 63, 64, 76, 127, 128, 200};
  for (int step = 0; step < 600; ++step) {
    const int member = members[random_below(9)];
    MarkedSet& set = chance(0.5f) ? p.tags : p.flags;
    switch (random_below(8)) {
      case 0:
      case 1: set.insert(member); break;
      case 2: set.erase(member); break;
      // Clearing happens in about one step of forty (an eighth times a fifth), so the sets have
      // time to fill up.
      case 3:
        if (chance(0.2f)) set.clear();
        break;
      case 4: set = IdSet{member, 64, 0}; break;
      case 5:
        other.tags.insert(member);
        other.flags.erase(member);
        p.tags = other.tags;
        break;
      case 6: p.flags.swap(other.flags); break;
      default: p = person::load(p.save()); break;
    }
    // Both persons are checked because the swap changes both, and other keeps its contents from
    // step to step.
    agree(p, step);
    agree(other, step);
    const person copy = p;
    agree(copy, step);
    // A move carries the marks over whatever the record moved into held, as the roll does with every newcomer; what
    // is left behind answers as its emptied sets.
    person held = p;
    person carried(std::move(held));
    agree(carried, step);
    agree(held, step);
    person into = other;
    into = std::move(carried);
    agree(into, step);
  }
}

// The whole text is compared, so a changed default, key name or key order fails here. Each map is
// stored as two arrays, one of keys and one of values.
TEST(PersonJson, ANewRecordHasTheStoredLayout) {
  EXPECT_EQ(person().save(),
            R"({"ni":[-1,0,0,0,0,1,1,3,0,0,100,100,0,0,-1,-1,0,0,0,0,0,0,0,-1,-1,-1,-1,-1,-1,0,-1,-1,0,0,-1,-1,-1,-1,)"
            R"(0,-1,0,0,-1,-1,-1,-1,-1,-1,-1,-1,0,0],"nb":[true,false,false,true,false,false],"didsave":[],"_f":[],)"
            R"("_t":[],"_l1k":[],"_l1v":[],"_l2k":[],"_l2v":[],"_r1k":[],"_r1v":[],"_r2k":[],"_r2v":[],"_w":[],)"
            R"("_s":[],"c0":[],"c1":[],"c2":[],"c3":[]})");
}

TEST(PersonJson, ReadsBackEqualAndInOrder) {
  person p;
  person::IntSlots slots;
  // Every slot gets a different number, so two slots exchanged on the way would show.
  for (int i = 0; i < 52; ++i) slots[i] = 1000 + i;
  p.setni(slots);
  p.setnb({false, true, false, false, true, true});
  p.tags = {9, 2};
  p.flags = {72, 0};
  p.cds = {8, 3, 5};
  p.cds0 = {6};
  p.apps = {12, 11};
  p.employee = {13};
  p.didwife = {14};
  p.didsave = {4, 4, 2};
  p.loyalty = {{9, -3}, {7, 12}};
  p.reloyalty = {{3, 1}};
  p.love = {{5, 120}};
  p.relove = {{6, 70}, {2, 0}};

  const person read = person::load(p.save());
  EXPECT_EQ(read.ni(), slots);
  EXPECT_EQ(read.nb(), p.nb());
  // A braced list in a range-for needs one element type; tags and flags are MarkedSet members and
  // so have a loop of their own.
  for (auto set : {&person::tags, &person::flags}) EXPECT_TRUE(read.*set == p.*set);
  for (auto set : {&person::cds, &person::cds0, &person::apps, &person::employee, &person::didwife}) {
    EXPECT_TRUE(read.*set == p.*set);
  }
  EXPECT_TRUE(read.loyalty == p.loyalty && read.reloyalty == p.reloyalty);
  EXPECT_TRUE(read.love == p.love && read.relove == p.relove);
  EXPECT_EQ(read.didsave, p.didsave);
}

// Records in the form this program writes skip the JSON reader; any other form must read as that reader reads it.
TEST(PersonJson, ReadsItsOwnFormAndOthersAlike) {
  person p;
  person::IntSlots slots;
  // Multiples of three turn negative and the rest grow to 50000, which gives the reader signs and
  // numbers of varying length.
  for (int i = 0; i < 52; ++i) slots[i] = i % 3 == 0 ? -i : i * 1000;
  p.setni(slots);
  p.setnb({false, true, false, false, true, true});
  p.flags = {72, 0};
  p.loyalty = {{9, -3}, {7, 12}};
  p.relove = {{6, 70}, {2, 0}};
  const std::string text = p.save();
  EXPECT_EQ(person::load(text).save(), text);

  // A space after each comma takes the text out of the written form, yet saving again must give
  // back the compact text.
  std::string spaced;
  for (const char c : text) spaced += c == ',' ? std::string(", ") : std::string(1, c);
  EXPECT_EQ(person::load(spaced).save(), text);

  // The first of two members of one name counts.
  EXPECT_EQ(person::load(R"({"ni":[0,0,0,4],"ni":[0,0,0,5]})").id, 4);
  // These are near misses of valid text: a leading zero, a fraction, a wrong type, a cut-off
  // literal, a number one past the largest 32-bit int, trailing text and a trailing comma.
  for (const char* damaged : {R"({"ni":[01]})", R"({"ni":[1.5]})", R"({"ni":[true]})", R"({"nb":[tru]})",
                              R"({"ni":[2147483648]})", R"({"ni":[1]}x)", R"({"ni":[1],})"}) {
    EXPECT_THROW(person::load(damaged), Error) << damaged;
  }
}

TEST(PersonJson, AcceptsOtherVersionsAndRefusesDamage) {
  // Five numbers fill only the first slots: id comes from slot 3 and age from slot 4, while fr0
  // keeps its default of -1. The unknown member x is ignored.
  const person old = person::load(R"({"ni":[-1,5,6,7,40],"nb":[false],"didsave":[3],"_l2k":[1],"_l2v":[80],"x":1})");
  EXPECT_EQ((Record{old.id, old.age(), old.fr0}), (Record{7, 40, -1}));
  EXPECT_TRUE(old.live() && !old.oc && old.love.empty());
  EXPECT_EQ(old.didsave, IdList{3});

  std::string newer = person().save();
  // The first closing bracket ends ni, so 77 becomes a 53rd number, which must survive loading and
  // saving.
  newer.insert(newer.find(']'), ",77");
  EXPECT_EQ(person::load(newer).save(), newer);

  for (const char* damaged : {"", "[]", R"({"ni":[1,)", R"({"ni":["a"]})", R"({"nb":[1]})"}) {
    EXPECT_THROW(person::load(damaged), Error) << damaged;
  }
}

TEST_F(PersonTitles, OwnPostComesBeforeRankAndRankBeforeGrade) {
  EXPECT_EQ(make_person({.job = 48, .pjob = Rank::Prince}).rejobint(), 48);
  EXPECT_EQ(make_person({.jobl = 4, .pjob = Rank::Prince}).rejobint(), 10011);
  EXPECT_EQ(make_person({.pjob = Rank::Bondservant}).rejobint(), 11998);
  person& officer = make_person({.jobl = 4});
  officer.isgen = 1;
  // The temporary post counts only when rejobint is passed true. Dismissed then yields 0 instead
  // of falling back to the grade still held.
  officer.tempjob = 120;
  EXPECT_EQ(officer.rejobint(), 21004);
  EXPECT_EQ(officer.rejobint(true), 120);
  officer.tempjob = Post::Dismissed;
  EXPECT_EQ(officer.rejobint(true), 0);
  EXPECT_EQ(officer.refjobs(), af("pblank1"));
}

// The spouse comes first: the official's post 48 gives 30480 until waitm is set to 3, when the
// son's title falls back to 60023. That one is worded from the father's title, although the mother
// has a grade too.
TEST_F(PersonTitles, AreBorrowedFromSpouseThenParent) {
  person& father = make_person({.sex = Sex::Male, .job = 120, .jobl = 3});
  person& son = make_child(make_person({.jobl = 2}), father, {.sex = Sex::Male});
  EXPECT_EQ(son.rejobint(), 60023);
  EXPECT_EQ(son.refjobs(), father.rejobints() + af("fjobs3"));
  wed(son, make_official(48));
  EXPECT_EQ(son.rejobint(), 30480);
  son.waitm = 3;
  EXPECT_EQ(son.rejobint(), 60023);
}

TEST_F(PersonTitles, AreNotBorrowedFromAFormerRulerOrConsortWhoKeptAGrade) {
  person& father = make_person({.sex = Sex::Male, .job = Post::DowagerConsort, .jobl = 4});
  EXPECT_EQ(make_child(make_woman(), father).rejobint(), 0);
  EXPECT_EQ(make_child(make_person({.job = Post::Ruler, .jobl = 2}), make_man()).rejobint(), 0);
  // The father is passed over but does not block the mother, whose grade 6 gives 60064.
  EXPECT_EQ(make_child(make_person({.jobl = 6}), father).rejobint(), 60064);
}

// Children accumulate, and each step must displace the title found before it: grade 6 gives 60062,
// then post 48 gives 30481, then the consorts take over. The last digit varies with the relation,
// as 60064 in the case above comes from a mother of the same grade 6.
TEST_F(PersonTitles, AreBorrowedFromChildrenLast) {
  const Couple parents = make_couple(60);
  make_child(parents, {.jobl = 6});
  EXPECT_EQ(parents.wife.rejobint(), 60062);
  make_child(parents, {.job = 48});
  EXPECT_EQ(parents.husband.rejobint(), 30481);
  make_child(parents, {.pjob = Rank::PrincesHeirsSpouse});
  make_child(parents, {.pjob = Rank::FirstConsort});
  EXPECT_EQ(parents.wife.rejobint(), 30023);
  make_child(parents, {.job = Post::DowagerConsort});
  make_child(parents, {.pjob = Rank::LesserConsort});
  EXPECT_EQ(parents.husband.rejobint(), 30054);
  EXPECT_EQ(parents.husband.refjobs(), af("fjob14"));
}

TEST_F(PersonTitles, ForeignersAreKnownByRankAndColouring) {
  person& guest = make_person({.pjob = Rank::NorthRoyalChild});
  EXPECT_TRUE(guest.isfori(false));
  EXPECT_FALSE(guest.isfori(true));
  // Once par names the ruler, the same rank no longer counts as foreign.
  guest.par = ruler().id;
  EXPECT_FALSE(guest.isfori(false));

  dns::personsface.set(guest.id, record_of(Record::filled(10, 0), dns::foriface0));
  EXPECT_TRUE(guest.checkforiface());
  // The face stays the same and only the rank changes, so checkforiface must match the colouring
  // to the rank.
  guest.setpjob(Rank::SouthHostage);
  EXPECT_FALSE(guest.checkforiface());
}

}  // namespace
