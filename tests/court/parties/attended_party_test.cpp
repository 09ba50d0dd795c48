/*
 * Plays parties the ruler attends, from showparty through walks among the guests to the
 * leave-taking that concludes them. What a party holds sits in globals: dns::partycontent with its
 * kind, host and principals, dns::partyp with the guests, dns::partyevent and dns::partype with a
 * waiting incident, and root::toface with those in front of her. The tests overwrite these after
 * the party has opened and force the draws, so that a chosen thing happens on the next walk. Many
 * then change the world halfway, by a death, an attack or a broken betrothal, and check that the
 * party still ends with the main screen usable.
 */
#include "court/parties/attendance.h"
#include "court/parties/guests.h"
#include "court/parties/incidents.h"
#include "court/parties/party_screen.h"
#include "court/parties/party_talk.h"
#include "court/parties/rounds.h"
#include "court/visits/visit_screen.h"
#include "screens/audience_screen.h"
#include "screens/call_screen.h"
#include "shell/controller.h"
#include "state/codes/costume.h"
#include "state/codes/flag.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/party.h"
#include "state/codes/petition.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/dictionary.h"
#include "state/realm.h"
#include "support/game_test.h"
#include "support/real_world.h"

class AttendedParty : public GameTest {
 protected:
  // The flag is global, so a test that stops halfway would otherwise leave the next one at a
  // party.
  ~AttendedParty() override { root::onparty = false; }

  /// A party of this kind, with a host and principals to suit it.
  static Record party_of(int kind) {
    // These kinds have no host, which is written as -1, and no principals.
    if (kind <= Party::WinterSacrifice) return {kind, -1};
    const int host = make_official(Post::Academician).id;
    Record party{kind, host};
    if (kind == Party::Sermon) party.push_back(dns::getjob9person(host));
    if (kind == Party::Wedding) {
      const Couple couple = make_couple(22);
      // Marks the two as still waiting for the wedding, which the party is to conclude.
      couple.wife.waitm = couple.husband.waitm = 1;
      party.append({couple.wife.id, couple.husband.id});
    }
    // The principal is a child of one for the first birthday, and otherwise a woman of 50.
    if (kind > Party::Wedding) party.push_back(make_woman(kind == Party::FirstBirthday ? 1 : 50).id);
    give_faces();
    // Comes after the faces are given, so that she had one while alive.
    if (kind == Party::Funeral) who(party[2]).setlive(false);
    return party;
  }

  static void read_dialogue() {
    while (is_panel_shown("eventwithbt")) driver::click("eventwithbt");
  }

  /// A flower feast with just these guests, at which every walk may now bring something.
  static void attend_with(const IdList& guests, int incident = PartyIncident::None, const IdList& persons = {}) {
    // Must come first, since opening the party sets the guests and the incident that are replaced
    // below.
    root::showparty(party_of(Party::FlowerFeast));
    root::inpartytime = 5;
    dns::partyp = guests;
    dns::partyevent = incident;
    dns::partype = persons;
  }

  static void walk_into_it() {
    // Stays in force through the dialogue, whose later lines may draw as well.
    const auto draws = ForcedDraws::always(0);
    driver::click("move/bts/bt1");
    read_dialogue();
  }

  static void take_leave() {
    driver::click("move/bts/bt0");
    answer(true);
  }

  /// The ruler calls on one who hates her, is attacked, and has the attacker executed.
  static void execute_after_attack(person& enemy) {
    enemy.setloyalty(dns::kingid(), -20);
    root::infoid = enemy.id;
    {
      // The inner block ends the forced draws with the attack, so the punishment runs on ordinary
      // chance.
      const ForcedDraws attacks_and_misses({0}, 0.5f);
      root::infoact0();
    }
    read_dialogue();
    driver::click("punish/list/content/bt8");
    answer(true);
    close_tips();
  }

  // The night spent together and the love of 80 are what make a guest seek a tryst once the draws
  // allow it.
  static person& make_favourite() {
    person& favourite = make_man();
    favourite.addflag(Flag::SpentNightWithRuler);
    favourite.setlove(dns::kingid(), 80);
    return favourite;
  }
};

TEST_F(AttendedParty, EveryKindIsPlayedToItsEnd) {
  start_real_game();
  for (int kind = Party::YearEndFeast; kind <= Party::Funeral; ++kind) {
    SCOPED_TRACE(kind);
    // Alternates the language from kind to kind, which covers both without playing the list twice.
    switch_language(key(kind % 2));
    root::showparty(party_of(kind));
    ASSERT_TRUE(root::onparty);
    // Some parties end by themselves and others go on until she leaves, so the walks are limited
    // and the leave is taken below if needed.
    for (int walk = 0; walk < 12 && root::onparty; ++walk) {
      EXPECT_LE(root::toface.size(), 8);
      EXPECT_THAT(driver::clipped_labels(), testing::IsEmpty());
      driver::click("move/bts/bt1");
      read_dialogue();
      // Even walks accept and odd ones refuse, so both answers are met along the way.
      if (is_panel_shown("yesornowithbt")) answer(walk % 2 == 0);
      close_tips();
    }
    if (root::onparty) {
      driver::click("move/bts/bt0");
      answer(true);
    }
    if (is_panel_shown("enterwithbt")) driver::click("enterwithbt/Image/enterbt");
    close_tips();
    EXPECT_FALSE(root::onparty || is_panel_shown("move"));
    EXPECT_TRUE(driver::can_press("sysbt/bt1"));
  }
}

TEST_F(AttendedParty, EveryIncidentEntersTheRulersHistory) {
  using namespace PartyIncident;
  const struct {
    int incident, persons, history;
  } cases[] = {{Compromised, 3, History::SawCompromise},
               {AffairExposed, 3, History::SawAffairExposed},
               {LoversMeet, 2, History::SawLoversMeet},
               {LoversMeet, 3, History::SawLoversWithFavourite},
               {Suitor, 2, History::MetSuitorAtParty},
               {Entertainer, 1, History::NoticedEntertainer},
               {Entertainer, 2, History::SawEntertainerSnubbed},
               {Recommendation, 2, History::PresentedTalent},
               {Showcase, 1, History::ShowedProwess}};
  for (const auto& [incident, count, history] : cases) {
    IdList persons{make_man().id, make_woman().id, make_man().id};
    // Trims the three to the number the case needs, keeping the man first.
    persons.resize(count);
    attend_with({make_man().id, make_man().id, make_man().id}, incident, persons);
    walk_into_it();
    EXPECT_TRUE(has_history(ruler(), history)) << history;
    // An incident is used up by the walk that shows it.
    EXPECT_EQ(dns::partyevent, None);
    root::leaveparty();
  }
}

TEST_F(AttendedParty, APresentedTalentTakesTheFirstCardsOnlyFromAFullerCompany) {
  for (const int others : {1, 2}) {
    IdList guests;
    for (int i = 0; i < others; ++i) guests.push_back(make_man().id);
    const IdList persons{make_man().id, make_woman().id};
    attend_with(guests, PartyIncident::Recommendation, persons);
    walk_into_it();
    // One guest and the two of the incident make three cards, with the guest kept in front. With
    // two guests there would be four, and only the incident's two are shown.
    const IdList expected = others == 1 ? IdList{guests[0], persons[0], persons[1]} : persons;
    EXPECT_EQ(root::toface, expected);
    root::leaveparty();
  }
}

TEST_F(AttendedParty, ClosingAnAudienceLeavesThePartyAsItWas) {
  person& guest = make_man();
  attend_with({guest.id});
  driver::click("move/bts/bt1");
  read_dialogue();
  // Taken after the first walk, since closing the audience must not count as another.
  const int walks = root::inpartytime;
  driver::click(key("move/rrect/content/face", guest.id, "/namebt"));
  ASSERT_TRUE(is_panel_shown("infotoface"));
  driver::click("infotoface/closebt");
  EXPECT_FALSE(is_panel_shown("infotoface"));
  EXPECT_EQ(root::inpartytime, walks);
  EXPECT_EQ(root::toface, IdList{guest.id});
  EXPECT_TRUE(root::onparty && driver::can_press("move/bts/bt1"));
}

TEST_F(AttendedParty, TheHostStandsAmongHerGuestsMarkedAsHost) {
  person& guest = make_man();
  attend_with({guest.id});
  const int host = dns::partycontent[1];
  // The host is put among the guests by hand, as she has to be told apart from them by her mark
  // alone.
  dns::partyp = {guest.id, host};
  driver::click("move/bts/bt1");
  read_dialogue();
  const auto is_marked = [](int id) { return driver::at(key("move/rrect/content/face", id, "/host")).visible(); };
  EXPECT_TRUE(is_marked(host));
  EXPECT_FALSE(is_marked(guest.id));
  EXPECT_THAT(driver::clipped_labels(), testing::IsEmpty());
}

TEST_F(AttendedParty, AnAssassinEndsItAndMaimsHerShield) {
  person& devotee = make_man();
  attend_with({}, PartyIncident::Devotee, {devotee.id});
  walk_into_it();
  EXPECT_EQ(tip(), af("partyevent0"));
  EXPECT_FALSE(root::onparty);
  EXPECT_EQ(dns::ints.get("partyevent0time"), 1);
  EXPECT_TRUE(devotee.hastag(Tag::Lame) && devotee.hastag(Tag::Maimed) && devotee.hastag(Tag::Ill));
  // Two entries for one deed are expected in the ruler's history.
  EXPECT_EQ(count_history(ruler(), History::ShieldedRuler), 2);
}

TEST_F(AttendedParty, ATrystIsOfferedOnlyWhileSheHasVigour) {
  // Enough for one tryst: the first round asks, is granted and brings her to 0. The second finds
  // nothing left, asks nothing and records outcome 2.
  root::sethp(1);
  for (const int outcome : {1, 2}) {
    person& favourite = make_favourite();
    attend_with({favourite.id});
    walk_into_it();
    if (outcome == 1) answer(true);
    EXPECT_EQ(last_history(favourite, History::TrystAtParty).back(), outcome);
    EXPECT_EQ(root::hp(), 0);
    root::leaveparty();
  }
}

TEST_F(AttendedParty, AnOverbearingGuestIsNotRefusedAndAnEmbitteredOneDoesNotAsk) {
  switch_language("1");
  root::sethp(0);
  person& tyrant = make_favourite();
  give_faces();
  attend_with({tyrant.id});
  tyrant.isbahu = true;
  walk_into_it();
  EXPECT_EQ(last_history(tyrant, History::TrystAtParty).back(), 1);
  // He is not put off by her exhaustion, so her vigour goes below 0, where the other favourite
  // would have been turned away.
  EXPECT_EQ(root::hp(), -1);
  take_leave();

  person& embittered = make_favourite();
  // Loyalty below zero outweighs his love: he shuns her, and the party goes on.
  embittered.setloyalty(dns::kingid(), -10);
  attend_with({embittered.id});
  walk_into_it();
  EXPECT_TRUE(has_history(ruler(), History::ShunnedAtParty));
  EXPECT_FALSE(has_history(embittered, History::TrystAtParty));
  EXPECT_TRUE(driver::can_press("move/bts/bt1"));
}

TEST_F(AttendedParty, AWeddingIsAttendedFromItsInvitation) {
  switch_language("1");
  const Record wedding = party_of(Party::Wedding);
  person& bride = who(wedding[2]);
  dns::apply[Petition::Party].push_back(wedding);
  root::sethp(5);
  for (const char* path : {"sysbt/bt0", "sysbt0/bt03"}) driver::click(path);
  // The page may already be open, and pressing its tab again could close it.
  if (!driver::at("apply/content/bg2").shown()) driver::click("apply/content/bt2");
  for (const char* path : {"apply/content/bg2/bt0", "applydetail/bt2"}) driver::click(path);
  // Accepting the invitation costs 3 of her 5.
  EXPECT_EQ(root::hp(), 2);
  EXPECT_EQ(bride.sp, Costume::Wedding);
  take_leave();
  EXPECT_TRUE(bride.ismarried(false));
  // The costume is lent for the party and taken off when it ends.
  EXPECT_EQ(bride.sp, 0);
  EXPECT_TRUE(driver::can_press("sysbt/bt1"));
}

TEST_F(AttendedParty, TheBereavedWearMourning) {
  const Couple parents = make_couple(50);
  person& dead = make_child(parents, {.age = 25});
  make_child(parents, {.sex = Sex::Male, .age = 20});
  make_child(parents, {.age = 8});
  give_faces();
  // She dies after the faces are given, and the funeral is then held by her mother.
  dead.setlive(false);
  root::showparty({Party::Funeral, parents.wife.id, dead.id});
  EXPECT_EQ(parents.husband.sp, Costume::Mourning);
}

TEST_F(AttendedParty, SheHearsOfAnAmbushAndThenOfItsEnd) {
  switch_language("1");
  person& prince = make_person({.pjob = Rank::Prince});
  // Gives the prince an enemy who hates him enough to lie in wait.
  make_man().setloyalty(prince.id, -50);
  root::showparty(party_of(Party::SummerHunt));
  dns::partyevent = PartyIncident::None;
  dns::partyp = {prince.id};
  prince.addflag(Flag::PartyIncident);  // so that mingling draws nothing
  prince.addflag(Flag::MetRuler);
  driver::click("move/bts/bt0");
  {
    // The draws are handed out in order, so an extra one before the ambush would shift 0.81 to
    // another decision.
    const ForcedDraws slain({0, 0, 0, 0.81f}, 0.999f);
    answer(true);
  }
  driver::click("enterwithbt/Image/enterbt");
  EXPECT_THAT(tip(), testing::HasSubstr(af("partyevents01")));
}

TEST_F(AttendedParty, ItGoesOnWithoutAnExecutedGuest) {
  const Record wedding = party_of(Party::Wedding);
  root::showparty(wedding);
  execute_after_attack(who(wedding[3]));
  EXPECT_FALSE(who(wedding[3]).live() || root::toface.contains(wedding[3]));
  // The record keeps the dead groom's id, so the code that concludes the party has to check for
  // itself that he is alive.
  EXPECT_EQ(dns::partycontent, wedding);
  take_leave();
  EXPECT_FALSE(has_gossip(Gossip::LovelessWedding));
  EXPECT_TRUE(driver::can_press("sysbt/bt1"));
}

TEST_F(AttendedParty, AnAttackOnAWalkEndsTheWalk) {
  // A walk instead of a party: the attack must end it and clear the destination.
  root::showmoveto(Destination::Garden);
  execute_after_attack(make_man());
  EXPECT_EQ(root::nowpos, Destination::None);
  EXPECT_TRUE(driver::can_press("sysbt/bt1"));
}

TEST_F(AttendedParty, AWeddingCalledOffMeanwhileIsNotConcluded) {
  const Record wedding = party_of(Party::Wedding);
  root::showparty(wedding);
  // The betrothal ends while the party is on, and its conclusion must not marry the two all the
  // same.
  who(wedding[2]).breakpremarry(false);
  take_leave();
  EXPECT_EQ(who(wedding[2]).par, -1);
}

TEST_F(AttendedParty, NoContestIsHeldForAPrincipalWhoHasDied) {
  for (const int kind : {Party::Sermon, Party::FirstBirthday}) {
    const Record party = party_of(kind);
    root::showparty(party);
    root::inpartytime = 5;
    dns::partyevent = PartyIncident::None;
    // Three living guests are enough company for a contest, so only the death of the principal
    // stands in its way.
    dns::partyp = {make_man().id, make_man().id, make_man().id};
    person& principal = who(party[2]);
    principal.setlive(false);
    walk_into_it();
    take_leave();
    EXPECT_FALSE(has_history(principal, History::OutarguedMonk) ||
                 has_history(principal, History::ChoseAtFirstBirthday));
  }
}

TEST_F(AttendedParty, AnIncidentIsDroppedWhenOneOfItsPersonsHasDied) {
  person& suitor = make_man();
  attend_with({}, PartyIncident::Suitor, {suitor.id});
  // Dies after the incident was set, so it is the walk that has to notice.
  suitor.setlive(false);
  walk_into_it();
  EXPECT_FALSE(has_history(ruler(), History::MetSuitorAtParty));
}

TEST_F(AttendedParty, GoingHomeAfterAnAttackEndsTheParty) {
  person& stranger = make_woman(50);
  attend_with({stranger.id});
  root::gomain();
  EXPECT_FALSE(root::onparty);
  // She never walked up to this guest, yet going home still counts the guests as met.
  EXPECT_TRUE(stranger.hasflag(Flag::MetRuler));
}

TEST_F(AttendedParty, EveryGuestHasSomethingToSay) {
  person& guest = make_man();
  const int other = make_woman().id;
  for (int round = 0; round < 60'000; ++round) {
    // The kinds 0 to 12 come round in turn, about 4,600 times each, while the guest is by chance
    // host, principal, both or neither.
    dns::partycontent = {round % 13, random_pick(IdList{guest.id, other}), random_pick(IdList{guest.id, other}), other};
    // The value -1 stands for a contest without a winner.
    dns::partywiner = random_pick(IdList{-1, guest.id, other});
    guest.cha = random_below(4);
    // One tag at a time, so that a line tied to a tag is not hidden behind another.
    guest.tags = {random_pick(IdList{Tag::Affable, Tag::Forbidding, Tag::Blind, Tag::Robust})};
    guest.setage(chance(0.2f) ? 10 : 30);
    ASSERT_NE(root::repartytalk(guest), "");
  }
}
