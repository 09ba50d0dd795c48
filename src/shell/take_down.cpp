#include "shell/take_down.h"

#include <vector>

#include "platform/task.h"

namespace {

constexpr int items_a_frame = 30;

/// From the next frame on, so that the frame that shows the container's new items destroys none of the old.
Task destroy_over_frames(std::vector<Node> items) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i % items_a_frame == 0) co_await next_frame();
    items[i].destroy();
  }
}

}  // namespace

void take_down(Node container) {
  std::vector<Node> items;
  for (const Node item : container.children()) {
    item.withdraw();
    if (item.child_count() > items_a_frame) {
      for (const Node inner : item.children()) items.push_back(inner);
    }
    items.push_back(item);
  }
  if (!items.empty()) start_unwaited_task(destroy_over_frames(std::move(items)));
}
