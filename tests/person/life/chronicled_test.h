#pragma once

#include "state/codes/flag.h"
#include "state/codes/gossip.h"
#include "state/codes/history.h"
#include "state/codes/post.h"
#include "state/codes/rank.h"
#include "state/codes/tag.h"
#include "state/dictionary.h"
#include "support/world_test.h"
#include "texts/gossip.h"
#include "texts/history.h"

/// A world in which every entry and every piece of gossip that a test causes must read in both languages.
class ChronicledTest : public WorldTest {
 protected:
  void TearDown() override {
    for (const char* setting : {"0", "1"}) {
      use_language(setting);
      for (const Record& entry : dns::allhistory) EXPECT_TRUE(history::re(entry)) << to_string(entry);
      for (const Record& talk : dns::gossips) EXPECT_TRUE(gossip::re(dns::kingid(), talk)) << to_string(talk);
    }
    EXPECT_EQ(dns::missing_texts.count, 0) << dns::missing_texts.first_key;
  }

  /// While it lives no chance comes off.
  static ForcedDraws uneventful() { return ForcedDraws::always(0.999f); }
};
