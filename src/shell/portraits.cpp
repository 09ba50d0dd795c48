#include "shell/portraits.h"

#include "core/guard.h"
#include "core/log.h"
#include "newgame/portrait_painter.h"
#include "person/life/faces.h"
#include "person/person.h"
#include "platform/picture.h"
#include "state/store.h"

namespace {

constexpr int large_portrait = 384;
constexpr int small_portrait = 192;
constexpr double seconds_per_frame = 0.004;
/// How many of the waiting portraits have their parts on the way.
constexpr std::size_t drawn_ahead = 8;

/// Painted at once, so that the queue's share of a frame is what the painting takes.
void show_layers(const PortraitLayers& layers, int pixels, Node image) {
  image.set_picture(paint_portrait(layers, pixels));
}

/// One who continues an earlier person can take that person's face again.
void restore_past_face(const person& p) {
  Record face = dns::personsface.value_or(p.pastlife(), {});
  if (face.empty()) return;
  face[Face::Id] = p.id;
  dns::savenewface(dns::personsface.set(p.id, face));
}

}  // namespace

faceCamera root::facecamera0(large_portrait);
faceCamera root::facecamera2(small_portrait);

void faceCamera::addface(int id, Node img) {
  requests_.push_back({id, img});
  // The parts of the portraits soon due are drawn side by side on other threads while this one paints.
  if (requests_.size() <= drawn_ahead) prepare(id);
  if (!loop_.running()) loop_ = start_task(mainloop());
}

bool faceCamera::on_its_way(int id) const {
  if (!works_ahead()) return false;
  const person* p = dns::persons.find(id);
  const Record* face = dns::personsface.find(id);
  if (!p || !face) return false;
  try {
    return portrait_on_its_way(portrait_layers(*p, *face), pixels_);
  } catch (const Error&) {
    return false;  // reported when it is drawn
  }
}

void faceCamera::prepare(int id) const {
  if (!works_ahead()) return;
  const person* p = dns::persons.find(id);
  const Record* face = dns::personsface.find(id);
  if (!p || !face) return;
  try {
    prepare_portrait(portrait_layers(*p, *face), pixels_);
  } catch (const Error&) {
    // Reported when it is drawn.
  }
}

void faceCamera::clear() {
  requests_.clear();
  forget_painted_portraits();
}

Task faceCamera::mainloop() {
  // The wait comes last, so a lone portrait appears at once and the rest of a list waits its turn.
  while (!requests_.empty()) {
    const double deadline = budget_seconds() + seconds_per_frame;
    do {
      // A portrait whose parts are still drawn on other threads is painted in a later frame, in its turn.
      if (on_its_way(requests_.front().id)) break;
      const Request request = requests_.front();
      requests_.pop_front();
      if (requests_.size() >= drawn_ahead) prepare(requests_[drawn_ahead - 1].id);
      if (request.image.alive()) guard("portrait", [&] { creatface(request.id, request.image); });
    } while (!requests_.empty() && budget_seconds() < deadline);
    co_await next_frame();
  }
}

void faceCamera::creatface(int id, Node img) const {
  const person* p = dns::persons.find(id);
  if (!p) return;
  PortraitLayers layers;
  try {
    layers = portrait_layers(*p, dns::personsface[id]);
  } catch (const Error& error) {
    const Record* face = dns::personsface.find(id);
    debug_log(std::string("错误脸部 ") + error.what() + " " + (face ? to_string(*face) : "没有这个数据"));
    if (!face || !is_drawable(*p, *face)) restore_past_face(*p);
    return;
  }
  show_layers(layers, pixels_, img);
}

void show_ruler_preview(const Record& face, Node image) {
  show_layers(ruler_preview_layers(face), large_portrait, image);
}
