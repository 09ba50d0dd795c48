// Puts portraits on the images of the screens: `root::facecamera0.addface(id, card["Image"])`.
#pragma once

#include <deque>

#include "core/list.h"
#include "platform/scene.h"
#include "platform/task.h"

/// A queue of portraits to be drawn, a few milliseconds' worth in each frame. They are square, on a transparent ground.
class faceCamera {
 public:
  explicit faceCamera(int pixels) : pixels_(pixels) {}

  /// Asks for a person's portrait on an image. Requests are served in order, so the last one for an image stays.
  /// The image keeps what it showed when the person is gone or has no usable face.
  void addface(int id, Node img);
  /// Drops the waiting requests and the cached portraits, when a game is replaced.
  void clear();
  /// Has the parts of a person's portrait drawn ahead of need, where pictures are, for a screen that will show it.
  void prepare(int id) const;

 private:
  struct Request {
    int id;
    Node image;
  };

  Task mainloop();
  bool on_its_way(int id) const;
  void creatface(int id, Node img) const;

  int pixels_;
  std::deque<Request> requests_;
  TaskHandle loop_;
};

namespace root {

extern faceCamera facecamera0;  ///< single portraits, sharp enough to be shown large
extern faceCamera facecamera2;  ///< the cards of long lists

}  // namespace root

/// Draws at once a face that is being shaped for the ruler, in her crown and robe.
void show_ruler_preview(const Record& face, Node image);
