#pragma once

#include "core/numbers.h"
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
    const int teller = (*dns::persons.begin()).id;  // any teller will do; the record stays though she may die
    for (const char* setting : {"0", "1"}) {
      use_language(setting);
      for (const Record& entry : dns::allhistory) EXPECT_TRUE(history::re(entry)) << to_string(entry);
      for (const Record& talk : dns::gossips) EXPECT_TRUE(gossip::re(teller, talk)) << to_string(talk);
    }
    EXPECT_EQ(dns::missing_texts.count, 0) << dns::missing_texts.first_key;
  }

  /// Every family, marriage and school tie of the living is known from both ends. The ruler's own link names only
  /// her first consort, so ties to her are left out.
  static void expect_links_intact() {
    const auto expect = [](bool holds, int id, int other, const char* tie) {
      EXPECT_TRUE(holds) << tie << " of " << id << ": " << other;
    };
    for (const person& p : dns::persons) {
      if (!p.live()) continue;
      for (const int child : p.cds) expect(is_one_of(p.id, who(child).fa, who(child).mo), p.id, child, "child");
      for (const int child : p.cds0) {
        expect(is_one_of(p.id, who(child).getfa(), who(child).getmo()), p.id, child, "birth child");
      }
      for (const int parent : {p.fa.value(), p.mo.value()}) {
        if (parent != -1) expect(who(parent).cds.contains(p.id), p.id, parent, "parent");
      }
      if (p.ma != -1) expect(who(p.ma).apps.contains(p.id), p.id, p.ma, "mentor");
      for (const int pupil : p.apps) expect(who(pupil).ma == p.id, p.id, pupil, "pupil");
      if (dns::checklive(p.par) && !is_one_of(dns::kingid(), p.id, p.par)) {
        expect(who(p.par).par == p.id, p.id, p.par, "partner");
      }
    }
  }

  /// While it lives no chance comes off.
  static ForcedDraws uneventful() { return ForcedDraws::always(0.999f); }
};
