#include "newgame/portrait_painter.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <deque>
#include <future>
#include <memory>
#include <numbers>
#include <unordered_map>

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

/// By name and size. Only the screen's thread reads and fills it.
std::unordered_map<std::string, std::shared_ptr<Part>>& parts() {
  static auto* const instance = new std::unordered_map<std::string, std::shared_ptr<Part>>;
  return *instance;
}

std::string part_key(const std::string& sprite, int size) { return sprite + "@" + std::to_string(size); }

/// Throws when the sprite is missing or can't be drawn.
std::shared_ptr<Part> find_or_add_part(const std::string& sprite, int size) {
  const std::string key = part_key(sprite, size);
  if (const auto found = parts().find(key); found != parts().end()) return found->second;
  auto part = std::make_shared<Part>();
  part->svg = resource(sprite + ".svg");
  part->size = size;
  return parts().emplace(key, std::move(part)).first->second;
}

const std::vector<Run>& sprite_runs(const std::string& sprite, int size) {
  const std::shared_ptr<Part> part = find_or_add_part(sprite, size);
  part->draw_unless_claimed();
  try {
    return part->runs.get();
  } catch (...) {
    parts().erase(part_key(sprite, size));  // no fault is kept: the next portrait tries again
    throw;
  }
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
  for (const Run& run : sprite_runs(layer.sprite, canvas.width)) {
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
    missing.push_back(find_or_add_part(layer.sprite, size));
  }
  if (missing.empty()) return;
  // One thread for the portrait: waking one for each part would cost the screen's thread more than it saves.
  draw_ahead([missing] {
    for (const std::shared_ptr<Part>& part : missing) part->draw_unless_claimed();
  });
}

bool portrait_on_its_way(const PortraitLayers& layers, int size) {
  return std::ranges::any_of(layers, [size](const PortraitLayer& layer) {
    const auto found = parts().find(part_key(layer.sprite, size));
    if (found == parts().end() || !found->second->claimed) return false;
    return found->second->runs.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
  });
}

void forget_painted_portraits() { recent.clear(); }
