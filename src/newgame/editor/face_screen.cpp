// The panel "creatface". It stays with the face that it was opened on, and every change is stored at once.
#include "core/numbers.h"
#include "newgame/editor/editor_screen.h"
#include "newgame/editor/form.h"
#include "newgame/portrait_painter.h"
#include "person/life/faces.h"
#include "person/person.h"
#include "state/codes/costume.h"
#include "state/dictionary.h"
#include "state/face_tables.h"
#include "state/store.h"

namespace addp {
namespace {

// A feature chosen by stepping through numbered shapes with two arrows.
struct Part {
  const char* row;
  const char* label;
  int slot;
  // The highest shape number for each sex, counted from Sex::Male. The number itself is valid, as
  // is 0.
  const List<int>* highest;
};

const Part parts[] = {
    {"bg2/face0", "face0", Face::Body, &dns::c_bodyn},       {"bg3/face0", "face2", Face::Eye, &dns::c_eyen},
    {"bg4/face0", "face4", Face::Brow, &dns::c_brown},       {"bg5/face0", "face5", Face::Mouth, &dns::c_moun},
    {"bg6/face0", "face6", Face::FrontHair, &dns::c_fhairn}, {"bg6/face1", "face8", Face::BackHair, &dns::c_bhairn},
};

// One component of a colour, set by a slider and stored as a whole number in its own slot of the
// face.
struct Shade {
  const char* row;
  const char* label;
  int slot;
};

constexpr Shade shades[] = {
    {"bg2/face02", "face9", Face::SkinColour + 1}, {"bg2/face03", "face10", Face::SkinColour + 2},
    {"bg3/face01", "face3", Face::EyeColour},      {"bg3/face02", "face9", Face::EyeColour + 1},
    {"bg3/face03", "face10", Face::EyeColour + 2}, {"bg6/face01", "face7", Face::HairColour},
    {"bg6/face02", "face9", Face::HairColour + 1}, {"bg6/face03", "face10", Face::HairColour + 2},
};

Node control(std::string_view path) { return panel("creatface/content")[path]; }

void paint(const person& sitter, const Record& face, Node image) {
  // The layers are worked out now and kept in the closure, because the sitter may be a local of
  // show_preview that is gone when the picture is painted. Later changes to the face therefore
  // need another call.
  image.set_picture([layers = portrait_layers(sitter, face)] { return paint_portrait(layers, 384); });
}

// A person without a stored face is judged by an empty record.
bool has_face(int id) { return is_drawable(who(id), dns::personsface.value_or(id, {})); }

/// Grown up and bareheaded, so that every feature shows whatever the person's age and post.
void show_preview(int id) {
  person sitter;
  sitter.sex = who(id).sex;
  sitter.setage(AdultAge);
  sitter.sp = Costume::Common;
  paint(sitter, dns::personsface[id], control("faceCamera0"));
}

void reshape(int id, int slot, int value) {
  // Stored first, since the preview reads the face back from the store.
  dns::personsface[id][slot] = value;
  show_preview(id);
}

void turn(int id, const Part& part, int step) {
  // Shapes run from 0 to the highest, and adding count keeps the remainder from going negative.
  // With a highest of 4, count is 5: stepping back from 0 gives (0 - 1 + 5) % 5 = 4, and stepping
  // on from 4 gives 10 % 5 = 0.
  const int count = (*part.highest)[who(id).sex - Sex::Male] + 1;
  reshape(id, part.slot, (dns::personsface[id][part.slot] + step + count) % count);
}

}  // namespace

void refreshface(int id, Node image) {
  // The cast to void gives both branches the same type, as paint returns nothing.
  has_face(id) ? paint(who(id), dns::personsface[id], image) : void(image.set_sprite(""));
}

void editface(int id) {
  // Everything below indexes the stored face, so a person without a drawable one is turned away
  // before the panel opens.
  if (!has_face(id)) return tell(af("editornoface"));
  panel("creatface").show();
  control("title").set_text(rename(id) + " · " + af("editorface"));
  show_preview(id);
  for (const Part& part : parts) {
    const Node row = control(part.row);
    row["label"].set_text(af(part.label));
    // Bound to the store, so turn has no label to update.
    row["Text"].bind_text([id, slot = part.slot] { return key(dns::personsface[id][slot]); });
    row["lbt"].on_silent_click([id, part] { turn(id, part, -1); });
    row["rbt"].on_silent_click([id, part] { turn(id, part, 1); });
  }
  for (const Shade& shade : shades) {
    const Node row = control(shade.row);
    row["label"].set_text(af(shade.label));
    row["Slider"].set_value(static_cast<float>(dns::personsface[id][shade.slot]));
    row["Slider"].on_value([id, slot = shade.slot](float value) { reshape(id, slot, to_int(value)); });
  }
  // There is nothing left to save; closing just redraws the form, whose portrait still shows the
  // old face.
  control("enterbt").set_text(af("enterbt")).on_silent_click([] {
    hide_panel("creatface");
    refreshperson();
  });
}

}  // namespace addp
