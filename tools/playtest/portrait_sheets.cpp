/*
 * Draws invented people in grids and writes each grid to a PNG. A Studio sets the running game
 * aside first, because the sitters are created in the same global stores the game uses, and puts
 * it back when it goes out of scope. The sitter functions add a person and a face, the sheet
 * functions vary age, rank, post or costume and hand each person to a Sheet, and the Sheet paints
 * nothing until it is saved. The column counts given when saving match the order in which the
 * sheet functions add people, so the two must be changed together.
 */
#include "tools/playtest/portrait_sheets.h"

#include <algorithm>
#include <array>

#include "core/random.h"
#include "newgame/portrait_painter.h"
#include "person/life/faces.h"
#include "person/person.h"
#include "state/codes/costume.h"
#include "state/codes/nation.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/face_tables.h"
#include "state/store.h"
#include "tools/playtest/command.h"

namespace {

constexpr std::array sexes{Sex::Female, Sex::Male};

/// Gives the sitters a world of their own.
class Studio {
 public:
  // The member is initialised before the body runs, so saveface is copied before the game is
  // parked.
  Studio() : unsaved_faces_(dns::saveface) { dns::park_game(); }
  // A copy would restore the parked game a second time when destroyed.
  Studio(const Studio&) = delete;
  Studio& operator=(const Studio&) = delete;
  ~Studio() {
    dns::restore_parked_game();
    // Comes after the restore, so the copy has the last word on saveface.
    dns::saveface = unsaved_faces_;
  }

 private:
  OrderedMap<int, std::string> unsaved_faces_;
};

class Sheet {
 public:
  // The layers are worked out now, from the person as they stand, so one person can be changed and
  // added again, as ages() does.
  void add(const person& p) { portraits_.push_back(portrait_layers(p, dns::personsface[p.id])); }

  void save(const std::string& path, int columns, int size) const {
    // The row count rounds up, so a last, partly filled row still gets its height: 41 portraits in
    // 9 columns give 49 / 9 = 5 rows.
    Picture sheet(columns * size, (portraits_.size() + columns - 1) / columns * size);
    for (int y = 0; y < sheet.height; ++y) {
      for (int x = 0; x < sheet.width; ++x) std::ranges::copy(paper, sheet.pixel(x, y));
    }
    for (int i = 0; i < portraits_.size(); ++i) {
      // Portrait 23 in 10 columns of 192 pixels goes to column 3, row 2: left 576, top 384.
      paste(sheet, paint_portrait(portraits_[i], size), i % columns * size, i / columns * size);
    }
    save_png(sheet, path);
  }

 private:
  static constexpr std::array<std::uint8_t, 4> paper{222, 216, 190, 255};

  static void paste(Picture& sheet, const Picture& portrait, int left, int top) {
    for (int y = 0; y < portrait.height; ++y) {
      for (int x = 0; x < portrait.width; ++x) {
        const std::uint8_t* from = portrait.pixel(x, y);
        std::uint8_t* to = sheet.pixel(left + x, top + y);
        // Blends by the portrait's alpha in int, so a negative difference is fine: 222 under 22 at
        // alpha 128 gives 222 - 100 = 122. The sheet's own alpha is left out and stays at the
        // paper's 255.
        for (int c = 0; c < 3; ++c) to[c] = static_cast<std::uint8_t>(to[c] + (from[c] - to[c]) * from[3] / 255);
      }
    }
  }

  List<PortraitLayers> portraits_;
};

// Ids follow the store's count, which keeps them unique only as long as nobody is removed from it.
person& sitter(int sex, int age, int nation = Nation::Realm) {
  person& p = dns::persons.create(dns::persons.size() + 1);
  p.sex = sex;
  p.setage(age);
  dns::personsface.set(p.id, dns::creatface(p.id, sex, nation));
  return p;
}

person& beautiful_sitter(int sex, int nation = Nation::Realm) {
  person& p = sitter(sex, 25, nation);
  dns::beauty(dns::personsface[p.id]);
  return p;
}

// The face from sitter() is replaced. Both parents' ids must be stored first, since creatsonface
// is given only the child's id.
person& child_of(const person& mother, const person& father, int sex, int age) {
  person& p = sitter(sex, age);
  p.mo = mother.id;
  p.fa = father.id;
  dns::personsface.set(p.id, dns::creatsonface(p.id));
  return p;
}

Sheet adults() {
  const List<int> ranks{Rank::None, Rank::None, Rank::Clansman, Rank::NorthRebel};
  Sheet sheet;
  for (int i = 0; i < 100; ++i) {
    // Adding the row number shifts each row by one, which gives a checkerboard in 10 columns: 9
    // and 10 are both male. Without it each column would hold one sex.
    person& p = sitter(sexes[(i + i / 10) % 2], random_through(18, 60));
    p.setpjob(random_pick(ranks));
    if (chance(0.3f)) p.setjob(random_through(Post::LeftChancellor, Post::TouringCensor));
    sheet.add(p);
  }
  return sheet;
}

int nation_of_costume(int costume) {
  if (costume == Costume::FarLander) return Nation::FarLand;
  // Dividing by ten compares the tens of the codes, so codes 50 to 59 would count as one family.
  if (costume / 10 == Costume::NorthNoble / 10) return Nation::North;
  return costume / 10 == Costume::SouthNoble / 10 ? Nation::South : Nation::Realm;
}

/// Every robe, under the headdress of the same number where there is one; then the consorts.
Sheet costumes(int sex) {
  List<int> numbers = (sex == Sex::Male ? dns::cloth3h : dns::cloth4h).keys();
  std::ranges::sort(numbers);
  Sheet sheet;
  for (const int costume : numbers) {
    person& p = beautiful_sitter(sex, nation_of_costume(costume));
    p.sp = costume;
    if (costume == Costume::Ruler) p.setjob(Post::Ruler);
    sheet.add(p);
  }
  for (const int rank : {Rank::NobleConsort, Rank::PureConsort, Rank::VirtuousConsort, Rank::WorthyConsort,
                         Rank::LesserConsort, Rank::Attendant}) {
    // Only the men's sheet gets consorts; for women the loop ends before its first sitter.
    if (sex != Sex::Male) break;
    person& p = beautiful_sitter(sex);
    p.setpjob(rank);
    sheet.add(p);
  }
  return sheet;
}

/// For each sex a row of beautiful faces and a row of ugly ones.
Sheet beauty_and_ugliness() {
  Sheet sheet;
  for (const int sex : sexes) {
    for (int i = 0; i < 6; ++i) sheet.add(beautiful_sitter(sex));
    for (int i = 0; i < 6; ++i) {
      const person& p = sitter(sex, 25);
      dns::ugly(dns::personsface[p.id]);
      sheet.add(p);
    }
  }
  return sheet;
}

/// Each row is one life, then the same person blind as a child and as an adult.
Sheet ages() {
  Sheet sheet;
  for (const int rank : {Rank::None, Rank::ImperialChild}) {
    for (const int sex : sexes) {
      person& p = beautiful_sitter(sex);
      p.setpjob(rank);
      // Six ages here and two blind ones below fill one row of eight.
      for (const int age : {1, 8, 20, 48, 60, 78}) {
        p.setage(age);
        sheet.add(p);
      }
      // The tag stays on from here, so the sighted ages have to be added first.
      p.tags.insert(Tag::Blind);
      for (const int age : {8, 20}) {
        p.setage(age);
        sheet.add(p);
      }
    }
  }
  return sheet;
}

/// Two couples; a daughter of one and a son of the other, each beside a sibling; and that pair's children.
Sheet family() {
  Sheet sheet;
  List<const person*> parents;
  for (int couple = 0; couple < 2; ++couple) {
    const person& mother = sitter(Sex::Female, 66);
    const person& father = sitter(Sex::Male, 68);
    sheet.add(mother);
    sheet.add(father);
    // The pointers are used after more people are created, so this relies on the store not moving
    // them. The order is daughter, son, daughter, son, which makes front() and back() children of
    // different couples.
    for (const int sex : sexes) parents.push_back(&child_of(mother, father, sex, 42));
  }
  for (const person* p : parents) sheet.add(*p);
  int born = 0;
  for (const int age : {22, 19, 9, 2}) sheet.add(child_of(*parents.front(), *parents.back(), sexes[born++ % 2], age));
  return sheet;
}

int write_sheets(const playtest::Options& options) {
  playtest::write_portrait_sheets(options.operand(0));
  return 0;
}

const playtest::Command command{"portraits", "DIR   contact sheets of portraits, as PNG files", write_sheets};

}  // namespace

// The Studio must be declared before the first sheet and outlive the last; all six share it, so
// ids run on from one sheet to the next.
void playtest::write_portrait_sheets(const std::string& folder) {
  const Studio studio;
  const std::string stem = folder + "/portraits-";
  adults().save(stem + "adults.png", 10, 192);
  costumes(Sex::Female).save(stem + "costumes-women.png", 9, 192);
  costumes(Sex::Male).save(stem + "costumes-men.png", 10, 192);
  beauty_and_ugliness().save(stem + "beauty.png", 6, 384);
  ages().save(stem + "ages.png", 8, 192);
  family().save(stem + "family.png", 4, 384);
}
