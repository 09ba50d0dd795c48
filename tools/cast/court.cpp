// Who there is, and who holds what.
#include "tools/cast/court.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/random.h"
#include "newgame/cast.h"
#include "newgame/cast_seeding.h"
#include "person/life/faces.h"
#include "state/codes/character.h"
#include "state/codes/department.h"
#include "state/codes/place.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/posts.h"
#include "state/store.h"
#include "state/tables.h"
#include "tools/cast/people.h"

namespace {

/// The tutorial has the player fill it.
constexpr int vacant_post = Post::RightViceChancellor;

struct Companion {
  // `id` is the number the person ends up with after renumber(), not the one they are made with.
  int id, sex, age, surname, given_name, character, tag, post;
  float letters, arms;
};

// docs/world.md tells who they are.
constexpr Companion companions[] = {
    {2, Sex::Male, 29, 351, 24, Character::Gentle, Tag::LiteraryGenius, Post::LeftChancellor, 96, 42},
    {287, Sex::Female, 28, 333, 33, Character::Spirited, Tag::MartialGenius, Post::NorthCommander, 44, 93},
    {288, Sex::Male, 27, 301, 45, Character::Aloof, Tag::Faithful, Post::PlumeGuardMarshal, 48, 90},
    {289, Sex::Female, 27, 90, 59, Character::Wily, Tag::Clever, Post::ChiefCensor, 86, 51},
    {290, Sex::Male, 25, 133, 13, Character::Spirited, Tag::Robust, Post::GoldGuardMarshal, 37, 85},
    {291, Sex::Male, 26, 382, 28, Character::Wily, Tag::Beautiful, Post::Academician, 82, 33},
};

// The values index dns::shijianamel, so the order here decides which surname a clan bears:
// Shangguan takes entry 0, Cui entry 4.
enum Clan { Shangguan, Pei, Han, Xie, Cui };

struct ClanFounder {
  int id, clan, sex, post;
};

constexpr ClanFounder clan_founders[] = {
    {3, Shangguan, Sex::Female, Post::ChiefCounsellor}, {4, Shangguan, Sex::Male, Post::RitesMinister},
    {10, Pei, Sex::Male, Post::GrandSecretary},         {11, Han, Sex::Female, Post::WarMinister},
    {16, Han, Sex::Male, Post::LiangzhouGovernor},      {23, Xie, Sex::Female, Post::RevenueMinister},
    {24, Pei, Sex::Female, Post::ViceCounsellor},       {29, Cui, Sex::Male, Post::JusticeMinister},
    {30, Xie, Sex::Male, Post::YangzhouGovernor},       {94, Shangguan, Sex::Female, Post::ViceSecretary},
};

/// How many hold a post at first. The revenue and the cost of court and armies hang on the first six departments,
/// so those are the best staffed; the exam has the lower seats to fill.
int first_holders(int post) {
  if (is_one_of(post, Post::Heir, vacant_post)) return 0;
  const PostRow& row = dns::post_row(post);
  const int department = dns::getjobt(post);
  // Tested ahead of the general rule, so a guards post has one holder at most, however many seats
  // its row gives.
  if (department == Department::Guards) return row.grade <= 7 ? 1 : 0;
  if (between(department, Department::Justice, Department::Envoys)) return 1;
  // Grade 1 is the highest. Lower posts outside Revenue are a third staffed, rounded up: 7 seats
  // give 3 holders, and a single seat still gives 1.
  return row.grade <= 5 || department == Department::Revenue ? row.seats : (row.seats + 2) / 3;
}

/// One element a seat, the highest grades first.
List<int> seats_to_fill() {
  List<int> seats;
  for (const List<Tier>& department : dns::jobc) {
    for (const Tier& tier : department) {
      for (const int post : tier) seats.append(List<int>::filled(first_holders(post), post));
    }
  }
  // Posts in the provinces carry the province in their hundreds: province 3 adds 300 to the post.
  // These and the army posts don't pass through first_holders, so each is listed once.
  for (int province = Place::Jizhou; province <= Place::Shuzhou; ++province) {
    for (const int post : {Post::Governor, Post::ViceGovernor, Post::Magistrate})
      seats.push_back(post + 100 * province);
  }
  for (const int army : {0, 1}) {
    for (const int office : {0, 1, 2, 3}) seats.push_back(army_post(army, office));
  }
  // people() works from the front of this list and moves on to the juniors at the first grade
  // below 5, so the order by grade must hold.
  std::stable_sort(seats.begin(), seats.end(),
                   [](int a, int b) { return dns::post_row(a).grade < dns::post_row(b).grade; });
  return seats;
}

class Realm {
 public:
  // The order matters. Named people take their posts first, so that the later loops fill only what
  // is left. Marriages come once offspring_ is complete, and before find_junior, which looks at
  // spouses. Mentors are chosen before the foreign courts exist. gather_households compares ids by
  // order of making, and wanted_ids_ and offspring_ hold the ids people were made with, so
  // renumber comes last.
  void people() {
    make_founder();
    for (const Companion& companion : companions) make_companion(companion);
    for (const ClanFounder& founder : clan_founders) make_clan_branch(founder);
    while (dns::post_row(seats_.front()).grade <= 5) make_high_official(seats_.front());
    marry_houses_together();
    while (!seats_.empty()) seat(find_junior(), seats_.front());
    make_spare_officials();
    give_mentors();
    make_foreign_court(Nation::North, Place::NorthKingdom, 0);
    make_foreign_court(Nation::South, Place::SouthKingdom, Rank::SouthKing - Rank::NorthKing);
    gather_households();
    renumber(wanted_ids_);
  }

 private:
  // Taking the post off seats_ is what moves the loops in people() forward; appointing somebody
  // without it would leave the seat to be filled again.
  void seat(person& p, int post) {
    appoint(p, post);
    seats_.remove(post);
  }

  void make_founder() {
    person& founder = make_stranger(Sex::Female, 26);
    founder.tags.clear();
    founder.setjob(Post::Ruler);
    founder.prov = Place::Capital;
    founder.blacknum = 0;
    wanted_ids_.set(founder.id, FounderId);
  }

  void make_companion(const Companion& sketch) {
    person& p = make_stranger(sketch.sex, sketch.age);
    make_sound(p);
    // Draws new faces until one suits. Each test follows a call of facetocha, so the character set
    // in the body counts only if that call leaves it standing, and a face that leads to another
    // character is thrown away.
    for (dns::facetocha(p.id); p.cha != sketch.character || !has_plain_colouring(p); dns::facetocha(p.id)) {
      dns::beauty(dns::personsface.set(p.id, dns::creatface(p.id, p.sex, Nation::Realm)));
      p.cha = sketch.character;
    }
    p.namel = sketch.surname;
    p.namef = sketch.given_name;
    p.tags = {sketch.tag};
    p.blacknum = 0;
    seat(p, sketch.post);
    // The skills are set last, so that nothing done earlier in this method can shift the sketch's
    // figures.
    p.setskill0(sketch.letters);
    p.setskill1(sketch.arms);
    wanted_ids_.set(p.id, sketch.id);
  }

  static bool has_plain_colouring(const person& p) { return dns::personsface[p.id][Face::HairColour + 2] < 100; }

  void make_clan_branch(const ClanFounder& sketch) {
    person& head = make_stranger(sketch.sex, random_through(45, 49));
    make_sound(head);
    head.namel = dns::shijianamel[sketch.clan];
    wanted_ids_.set(head.id, sketch.id);
    seat(head, sketch.post);
    make_sound(make_spouse(head));
    // A founder outside dns::gover puts all the children into offspring_. One within it puts in
    // only the elder daughter, made with the younger parent's age less 19: parents of 47 and 45
    // give 26. The son and the younger daughter stay out, so neither marry_houses_together nor
    // find_junior picks them.
    if (!dns::gover.contains(sketch.post)) return offspring_.append(make_children(head, 4));

    // Each noble of the council has one son whom the ruler may take as a consort.
    offspring_.push_back(make_child(head, Sex::Female, std::min(head.age(), who(head.par).age()) - 19).id);
    person& son = make_child(head, Sex::Male, random_through(20, 22));
    son.tags = {Tag::Beautiful};
    make_sound(son);
    // One row of clan_founders holds this post, so 81 is claimed once.
    if (sketch.post == Post::ChiefCounsellor) wanted_ids_.set(son.id, 81);
    make_child(head, Sex::Female, random_through(12, 16));
  }

  void make_high_official(int post) {
    const int grade = dns::post_row(post).grade;
    person& head = make_stranger(EitherSex, grade <= 3 ? random_through(36, 48) : random_through(28, 45));
    if (dns::minister.contains(post)) make_sound(head);
    seat(head, post);
    // Of grades 4 and 5 nearly half stay without a household; grades 1 to 3 always get a spouse
    // and children.
    if (grade > 3 && chance(0.45f)) return;
    make_spouse(head);
    const IdList children = make_children(head, random_through(1, grade <= 3 ? 3 : 2));
    if (!dns::gover.contains(post)) offspring_.append(children);
  }

  // A `par` of -1 means no spouse.
  static bool is_free(const person& p) { return p.par == -1 && p.age() >= 21; }

  void marry_houses_together() {
    for (const int id : offspring_) {
      person& p = who(id);
      // Asked again for each person, since an earlier turn of the loop may have wed them.
      if (!is_free(p) || !chance(0.7f)) continue;
      IdList matches = offspring_;
      // The test of sex also drops `p` from its own matches. With a gap of 4 years allowed,
      // someone of 24 may wed someone of 28 but not of 29.
      matches.remove_if([&p](int other_id) {
        const person& other = who(other_id);
        return !is_free(other) || other.sex == p.sex || other.namel == p.namel || std::abs(other.age() - p.age()) > 4;
      });
      if (matches.empty()) continue;
      wed(p, who(random_pick(matches)));
      // These children are not added to offspring_, which the loop is still walking through.
      make_children(p, random_through(1, 2));
    }
  }

  /// The grown child of a house while there is one to spare, else a newcomer. One of a couple stays at home.
  person& find_junior() {
    for (const int id : offspring_) {
      person& p = who(id);
      // Whoever is seated has a grade from then on, so the next call passes over them and their
      // spouse. The seats come highest first, so those early in offspring_ get the better ones.
      if (p.age() >= 20 && p.jobl() == 0 && (p.par == -1 || who(p.par).jobl() == 0)) return p;
    }
    return make_stranger(EitherSex, random_through(23, 38));
  }

  static void make_spare_officials() {
    // These get a grade but take nothing from seats_, which is empty by now. Age rises with rank:
    // grade 9 gives 24 to 30, grade 3 gives 36 to 42.
    for (const int grade : {3, 4, 4, 4, 5, 5, 5, 6, 6, 7, 7, 8, 8, 9}) {
      give_grade(make_stranger(EitherSex, random_through(24, 30) + 2 * (9 - grade)), grade, false);
    }
    for (const int grade : {3, 4, 5, 6, 7, 8}) {
      give_grade(make_stranger(EitherSex, random_through(22, 28) + 2 * (9 - grade)), grade, true);
    }
  }

  void give_mentors() const {
    for (person& pupil : dns::persons) {
      // Leaves out those without a grade (0), grades 1 to 3, and everyone with a wanted id, such
      // as the companions and clan founders.
      if (pupil.jobl() < 4 || wanted_ids_.contains(pupil.id) || !chance(0.45f)) continue;
      // Gathered afresh for each pupil, because an earlier pairing may have used up a mentor's
      // room. A pupil of 30 needs a mentor of at least 40.
      IdList mentors;
      for (const person& p : dns::persons) {
        const bool is_senior = between(p.jobl(), 2, 3) && p.age() >= pupil.age() + 10 && p.isgen == pupil.isgen;
        const bool has_room = p.apps.size() < 3 && !p.cds.contains(pupil.id) && !dns::gover.contains(p.job());
        if (is_senior && has_room) mentors.push_back(p.id);
      }
      if (!mentors.empty()) apprentice(pupil, who(random_pick(mentors)));
    }
  }

  /// `shift` is added to the northern court's ranks.
  static void make_foreign_court(int nation, int place, int shift) {
    // The ranks below are named for the north. For the south, `shift` turns NorthKing into
    // SouthKing, and the others come out right only while both nations' ranks are listed in the
    // same order.
    const auto install = [=](person& p, int rank) -> person& {
      p.setpjob(rank + shift);
      p.pos = place;
      return p;
    };
    // Returns the head of the house, so that the caller can add to the skills after make_sound has
    // run.
    const auto make_house = [&](int rank, int spouses_rank, int childrens_rank, int age, int children) -> person& {
      person& head = install(make_stranger(Sex::Male, age, nation), rank);
      make_sound(head);
      install(make_spouse(head, nation), spouses_rank);
      for (const int child : make_children(head, children)) install(who(child), childrens_rank);
      return head;
    };
    person& king = make_house(Rank::NorthKing, Rank::NorthKingsSpouse, Rank::NorthRoyalChild, 44, 4);
    king.addskill0(15);
    king.addskill1(20);
    make_house(Rank::NorthGeneral, Rank::NorthNoble, Rank::NorthNoble, 38, 2).addskill1(35);
    make_house(Rank::NorthNoble, Rank::NorthNoble, Rank::NorthNoble, 33, 1);
    for (int i = 0; i < 3; ++i) install(make_stranger(EitherSex, random_through(19, 30), nation), Rank::NorthNoble);
  }

  /// Those without a post live with a spouse who has one, or else with their parents, who were made before them.
  static void gather_households() {
    for (person& p : dns::persons) {
      if (p.job() != Post::None) continue;
      const person* spouse = dns::persons.find(p.par);
      // When neither of a couple has a post, the one with the higher id follows the other, so that
      // they don't trade places. If 40 and 52 are wed, 40 goes to the parents and 52 goes to 40.
      if (spouse && (spouse->job() != Post::None || spouse->id < p.id)) {
        p.pos = spouse->pos;
      } else if (p.fa != -1) {
        p.pos = who(p.fa).pos;
      }
    }
  }

  // A post with several holders to find stands here several times. The list must be empty before
  // people() goes on to the spare officials.
  List<int> seats_ = seats_to_fill();
  // From the id a person was made with to the id they are to have; renumber applies it at the end.
  IdMap wanted_ids_;
  IdList offspring_;  ///< children of the great houses, who may marry each other and take the lower posts
};

}  // namespace

// The Realm lasts only for this call; the people it makes stay behind in the dns tables.
void people_the_realm() { Realm().people(); }
