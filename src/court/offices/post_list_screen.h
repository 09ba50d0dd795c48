// The control `PostList`: the departments as tabs, and the posts of one of them tier by tier with their holders.
#pragma once

#include <functional>
#include <string>

#include "platform/scene.h"

struct PostList {
  Node panel;
  std::function<void(int post)> on_post;
  /// Whose post is being changed. With nobody, each holder's name leads to the person screen.
  int subject = -1;

  /// Turns to a department.
  void open(int department) const;
  /// Redraws the tabs and the open department from the index of holders.
  void refresh() const;
};

/// Empties the list in a panel and makes its tabs anew.
void build_post_list(Node panel);
/// The posts of a department that nobody holds, the heir's seat aside.
int vacancies_in(int department);

/// Names a department, province or army on a block, with its cooperation and efficiency.
void fill_department_title(Node block, int department);
/// Puts a holder's portrait, name and figures on a node.
void fill_holder(Node holder, int id, bool by_arms);

namespace root {

/// A post's name, grade, and holders against seats.
std::string rejobbtt(int id);

}  // namespace root
