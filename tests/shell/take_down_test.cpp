#include "shell/take_down.h"

#include <vector>

#include "platform/picture.h"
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

// The pictures of cards taken down go before the cards do, and one painted for such a card later, as a portrait
// queued before the list closed, is never kept; a card added afterwards keeps its own.
TEST_F(TakeDown, CardsTakenDownLetGoOfTheirPicturesAtOnceAndTakeNoneLater) {
  const Node cards = panel("gallery").show()["cards"];
  const int before = driver::published_pictures().first;
  const Picture picture = rasterise_svg("<svg viewBox='0 0 1 1'><rect width='1' height='1' fill='#c33'/></svg>", 64, 64);
  const auto paint = [&picture] { return picture; };
  std::vector<Node> images;
  for (int i = 0; i < 4; ++i) images.push_back(cards.add("gallerycard", key("card", i))["Image"]);
  images[0].set_picture(picture);
  images[1].set_picture(paint);
  ASSERT_EQ(driver::published_pictures().first, before + 2);

  take_down(cards);
  EXPECT_EQ(driver::published_pictures().first, before);
  images[2].set_picture(picture);
  images[3].set_picture(paint);
  EXPECT_EQ(driver::published_pictures().first, before);
  for (const Node image : images) EXPECT_TRUE(image.alive() && image.sprite().empty());

  const Node fresh = cards.add("gallerycard", "card0")["Image"].set_picture(picture);
  EXPECT_EQ(driver::published_pictures().first, before + 1);
  driver::frames(10);
  for (const Node image : images) EXPECT_FALSE(image.alive());
  EXPECT_EQ(driver::published_pictures().first, before + 1);
  EXPECT_FALSE(fresh.sprite().empty());
}

}  // namespace
