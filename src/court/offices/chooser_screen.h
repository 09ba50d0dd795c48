// The person chooser "chooselist1": pages of candidates, beside the person or persons picked so far.
#pragma once

#include <functional>
#include <string>

#include "platform/scene.h"

/// What the chooser is opened for.
struct Picker {
  int mode = 0;  ///< `Choice::`
  std::string title;
  std::string page_key;  ///< with the page's number, the key of its label
  std::function<void(int id)> pick;
  std::function<bool(int id)> is_picked;
  Node::Handler confirm;
  Node::Handler cancel;
};

/// Shows the chooser with its pages closed, and with "img0", "bt0" and "bt1" hidden for the picker to show.
void open_chooser(Picker picker);
/// Shows who is picked (-1 nobody) on one of those three, and marks the picked cards.
void show_pick(Node row, const std::string& role, int id, bool with_grade);

namespace root {

inline int temppid = -1;  ///< the candidate picked for a post; stays picked for the next post

/// Opens the chooser for the holder of a post.
void choosepforj(int job);
/// Closes the chooser.
void dischoosepforma();

}  // namespace root
