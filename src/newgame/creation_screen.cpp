// The panel "startgame", on which the player names the founder and shapes her face.
#include <algorithm>

#include "core/numbers.h"
#include "newgame/cast.h"
#include "newgame/new_game_screen.h"
#include "newgame/new_world.h"
#include "person/life/faces.h"
#include "shell/portraits.h"
#include "state/colours.h"
#include "state/dictionary.h"
#include "state/face_tables.h"
#include "state/language.h"
#include "state/screen_calls.h"
#include "state/store.h"
#include "state/titles.h"

namespace {

Node control(std::string_view path) { return panel("startgame/content")[path]; }

// Has to be called after every change to a choice, or the preview keeps showing the former face.
void startface() { show_ruler_preview(chosen_face(), control("faceCamera1")); }

// ---- Names

struct NameField {
  const char* row;
  const char* label;
  const char* stored_as;
  const char* complaint;
  const char* suggestion;  ///< null: a random era name
};

// The order decides which complaint comes first when several fields are empty. Both parts of the
// founder's name share one complaint.
constexpr NameField name_fields[] = {
    {"bg1/input0", "startnamel", "hnamel", "noname1", "fnamel"},
    {"bg1/input1", "startnamef", "hnamef0", "noname1", "fnamef"},
    {"bg7/text0", "startdynasty", "dname", "nonamed", "dname"},
    {"bg7/text1", "startera", "dyear0", "nonamer", nullptr},
};

void fill_names() {
  for (const NameField& field : name_fields) {
    const Node row = control(field.row);
    row["label"].set_text(af(field.label));
    row["InputField"].set_text(field.suggestion ? af(field.suggestion) : dns::rannamer());
  }
  control("namehint").set_text(af("startnamehint"));
}

/// False, after a tip, when one is empty.
bool store_names() {
  // Each name is stored before it is tested, and the loop stops at the first empty one. Fields
  // before it are then already in dns::helps, which does no harm to a second try, as that
  // overwrites them.
  for (const NameField& field : name_fields) {
    const std::string name = cut_typed_name(control(field.row)["InputField"].text());
    dns::helps[field.stored_as] = name;
    if (name.empty()) {
      root::showtip(af(field.complaint));
      return false;
    }
  }
  return true;
}

// ---- Birthday

void next_birth_month() {
  person& founder = who(FounderId);
  // Counts 1 to 12 and round again: 12 % 12 + 1 is 1.
  founder.birthm = founder.birthm % 12 + 1;
  // A shorter month pulls the day back, for example from 31 to 30. The earlier day does not return
  // when the month moves on.
  founder.birthd = std::min(founder.birthd, days_in_month(founder.birthm));
}

void next_birth_day() {
  person& founder = who(FounderId);
  // The last day leads back to the first: in a month of 30 days, 30 % 30 + 1 is 1.
  founder.birthd = founder.birthd % days_in_month(founder.birthm) + 1;
}

void show_birthday() {
  control("bg1/text2/mbt").set_text(std::to_string(who(FounderId).birthm));
  control("bg1/text2/dbt").set_text(std::to_string(who(FounderId).birthd));
}

void fill_birthday() {
  control("bg1/text0").set_text(key(af("age"), "   ", who(FounderId).age(), af("age1")));
  const Node row = control("bg1/text2");
  row["label"].set_text(af("brith"));
  row["text0"].set_text(af("date2"));
  row["text1"].set_text(af("date3"));
  for (const auto& [button, step] : {std::pair{"mbt", &next_birth_month}, {"dbt", &next_birth_day}}) {
    // The lambda copies the function pointer, since the loop's binding is gone by the time the
    // button is clicked.
    row[button].on_click([step = step] {
      step();
      show_birthday();
    });
  }
  show_birthday();
}

// ---- The face

/// A row with two arrows, which shows the number of a part or, given `swatches`, a colour.
struct Feature {
  const char* row;
  const char* choice;
  // Number of choices; the chosen one runs from 0 to count - 1.
  int count;
  // Points at a table that must outlive the panel's click handlers, which keep copies of the
  // Feature.
  const List<Rgba>* swatches = nullptr;
};

/// Each row is named after the key of its label.
Node labelled_row(const char* path) {
  const Node row = control(path);
  row["label"].set_text(af(row.name()));
  return row;
}

void show_choice(const Feature& feature) {
  const int chosen = dns::ints[feature.choice];
  const Node row = control(feature.row);
  if (feature.swatches) {
    // The swatch table needs an entry for every choice, although `count` is taken from a different
    // table, such as dns::bodycolor beside dns::bodycolors.
    const Rgba colour = (*feature.swatches)[chosen];
    row["Image"].set("red", colour.r).set("green", colour.g).set("blue", colour.b);
  } else {
    row["Text"].set_text(std::to_string(chosen));
  }
}

void turn(const Feature& feature, int step) {
  // Adding the count before the remainder keeps a step to the left from going negative: with 8
  // choices, 0 - 1 + 8 gives 7, the last one.
  dns::ints[feature.choice] = (dns::ints[feature.choice] + step + feature.count) % feature.count;
  show_choice(feature);
  startface();
}

void fill_features() {
  // Entry 1 holds the highest part number for women. Numbering starts at 0, so there is one choice
  // more than that number.
  const auto for_women = [](const List<int>& highest) { return highest[1] + 1; };
  const Feature features[] = {
      {"bg2/face0", "bd", for_women(dns::c_bodyn)},  {"bg2/face1", "bdc", dns::bodycolor.size(), &dns::bodycolors},
      {"bg3/face2", "e", for_women(dns::c_eyen)},    {"bg3/face3", "ec", dns::eyecolor.size(), &dns::eyecolors},
      {"bg4/face4", "br", for_women(dns::c_brown)},  {"bg5/face5", "m", for_women(dns::c_moun)},
      {"bg6/face6", "fh", for_women(dns::c_fhairn)}, {"bg6/face8", "bh", for_women(dns::c_bhairn)},
  };
  for (const Feature& feature : features) {
    const Node row = labelled_row(feature.row);
    // Captured by value because `features` is local and ends with this function, while the
    // handlers stay on the buttons.
    row["lbt"].on_click([feature] { turn(feature, -1); });
    row["rbt"].on_click([feature] { turn(feature, 1); });
    show_choice(feature);
  }
}

void fill_hair_slider(const char* row, const char* choice) {
  // The handler keeps only the pointer `choice`, so the key must be a string literal or live as
  // long as the slider. The handler is attached after the starting value has been set.
  labelled_row(row)["Slider"].set_value(static_cast<float>(dns::ints.get(choice))).on_value([choice](float value) {
    dns::ints[choice] = to_int(value);
    startface();
  });
}

void disstartgame() {
  // With an empty name the panel stays open and nothing further happens. Otherwise the face is
  // stored under the founder's id before startgame1 takes over.
  if (!store_names()) return;
  dns::savenewface(dns::personsface.set(FounderId, chosen_face()));
  hide_panel("startgame");
  root::startgame1();
}

}  // namespace

void root::showstartgame() {
  // The founder must already be in the store, since the birthday rows read and change her record
  // directly.
  startface();
  control("bg0/title").set_text(af("startgame_title"));
  control("motto").set_text(af("startmotto"));
  fill_names();
  fill_birthday();
  fill_features();
  fill_hair_slider("bg6/face7", "hhue");
  fill_hair_slider("bg6/face9", "hsat");
  fill_hair_slider("bg6/face10", "hval");
  control("enterbt").set_text(af("enterbt")).on_click(disstartgame);
  panel("startgame").show();
}
