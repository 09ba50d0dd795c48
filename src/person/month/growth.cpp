// What a month adds to skills and prestige.

#include <algorithm>

#include "core/numbers.h"
#include "person/month/groups.h"
#include "state/codes/post.h"
#include "state/posts.h"
#include "state/store.h"

namespace monthly {
namespace {

void learn_with_age(person& p) {
  if (p.age() > 45) return;
  const float pace = p.age() < 20 ? 0.1f : 0.03f;
  p.addskill0(p.skills0() * pace);
  p.addskill1(p.skills1() * pace);
}

/// The best that a young person's elders have reached.
struct Example {
  float prestige = 0;
  float skill0 = 0;
  float skill1 = 0;

  void include(const person& elder) {
    prestige = std::max(prestige, elder.pre());
    skill0 = std::max(skill0, elder.skill0());
    skill1 = std::max(skill1, elder.skill1());
  }
};

/// The young rise toward four fifths of that example, and sink with a parent of ill repute.
void take_after_elders(person& p) {
  Example example;
  for (const int id : {p.fa.value(), p.mo.value()}) {
    if (!dns::checklive(id)) continue;
    const person& parent = who(id);
    if (parent.pre() < 0 && p.pre() > 0.8f * parent.pre()) p.addpre(-0.1f);
    example.include(parent);
  }
  if (dns::checklive(p.ma)) example.include(who(p.ma));

  // Every write truncates, so even a gain of nothing moves some low values by a hundredth.
  if (p.pre() < 0.8f * example.prestige) p.addpre(example.prestige / 240);
  if (p.skill0() < 0.8f * example.skill0) p.addskill0(example.skill0 / 240);
  if (p.skill1() < 0.8f * example.skill1) p.addskill1(example.skill1 / 240);
}

bool is_in_the_field(int post) {
  const int army = post < Post::SouthCommander ? 0 : 1;
  return dns::flags[key("onwar", army)] || dns::flags[key("rarmy", army)];
}

void learn_in_office(person& p, const PostRow& office) {
  const float pace = static_cast<float>(office.level) / 40;
  if (is_army_post(p.job())) {
    p.addskill1(pace * p.skills1() * (is_in_the_field(p.job()) ? 1.5f : 1.0f));
  } else if (between(p.job(), Post::PlumeGuardMarshal, Post::Academician - 1)) {
    p.addskill1(pace * p.skills1());
  } else {
    p.addskill0(pace * p.skills0());
  }
}

}  // namespace

void grow_in_skill_and_prestige(person& p) {
  const PostRow* office = p.job() > Post::Heir ? dns::jobstate.find(dns::rejobstate(p.job())) : nullptr;
  learn_with_age(p);
  if (office) p.addpre(static_cast<float>(office->weight) / 1000);
  if (p.age() < 25) take_after_elders(p);
  if (office && p.age() <= 46) learn_in_office(p, *office);
}

}  // namespace monthly
