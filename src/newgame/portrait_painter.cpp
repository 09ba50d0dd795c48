#include "newgame/portrait_painter.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <deque>
#include <future>
#include <iterator>
#include <list>
#include <memory>
#include <numbers>
#include <unordered_map>
#include <utility>

#include "core/resources.h"

namespace {

using Pixel = std::array<std::uint8_t, 4>;
constexpr int alpha = 3;

/// Flat art is mostly long runs of one colour, so a sprite is kept as those, without its transparent ground.
struct Run {
  std::uint32_t first = 0;  ///< counted in pixels along the rows
  std::uint32_t length = 0;
  Pixel colour{};
};

std::vector<Run> runs_of(const Picture& picture) {
  std::vector<Run> runs;
  const auto count = static_cast<std::uint32_t>(picture.rgba.size() / sizeof(Pixel));
  const std::uint8_t* pixel = picture.rgba.data();
  for (std::uint32_t i = 0; i < count; ++i, pixel += sizeof(Pixel)) {
    if (pixel[alpha] == 0) continue;
    if (i > 0 && std::memcmp(pixel, pixel - sizeof(Pixel), sizeof(Pixel)) == 0) {
      ++runs.back().length;
    } else {
      runs.push_back({i, 1, {pixel[0], pixel[1], pixel[2], pixel[alpha]}});
    }
  }
  runs.shrink_to_fit();
  return runs;
}

/// A sprite at one size. Whichever thread claims it first draws it: the screen's thread, needing one that another
/// thread has not begun yet, draws it itself rather than wait its turn.
struct Part {
  std::string_view svg;
  int size = 0;
  std::atomic<bool> claimed = false;
  std::promise<std::vector<Run>> drawing;
  std::shared_future<std::vector<Run>> runs = drawing.get_future().share();

  void draw_unless_claimed() {
    if (claimed.exchange(true)) return;
    try {
      drawing.set_value(runs_of(rasterise_svg(svg, size, size)));
    } catch (...) {
      drawing.set_exception(std::current_exception());
    }
  }
};

/// The parts drawn, by name and size, within a budget of memory: past it the parts used least recently are dropped
/// and drawn again when next needed. Drawing a part is what makes a portrait slow, and the screens show the same
/// few hundred again and again, so the budget holds a full list's worth; without one a long game kept every part
/// of every face it had ever shown. Only the screen's thread reads and fills it; a part still on another thread is
/// counted once it is done.
class PartCache {
 public:
  explicit PartCache(std::size_t budget) : budget_(budget) {}

  std::shared_ptr<Part> find(const std::string& key) {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return nullptr;
    order_.splice(order_.begin(), order_, found->second.place);
    return found->second.part;
  }

  bool contains(const std::string& key) const { return entries_.contains(key); }

  std::shared_ptr<Part> add(const std::string& key, std::shared_ptr<Part> part) {
    order_.push_front(key);
    entries_.emplace(key, Entry{part, order_.begin(), 0});
    return part;
  }

  void drop(const std::string& key) {
    const auto found = entries_.find(key);
    if (found == entries_.end()) return;
    kept_ -= found->second.bytes;
    order_.erase(found->second.place);
    entries_.erase(found);
  }

  /// Counts a part whose drawing is done, then drops the least recently used others until the budget holds.
  void note_drawn(const std::string& key) {
    count(entries_.at(key));
    for (auto place = std::prev(order_.end()); kept_ > budget_ && place != order_.begin();) {
      const auto older = std::prev(place);
      Entry& entry = entries_.at(*place);
      if (count(entry)) drop(*place);  // one still being drawn elsewhere stays until it is done
      place = older;
    }
  }

  std::size_t bytes() const { return kept_; }
  std::size_t set_budget(std::size_t bytes) { return std::exchange(budget_, bytes); }

 private:
  struct Entry {
    std::shared_ptr<Part> part;
    std::list<std::string>::iterator place;
    std::size_t bytes = 0;  ///< zero until its drawing is done
  };

  /// Counts the part once its drawing is done; says whether it is.
  bool count(Entry& entry) {
    if (entry.bytes > 0) return true;
    const auto& runs = entry.part->runs;
    if (!entry.part->claimed || runs.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    try {
      entry.bytes = sizeof(Part) + runs.get().capacity() * sizeof(Run);
    } catch (...) {
      entry.bytes = sizeof(Part);
    }
    kept_ += entry.bytes;
    return true;
  }

  std::size_t budget_;
  std::size_t kept_ = 0;
  std::list<std::string> order_;  ///< the most recently used first
  std::unordered_map<std::string, Entry> entries_;
};

/// Twenty courtiers of both sexes, of five ages and two stations, take some 0.4 MB of parts at card size and 1.1 MB
/// at the large size; a played game had filled this by its fifteenth year.
constexpr std::size_t part_budget = 8u << 20;

PartCache& parts() {
  static auto* const instance = new PartCache(part_budget);
  return *instance;
}

std::string part_key(const std::string& sprite, int size) { return sprite + "@" + std::to_string(size); }

/// Throws when the sprite is missing or can't be drawn.
std::shared_ptr<Part> find_or_add_part(const std::string& key, const std::string& sprite, int size) {
  if (std::shared_ptr<Part> found = parts().find(key)) return found;
  auto part = std::make_shared<Part>();
  part->svg = resource(sprite + ".svg");
  part->size = size;
  return parts().add(key, std::move(part));
}

/// The part is held while its runs are read, so that dropping it from the cache can't take them away.
std::shared_ptr<const Part> sprite_runs(const std::string& sprite, int size) {
  const std::string key = part_key(sprite, size);
  std::shared_ptr<Part> part = find_or_add_part(key, sprite, size);
  part->draw_unless_claimed();
  try {
    part->runs.get();
  } catch (...) {
    parts().drop(key);  // no fault is kept: the next portrait tries again
    throw;
  }
  parts().note_drawn(key);
  return part;
}

/// Applies a tint by turning and scaling a colour's two chroma axes (YIQ), which keeps its shading.
class Dye {
 public:
  explicit Dye(const Tint& tint)
      : value_(static_cast<float>(tint.value) / 100), silver_(static_cast<float>(tint.silver) / 100) {
    const float angle = static_cast<float>(tint.hue) * std::numbers::pi_v<float> / 180;
    const float chroma = static_cast<float>(tint.saturation) / 100 * value_ * (1 - silver_);
    cosine_ = std::cos(angle) * chroma;
    sine_ = std::sin(angle) * chroma;
  }

  Pixel operator()(Pixel colour) const {
    const float r = colour[0];
    const float g = colour[1];
    const float b = colour[2];
    const float luma = 0.299f * r + 0.587f * g + 0.114f * b;
    const float warm = 0.596f * r - 0.274f * g - 0.322f * b;
    const float purple = 0.211f * r - 0.523f * g + 0.312f * b;
    const float whitened = std::min(luma * 3.9f, 250.0f);
    const float y = luma * value_ * (1 - silver_) + whitened * silver_;
    const float i = warm * cosine_ - purple * sine_;
    const float q = warm * sine_ + purple * cosine_;
    return {channel(y + 0.956f * i + 0.621f * q), channel(y - 0.272f * i - 0.647f * q),
            channel(y - 1.106f * i + 1.703f * q), colour[alpha]};
  }

 private:
  static std::uint8_t channel(float level) { return static_cast<std::uint8_t>(std::clamp(level + 0.5f, 0.0f, 255.0f)); }

  float value_;
  float silver_;
  float cosine_ = 1;
  float sine_ = 0;
};

void lay_over(std::uint8_t* below, const Pixel& colour) {
  const int upper = colour[alpha] * 255;
  const int lower = below[alpha] * (255 - colour[alpha]);
  const int total = upper + lower;
  for (int c = 0; c < alpha; ++c) {
    below[c] = static_cast<std::uint8_t>((colour[c] * upper + below[c] * lower + total / 2) / total);
  }
  below[alpha] = static_cast<std::uint8_t>(total / 255);
}

void paint_layer(Picture& canvas, const PortraitLayer& layer) {
  const bool tinted = layer.tint != Tint{};
  const Dye dye(layer.tint);
  const std::shared_ptr<const Part> part = sprite_runs(layer.sprite, canvas.width);
  for (const Run& run : part->runs.get()) {
    const Pixel colour = tinted ? dye(run.colour) : run.colour;
    std::uint8_t* pixel = canvas.rgba.data() + run.first * sizeof(Pixel);
    const std::uint8_t* const end = pixel + run.length * sizeof(Pixel);
    if (colour[alpha] == 255) {
      for (; pixel != end; pixel += sizeof(Pixel)) std::memcpy(pixel, &colour, sizeof(Pixel));
    } else {
      for (; pixel != end; pixel += sizeof(Pixel)) lay_over(pixel, colour);
    }
  }
}

struct Painted {
  PortraitLayers layers;
  Picture picture;
};

constexpr std::size_t portraits_kept = 48;
std::deque<Painted> recent;

}  // namespace

Picture paint_portrait(const PortraitLayers& layers, int size) {
  for (const Painted& painted : recent) {
    if (painted.picture.width == size && painted.layers == layers) return painted.picture;
  }
  Picture canvas(size, size);
  for (const PortraitLayer& layer : layers) paint_layer(canvas, layer);
  if (recent.size() == portraits_kept) recent.pop_back();
  recent.push_front({layers, canvas});
  return canvas;
}

void prepare_portrait(const PortraitLayers& layers, int size) {
  if (!works_ahead()) return;
  std::vector<std::shared_ptr<Part>> missing;
  for (const PortraitLayer& layer : layers) {
    if (parts().contains(part_key(layer.sprite, size)) || !has_resource(layer.sprite + ".svg")) continue;
    missing.push_back(find_or_add_part(part_key(layer.sprite, size), layer.sprite, size));
  }
  if (missing.empty()) return;
  // One thread for the portrait: waking one for each part would cost the screen's thread more than it saves.
  draw_ahead([missing] {
    for (const std::shared_ptr<Part>& part : missing) part->draw_unless_claimed();
  });
}

bool portrait_on_its_way(const PortraitLayers& layers, int size) {
  return std::ranges::any_of(layers, [size](const PortraitLayer& layer) {
    const std::shared_ptr<Part> found = parts().find(part_key(layer.sprite, size));
    if (!found || !found->claimed) return false;
    return found->runs.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
  });
}

std::size_t portrait_parts_bytes() { return parts().bytes(); }

std::size_t painted_portraits_bytes() {
  std::size_t bytes = 0;
  for (const Painted& painted : recent) bytes += painted.picture.rgba.capacity();
  return bytes;
}
std::size_t set_portrait_parts_budget(std::size_t bytes) { return parts().set_budget(bytes); }

void forget_painted_portraits() { recent.clear(); }
