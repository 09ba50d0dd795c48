#include "shell/take_down.h"

#include <vector>

#include "state/key.h"
#include "support/scene_test.h"

namespace {

using TakeDown = SceneTest;

// A long list in two parts: loose rows, and a group holding more than a frame's worth of its own.
TEST_F(TakeDown, AListLeavesSightAtOnceAndItsItemsGoOverTheNextFrames) {
  const Node rows = panel("gallery").show()["rows"];
  std::vector<Node> old;
  for (int i = 0; i < 70; ++i) old.push_back(rows.add("galleryrow", key("row", i)).set_text("old"));
  const Node holder = rows.add("mpbg0", "holder");
  for (int i = 0; i < 50; ++i) old.push_back(holder.add("galleryrow", key("inner", i)));
  old.push_back(holder);

  take_down(rows);
  EXPECT_EQ(rows.child_count(), 0);
  EXPECT_FALSE(rows.find("content/row3"));
  EXPECT_FALSE(rows.find("content/holder/inner3"));
  const Node again = rows.add("galleryrow", "row3").set_text("new");
  EXPECT_EQ(rows["content/row3"].text(), "new");
  for (const Node item : old) EXPECT_TRUE(item.alive() && !item.visible());  // none destroyed before the next frame

  driver::frames(10);
  for (const Node item : old) EXPECT_FALSE(item.alive());
  EXPECT_TRUE(again.alive());
  EXPECT_EQ(rows.child_count(), 1);
}

}  // namespace
