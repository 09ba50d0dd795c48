// Shows the changes of loyalty one after another, two a second, each where it covers no control.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene.h"
#include "platform/task.h"
#include "realm/notices.h"
#include "shell/controller.h"
#include "state/language.h"
#include "state/screen_calls.h"
#include "state/store.h"

namespace {

using Area = Node::Area;

constexpr int kTicksBetweenNotices = 5;  ///< of a tenth of a second
constexpr int kTicksShown = 21;          ///< how long a notice stays up: its rise, its pause and its fading
constexpr float kMargin = 8;             ///< from the edges of the stage
constexpr float kClearance = 12;         ///< between the notice and a control
constexpr float kFromFoot = 6;
constexpr float kCaptionRoom = 88;  ///< above and below the tutorial's ring, where its caption may stand
constexpr float kPreferredMiddle = 910;  ///< between the main screen's menus at the foot

bool overlaps(const Area& a, const Area& b) {
  return a.x < b.x + b.width + kClearance && b.x < a.x + a.width + kClearance && a.y < b.y + b.height + kClearance &&
         b.y < a.y + a.height + kClearance;
}

/// The lowest row, and in it the place nearest the middle, where the notice lies over no control and out of the
/// tutorial's band; where the foot has no room, it rises above what stands there.
std::pair<float, float> free_place(Node notice, const std::vector<Area>& controls) {
  const float width = notice.number("boardWidth"), height = notice.number("boardHeight");
  const float stage_width = notice.width(), stage_height = notice.height();
  std::vector<Area> obstacles = controls;
  if (const float top = notice.number("clearTop"), bottom = notice.number("clearBottom"); bottom > top) {
    obstacles.push_back({0, top - kCaptionRoom, stage_width, bottom - top + 2 * kCaptionRoom});
  }
  const float middle = std::clamp(kPreferredMiddle - width / 2, kMargin, stage_width - kMargin - width);
  const float foot = stage_height - height - kFromFoot;
  for (float y = foot; y >= kMargin;) {
    std::vector<Area> in_row;
    for (const Area& obstacle : obstacles) {
      if (overlaps({0, y, stage_width, height}, obstacle)) in_row.push_back(obstacle);
    }
    std::vector<float> tries{middle};
    for (const Area& obstacle : in_row) {
      tries.push_back(obstacle.x + obstacle.width + kClearance + 1);
      tries.push_back(obstacle.x - kClearance - 1 - width);
    }
    std::optional<float> best;
    for (const float x : tries) {
      if (x < kMargin || x + width > stage_width - kMargin) continue;
      if (std::ranges::any_of(in_row, [&](const Area& obstacle) { return overlaps({x, y, width, height}, obstacle); })) {
        continue;
      }
      if (!best || std::abs(x - middle) < std::abs(*best - middle)) best = x;
    }
    if (best) return {*best, y};
    float highest = y;
    for (const Area& obstacle : in_row) highest = std::min(highest, obstacle.y);
    y = highest - kClearance - 1 - height;
  }
  return {middle, foot};
}

/// What the notice was placed for: the panels on screen and the tutorial's band.
std::string placed_for(Node notice) {
  std::string scene;
  for (const std::string& name : shown_panels()) scene += name + ' ';
  return scene + std::to_string(notice.number("clearTop")) + ' ' + std::to_string(notice.number("clearBottom"));
}

void place(Node notice) {
  const auto [x, y] = free_place(notice, control_areas());
  notice.set("placeX", x).set("placeY", y);
}

/// Runs only while notices wait or one is up, so that an idle game sleeps. A notice that is up moves when the
/// screen beneath it changes.
Task showchangelo() {
  const Node notice = panel("lotexta");
  std::string placed;
  int tick = 0;
  int shown_at = -kTicksShown;
  while (!root::lotexts.empty() || tick - shown_at < kTicksShown) {
    co_await seconds(0.1f);
    ++tick;
    if (tick % kTicksBetweenNotices == 0 && dns::ongame && !root::lotexts.empty()) {
      const Record next = root::lotexts.front();
      root::lotexts.remove_at(0);
      notice.set_text(plain_text(root::relotext(next))).show();
      placed = placed_for(notice);
      place(notice);
      notice.play("lotexta");
      shown_at = tick;
    } else if (tick - shown_at < kTicksShown && placed_for(notice) != placed) {
      placed = placed_for(notice);
      place(notice);
    }
  }
}

}  // namespace

void root::addchangelo(Record notice) {
  static TaskHandle ticker;
  if (dns::flags["rm"]) return;
  lotexts.push_back(std::move(notice));
  if (dns::root0 && !ticker.running()) ticker = start_task(showchangelo());
}
