/*
 * Checks portraits from their sprites up to the finished image. A sitter's face is stored in
 * `dns::personsface`, `portrait_layers` turns person and face into named, tinted sprites, and
 * `paint_portrait` turns those layers into pixels. `faceCamera` does this for image nodes through
 * a queue that is worked off in `driver::settle()`, so results are read only after that call. The
 * tests that change how parts are drawn ahead or how many are kept set this back before their
 * checks.
 */
#include "shell/portraits.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "core/resources.h"
#include "newgame/portrait_painter.h"
#include "person/life/faces.h"
#include "state/codes/costume.h"
#include "state/codes/nation.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/face_tables.h"
#include "state/posts.h"
#include "state/sprites.h"
#include "support/scene_test.h"
#include "support/world_test.h"

namespace {

class Portraits : public WithScene<WorldTest> {
 protected:
  /// With the first variant of everything.
  static person& sitter(const Sketch& sketch = {}) {
    person& p = make_person(sketch);
    // In force until the function returns, so it covers `creatface` but not `make_person` above
    // it. With free draws the part numbers named in the tests could not be relied on.
    const auto draws = ForcedDraws::always(0);
    dns::personsface.set(p.id, dns::creatface(p.id, p.sex, Nation::Realm));
    return p;
  }
  // Comparing the end of the name keeps cloth2 apart from cloth20, and a part written with its
  // set, such as c2_body0, also tells a girl's body from a woman's.
  static bool shows(const person& p, const std::string& part) {
    return std::ranges::any_of(portrait_layers(p, dns::personsface[p.id]),
                               [&](const PortraitLayer& layer) { return layer.sprite.ends_with(part); });
  }
  // The sprite is emptied first, so any name found in it later was put there by the camera.
  static Node new_image() { return panel("gallery").add("gallerycard")["Image"].set_sprite(""); }
};

TEST_F(Portraits, EveryLayerOfEveryCostumeShips) {
  for (const int sex : {Sex::Male, Sex::Female}) {
    // Column `i` of a row tells whether the sprite with `suffixes[i]` exists, and the check works
    // both ways: a robe's row of 1, 0 demands the plain sprite and also fails if a `_c` one ships.
    // The order of the suffixes must therefore follow the columns.
    const auto check = [sex](const std::string& stem, const auto& table, const List<std::string>& suffixes) {
      for (const int number : table.keys()) {
        for (int i = 0; i < suffixes.size(); ++i) {
          const std::string part = stem + std::to_string(number) + suffixes[i];
          EXPECT_EQ(has_face_sprite(sex, part), table[number][i]) << face_sprite(sex, part);
        }
      }
    };
    check("acch", sex == Sex::Male ? dns::hair3h : dns::hair4h, {"", "_c", "_u", "_u_c", "_b", "_b_c"});
    check("cloth", sex == Sex::Male ? dns::cloth3h : dns::cloth4h, {"", "_c"});
  }
}

TEST_F(Portraits, EveryFeatureAFaceCanNameShips) {
  for (const int sex : {Sex::Male, Sex::Female}) {
    // Index into the limits kept as pairs: 0 for a man, 1 for a woman. Each limit is the highest
    // number in use and not a count, which is why `check` runs up to and including it.
    const int highest = sex - Sex::Male;
    const auto check = [sex](const std::string& part, int last) {
      for (int number = 0; number <= last; ++number) {
        EXPECT_TRUE(has_face_sprite(sex, part + std::to_string(number))) << face_sprite(sex, part) << number;
      }
    };
    check("body", dns::c_bodyn[highest]);
    check("ear", 1);
    check("brow", dns::c_brown[highest]);
    for (const char* eye : {"eye", "eyeb", "eyee"}) check(eye, dns::c_eyen[highest]);
    check("mou", dns::c_moun[highest]);
    check("fhair", dns::c_fhairn[highest]);
    check("bhair", dns::c_bhairn[highest]);
    // The parts of old age come as lists of numbers, so gaps between them are allowed and only the
    // listed ones are looked for.
    const auto check_each = [sex](const std::string& part, const List<int>& numbers) {
      for (const int number : numbers) {
        EXPECT_TRUE(has_face_sprite(sex, part + std::to_string(number))) << part << number;
      }
    };
    check_each("olde", sex == Sex::Male ? dns::olde3 : dns::olde4);
    check_each("oldm", sex == Sex::Male ? dns::oldm3 : dns::oldm4);
    check("accf", 1);

    // The last variant of every robe and headdress that a face can draw has its row.
    const auto& robes = sex == Sex::Male ? dns::cloth3h : dns::cloth4h;
    const auto& headdresses = sex == Sex::Male ? dns::hair3h : dns::hair4h;
    // A costume's code is the first row of its block and the drawn variant is added to it: with a
    // limit of 2, a costume at 60 needs row 62.
    for (const auto& [first, variants] : {std::pair{Costume::Great, &dns::c_cloth1n},
                                          {Costume::Gentry, &dns::c_cloth2n},
                                          {Costume::Rich, &dns::c_cloth3n},
                                          {Costume::Common, &dns::c_cloth4n},
                                          {Costume::Clan, &dns::c_cloth5n}}) {
      EXPECT_TRUE(robes.contains(first + (*variants)[highest])) << first;
    }
    for (const auto& [first, variants] : {std::pair{Costume::Clan, &dns::c_hacc1n},
                                          {Costume::Official, &dns::c_hacc2n},
                                          {Costume::Armour, &dns::c_hacc3n},
                                          {Costume::Rich, &dns::c_hacc4n}}) {
      EXPECT_TRUE(headdresses.contains(first + (*variants)[highest])) << first;
    }

    // Children and babies.
    const int young = sex - 2;
    // The sets of the young are numbered two below those of the grown: a woman's parts begin with
    // c4_, a girl's with c2_. Back hair has a part numbered -1 as well, the one a mourner shows.
    for (const char* part :
         {"body0", "ear0", "ear1", "brow0", "mou0", "eye0", "eyeb0", "fhair0", "bhair0", "bhair-1", "accf0", "babybody",
          "babyear0", "babyear1", "babyhair", "babycloth", "babyacch_b", "acch105_u", "acch105_b"}) {
      EXPECT_TRUE(has_face_sprite(young, part)) << face_sprite(young, part);
    }
    for (const int robe : {2, 4, 13, 60, 70, 81, 91, 105, 110}) {
      EXPECT_TRUE(has_face_sprite(young, "cloth" + std::to_string(robe))) << robe;
    }
  }
}

TEST_F(Portraits, AnyoneOfAnyRankIsDressed) {
  for (const int sex : {Sex::Male, Sex::Female}) {
    for (const int age : {0, 9, 60}) {
      for (int rank = Rank::Bondservant; rank <= Rank::FarLander; ++rank) {
        const person& p = sitter({.sex = sex, .age = age, .pjob = rank});
        // Searching anywhere in the name lets a baby's babycloth count as a robe too.
        const auto is_robe = [](const PortraitLayer& layer) { return layer.sprite.find("cloth") != std::string::npos; };
        EXPECT_TRUE(std::ranges::any_of(portrait_layers(p, dns::personsface[p.id]), is_robe)) << rank;
      }
    }
  }
}

TEST_F(Portraits, AnyoneInAnyPostIsDressed) {
  for (const int sex : {Sex::Male, Sex::Female}) {
    for (const int post : dns::jobstate.keys()) {
      const person& p = sitter({.sex = sex, .job = post});
      // Asks only that the layers can be gathered without an exception, which is less than the
      // search for a robe made for the ranks.
      EXPECT_NO_THROW(portrait_layers(p, dns::personsface[p.id])) << post;
    }
  }
}

TEST_F(Portraits, ShowAgeAndStation) {
  struct Case {
    Sketch who;
    const char* part;
    bool shown = true;
  };
  // A sketch without a sex is a woman's. Ages are tried on both sides of a limit: a baby at 3 and
  // a child at 4, still a child at 15 and grown at 16, lines around the eyes at 46 but not at 45.
  // Rank goes before office: the chancellor wears cloth20, but as heir cloth2.
  const Case cases[] = {
      {{.age = 3}, "c2_babybody"},
      {{.age = 4}, "c2_body0"},
      {{.sex = Sex::Male, .age = 15, .pjob = Rank::Prince}, "c1_cloth4"},
      {{.age = 16}, "c4_body0"},
      {{.age = 45}, "olde0", false},
      {{.age = 46}, "olde0"},
      {{.job = Post::LeftChancellor}, "cloth20"},
      {{.job = Post::Academician}, "cloth24"},
      {{.job = Post::SouthGeneral}, "cloth32"},
      {{.job = Post::LeftChancellor, .pjob = Rank::Heir}, "cloth2"},
      {{.sex = Sex::Male, .pjob = Rank::WorthyConsort}, "acce10"},
      {{.sex = Sex::Male, .pjob = Rank::SouthHostage}, "cloth91"},
      {{.sex = Sex::Male, .job = Post::Monk}, "fhair0", false},
      {{.sex = Sex::Male, .pjob = Rank::Heir}, "cloth70_c"},  // the heir's robe is cut for a woman only
  };
  for (const Case& c : cases) EXPECT_EQ(shows(sitter(c.who), c.part), c.shown) << c.part;

  person& mourner = sitter({.job = Post::LeftChancellor});
  // Changed after the face was made, so the mourning robe has to come from `portrait_layers`, in
  // spite of the office held.
  mourner.sp = Costume::Mourning;
  EXPECT_TRUE(shows(mourner, "cloth105") && shows(mourner, "bhair-1"));
}

TEST_F(Portraits, SkinComesOutAsItsSwatch) {
  for (int tone = 0; tone < dns::bodycolor.size(); ++tone) {
    // `bodycolor` holds the tint given to the painter and `bodycolors` the colour shown for it, so
    // the two tables must keep the same order. The pixel lies on the middle line of the 96-pixel
    // picture, a little above its centre.
    const List<int>& colour = dns::bodycolor[tone];
    const Picture head = paint_portrait({{face_sprite(Sex::Female, "body0"), {colour[0], colour[1], colour[2]}}}, 96);
    const std::uint8_t* forehead = head.pixel(48, 36);
    EXPECT_NEAR(forehead[0], dns::bodycolors[tone].r, 6) << tone;
    EXPECT_NEAR(forehead[1], dns::bodycolors[tone].g, 6) << tone;
    EXPECT_NEAR(forehead[2], dns::bodycolors[tone].b, 6) << tone;
  }
}

TEST_F(Portraits, PartsDrawnAheadOnOtherThreadsPaintAsPartsDrawnHere) {
  // A lone untinted part over the transparent ground is the part itself.
  const auto drawn_here = [](const std::string& sprite, int size) {
    // Draws straight from the resource, past the painter and the parts it keeps, to have something
    // independent to compare with.
    return rasterise_svg(resource(sprite + ".svg"), size, size).rgba;
  };
  draw_ahead_without_display(true);
  const std::string waited = face_sprite(Sex::Female, "body0");
  const std::string claimed = face_sprite(Sex::Male, "body0");
  prepare_portrait({{waited, {}}}, 72);
  // Gives another thread time to finish the first part. The pixels expected do not depend on it,
  // so a slow machine only makes the case less telling.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  // One asked for at once is drawn by whichever thread comes first.
  prepare_portrait({{claimed, {}}}, 72);
  // Painted right after its request and before the other part, which leaves the threads little
  // time to finish it first.
  const Picture from_claimed = paint_portrait({{claimed, {}}}, 72);
  const Picture from_waited = paint_portrait({{waited, {}}}, 72);
  draw_ahead_without_display(false);
  EXPECT_EQ(from_waited.rgba, drawn_here(waited, 72));
  EXPECT_EQ(from_claimed.rgba, drawn_here(claimed, 72));
}

TEST_F(Portraits, TheQueueGoesOnPastLostImagesAndFaces) {
  const person& earlier = sitter();
  person& reborn = make_woman();
  reborn.setpastlife(earlier.id);
  // With her face gone, the camera has to restore it from the earlier life set above.
  dns::personsface.erase(reborn.id);
  const Node first = new_image();
  const Node gone = new_image();
  const Node blank = new_image();
  const Node last = new_image();

  faceCamera camera(64);
  camera.addface(earlier.id, first);
  camera.addface(earlier.id, gone);
  // Both requests for `blank` leave it empty: nobody has the id 9999, and the first request for
  // the reborn woman is spent on restoring her face. Her next request, for `last`, is the one that
  // gets a picture.
  camera.addface(9999, blank);
  camera.addface(reborn.id, blank);
  camera.addface(reborn.id, last);
  // Destroyed while its request still waits in the queue, which must pass over it and go on.
  gone.destroy();
  driver::settle();

  EXPECT_NE(first.sprite(), "");
  EXPECT_EQ(blank.sprite(), "");
  EXPECT_NE(last.sprite(), "");
  EXPECT_EQ(dns::personsface[reborn.id].from(1), dns::personsface[earlier.id].from(1));
  // A restored face is also marked in `saveface`, whereas the comparison above leaves out the
  // first field.
  EXPECT_TRUE(dns::saveface.contains(reborn.id));
}

TEST_F(Portraits, OnlyAMissingOrBrokenFaceIsRepaired) {
  const person& earlier = sitter();
  person& reborn = sitter({.sex = Sex::Female});
  reborn.setpastlife(earlier.id);
  const Node image = new_image();
  faceCamera camera(64);
  camera.addface(reborn.id, image);
  driver::settle();
  const std::string drawn = image.sprite();

  // Her features are sound, but her robe is one that was never made: the portrait fails and her face is kept.
  Record face = dns::personsface[reborn.id];
  face[Face::CommonRobe] = 60;
  dns::personsface.set(reborn.id, face);
  camera.addface(reborn.id, image);
  driver::settle();
  // A portrait that fails leaves the picture drawn before in its place.
  EXPECT_EQ(image.sprite(), drawn);
  EXPECT_EQ(dns::personsface[reborn.id], face);

  // A face with a feature that has no sprite is broken, and she takes her earlier face again.
  face[Face::Body] = 99;
  dns::personsface.set(reborn.id, face);
  camera.addface(reborn.id, image);
  camera.addface(earlier.id, new_image());
  driver::settle();
  // Both faces came from the same forced draws, so past the first field they differ only in the
  // robe and body changed here. Equality means that the whole face was taken over, robe included,
  // and not just the broken body.
  EXPECT_EQ(dns::personsface[reborn.id].from(1), dns::personsface[earlier.id].from(1));
  EXPECT_TRUE(dns::saveface.contains(reborn.id));
}

TEST_F(Portraits, PartsDroppedPastTheBudgetAreDrawnAgainTheSame) {
  std::vector<PortraitLayers> faces;
  for (const int sex : {Sex::Male, Sex::Female}) {
    for (const int age : {9, 30, 60}) {
      for (const int rank : {Rank::Bondservant, Rank::FarLander}) {
        const person& p = sitter({.sex = sex, .age = age, .pjob = rank});
        faces.push_back(portrait_layers(p, dns::personsface[p.id]));
      }
    }
  }
  const auto paint_all = [&] {
    std::vector<std::vector<std::uint8_t>> pictures;
    for (const PortraitLayers& layers : faces) {
      // Finished pictures are forgotten before each painting, so that every one is put together
      // again from its parts; otherwise a kept picture could hide a part drawn wrongly.
      forget_painted_portraits();
      pictures.push_back(paint_portrait(layers, 80).rgba);
    }
    return pictures;
  };
  const auto kept = paint_all();
  const std::size_t all_parts = portrait_parts_bytes();
  ASSERT_GT(all_parts, 0u);
  // The call returns the budget it replaces, which is put back below so that later tests do not
  // run with the small one.
  const std::size_t budget = set_portrait_parts_budget(all_parts / 8);
  const auto squeezed = paint_all();
  // The second round begins with most parts already dropped, so it has to draw them again.
  const auto squeezed_again = paint_all();
  const std::size_t left = portrait_parts_bytes();
  set_portrait_parts_budget(budget);
  EXPECT_EQ(squeezed, kept);
  EXPECT_EQ(squeezed_again, kept);
  // If all parts took 800 bytes, the budget would be 100 and the bound 200, which leaves up to 100
  // for the last part.
  EXPECT_LE(left, all_parts / 4);  // the budget and the part last drawn, which is never dropped
}

}  // namespace
