/*
 * Fills one panel with sample text, values, cards and rows, and, run as a command, takes a picture
 * of it under the name given as operand. The language picks one of the two strings kept for each
 * control, so the same sheet can be shot in either. Errors caught by then fail the command, though
 * the picture has already been taken.
 */
#include "tools/playtest/gallery.h"

#include "core/error.h"
#include "core/guard.h"
#include "platform/driver.h"
#include "tools/playtest/command.h"

namespace playtest {
namespace {

struct Sample {
  const char* path;
  // Indexed by language, so only 0 (Chinese) and 1 (English) are in range.
  const char* text[2];
};

constexpr Sample kSamples[] = {
    {"title", {"百工图谱", "Pattern Book"}},
    {"heading", {"春正月，大朝会", "The New Year Audience"}},
    {"story",
     {"<link=7>沈清和</link>上疏请修河渠，岁入<color=jade>增三万两</color>。群臣议于殿前，至暮方散。",
      "<link=7>Shen Qinghe</link> asked that the canals be mended, and the revenue <color=jade>rose by 30,000</color>."}},
    {"yesbt", {"准奏", "Grant"}},
    {"nobt", {"再议", "Not now"}},
    {"lockedbt", {"下月", "Next month"}},
    {"menubt", {"朝政", "Court"}},
    {"smallbt", {"召见", "Summon"}},
    {"field", {"永宁", "Lasting Peace"}},
    {"toggle", {"音乐", "Music"}},
    {"chip0", {"博学", "Learned"}},
    {"chip1", {"清廉", "Upright"}},
    {"chip2", {"多情", "Tender"}},
    {"tab0", {"文臣", "Officials"}},
    {"tab1", {"武将", "Generals"}},
    {"tab2", {"宗室", "Imperial clan"}},
    {"long",
     {"是岁风调雨顺，九州皆熟。\n秋，开科取士。\n冬，大雪三日。",
      "That year the rains came in season.\nIn autumn the examination was held.\nIn winter it snowed for three days."}},
};
constexpr const char* kName[] = {"沈清和", "Shen Qinghe"};
constexpr const char* kPost[] = {"工部尚书", "Minister of Works"};

int shoot_gallery(const Options& options) {
  show_gallery(options.language);
  driver::shot(options.operand(0));
  if (caught_errors().count > 0) fail(caught_errors().first);
  return 0;
}

const Command command{"gallery", "FILE.png   every control on one sheet", shoot_gallery};

}  // namespace

Node show_gallery(int language) {
  const Node gallery = panel("gallery");
  for (const Sample& sample : kSamples) gallery[sample.path].set_text(sample.text[language]);
  gallery["toggle"].set_selected(true);
  gallery["slider"].set_value(60);
  gallery["meter"].set_value(72);
  gallery["amount"].set_text("72");
  // Emptied first, so that the loop leaves fourteen cards and fourteen rows whatever the lists
  // held before.
  gallery["cards"].clear();
  gallery["rows"].clear();
  for (int i = 0; i < 14; ++i) {
    // Only card1 is selected, so the sheet shows both states of a card.
    const Node card = gallery["cards"].add("gallerycard", "card" + std::to_string(i)).set_selected(i == 1);
    card["Image"].set_picture([] { return *rasterise("icons/jade", 192, 192); });
    card["namebt"].set_text(kName[language]);
    card["post"].set_text(kPost[language]);
    // Reads the story back from its control, so the loop over the samples has to run first.
    gallery["rows"].add("galleryrow", "row" + std::to_string(i)).set_text(gallery["story"].text());
  }
  return gallery.show();
}

}  // namespace playtest
