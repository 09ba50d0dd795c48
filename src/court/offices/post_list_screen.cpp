/*
 * Lays out the posts of one department as tiers of buttons with their holders, under a row of
 * department tabs. The tabs are built once; each refresh looks them up by name, updates their
 * figures and draws the posts anew. The chosen department is kept on the "departments" node as
 * "current", not in `PostList`, which is why its methods can be const and copies of it agree. The
 * same list serves for browsing and, with a `subject`, for finding a post for one person.
 */
#include "court/offices/post_list_screen.h"

#include <algorithm>

#include "core/numbers.h"
#include "person/person.h"
#include "screens/person_screen.h"
#include "shell/dialogs.h"
#include "shell/portraits.h"
#include "shell/tutorial.h"
#include "state/codes/department.h"
#include "state/codes/post.h"
#include "state/departments.h"
#include "state/dictionary.h"
#include "state/language.h"
#include "state/posts.h"
#include "state/store.h"
#include "state/titles.h"

namespace {

constexpr int posts_in_a_row = 4;
// The step from one column to the next, so column 1.5 begins at 423.
constexpr float post_pitch = 282;
constexpr float row_gap = 10;
constexpr float tier_gap = 24;

// Tests the higher range first; the other way round an army would be taken for a province.
std::string department_name(int department) {
  if (department >= Department::NorthArmy) return af("army", department - Department::NorthArmy) + af("army");
  if (department >= Department::ProvinceBase) return af("province", department - Department::ProvinceBase);
  return af("jobt", department);
}

std::string department_help(int department) {
  if (department >= Department::NorthArmy) return af("helpjob200");
  // Everything from `ProvinceBase` up to the armies shares one help text, hence the cap.
  return af("helpjob", std::min<int>(department, Department::ProvinceBase));
}

std::string percent(const std::string& label, float share) { return join_words(label, key(scaled(100, share), "%")); }

// The heir's place is never counted as vacant.
bool awaits_holder(int post) { return post != Post::Heir && !dns::jobcontain(post); }

// More holders than seats still all get room: 2 seats with 3 holders show 3. A post without a
// limit has 0 seats and shows just its holders.
int seats_shown(int post) { return std::max(dns::post_row(post).seats, dns::post_holders(post).size()); }

void add_holder(const PostList& list, Node seats, int id) {
  // Counted before the new child is added, so the first holder gets seat 0.
  const int seat = seats.child_count();
  const Node holder = seats.add("jnamebt", key("jnamebt", id)).set("seat", seat);
  fill_holder(holder, id, false);
  if (list.subject == -1) {
    holder.on_click([id] { root::showinfo(id); });
  } else {
    holder.set("clickable", false).set_selected(id == list.subject);
  }
}

/// The button is `span` columns wide, with as many seats side by side.
Node add_post(const PostList& list, int post, int span) {
  const IdSet& holders = dns::post_holders(post);
  // The size first: a title set before it would be fitted to a narrower button and then fitted again.
  const Node button =
      list.panel["content"].add("jbt", key("jbt", post)).set("seats", seats_shown(post)).set("span", span);
  button.set_text(root::rejobbtt(post));
  // The handler keeps its own copy of `on_post`, so it does not depend on `list` living on. The
  // heir's post is shown but cannot be chosen.
  button.set_interactable(post != Post::Heir).on_click([on_post = list.on_post, post] { on_post(post); });
  button.set_selected(std::ranges::any_of(holders.keys(), [post](int id) { return who(id).tempjob == post; }));
  button["Image"].show(holders.empty()).set_text(af("vacantpost"));
  for (const int id : holders) add_holder(list, button["content"], id);
  if (list.subject == -1 && awaits_holder(post)) tutorial::aim(Overlay::VacantPost, button);
  return button;
}

/// Centres a tier's posts from `top` down, in rows of about equal length; where the last row ends.
float place_tier(const PostList& list, const Tier& tier, float top) {
  // Both divisions round up: 5 posts make 2 rows of at most 3, so 3 and 2 rather than 4 and 1. A
  // tier must hold at least one post, as `rows` is a divisor next.
  const int rows = (tier.size() + posts_in_a_row - 1) / posts_in_a_row;
  const int per_row = (tier.size() + rows - 1) / rows;
  for (int first = 0; first < tier.size(); first += per_row) {
    const int count = std::min(per_row, tier.size() - first);
    int span = 1;
    // The post with the most seats sets the width for the whole row, up to what fits: two posts
    // may take 2 columns each, three only 1.
    for (int i = 0; i < count; ++i) span = std::clamp(seats_shown(tier[first + i]), span, posts_in_a_row / count);
    float height = 0;
    for (int i = 0; i < count; ++i) {
      // Half the unused columns go to the left: three posts of span 1 start at columns 0.5, 1.5
      // and 2.5.
      const float column = static_cast<float>(i * span) + static_cast<float>(posts_in_a_row - count * span) / 2;
      const Node button = add_post(list, tier[first + i], span).set_position(column * post_pitch, top);
      // The tallest button decides where the next row begins.
      height = std::max(height, button.number("height"));
    }
    top += height + row_gap;
  }
  return top - row_gap;
}

void show_posts(const PostList& list, int department) {
  const Node content = list.panel["content"].clear();
  float top = 0;
  for (const Tier& tier : dns::jobc[department]) {
    // The divider lies where the tier above ends; the first tier has none.
    if (top > 0) content.add("jtier").set("y", top - tier_gap);
    top = place_tier(list, tier, top) + tier_gap;
  }
  content.set_height(top - tier_gap);
}

}  // namespace

// Must run before `PostList::open` or `refresh`, which expect the tabs to exist under these names.
void build_post_list(Node panel) {
  panel["content"].clear();
  const Node tabs = panel["departments"].clear().set("current", Department::StateAffairs);
  for (int department = Department::StateAffairs; department <= Department::Guards; ++department) {
    tabs.add("jtab", key("t", department));
  }
}

void PostList::open(int department) const {
  panel["departments"].set("current", department);
  refresh();
  // After the refresh, which replaces the buttons; the department needs at least one post.
  panel["content"].children().front().reveal();
}

void PostList::refresh() const {
  const Node tabs = panel["departments"];
  const int current = to_int(tabs.number("current"));
  for (int department = Department::StateAffairs; department <= Department::Guards; ++department) {
    const Node tab = tabs[key("t", department)];
    fill_department_title(tab, department);
    tab.set("vacancies", vacancies_in(department)).set_selected(department == current);
    // Captures a copy of the list, since the click comes long after this call.
    tab.on_click([list = *this, department] { list.open(department); });
  }
  show_posts(*this, current);
}

int vacancies_in(int department) {
  int count = 0;
  for (const Tier& tier : dns::jobc[department]) {
    // Counts posts, not free seats: a vacant post with three seats adds 1.
    for (const int post : tier) count += awaits_holder(post);
  }
  return count;
}

void fill_department_title(Node block, int department) {
  block.set_text(department_name(department));
  block["figures"].set_text(percent(af("joba1"), dns::getofficeco(department)) + "  " +
                            percent(af("joba0"), dns::getofficeeff(department)));
  block["helpbt"].on_click([department] { root::showtip(department_help(department)); });
}

void fill_holder(Node holder, int id, bool by_arms) {
  const person& p = who(id);
  holder.set_text(dns::rename(id));
  // `by_arms` switches label and number together, so the two must keep using the same skill.
  holder["figures"].set_text(
      join_words(af(by_arms ? "skill1" : "skill0"), key(to_int(by_arms ? p.skill1() : p.skill0()))));
  // The "rm" flag blanks the loyalty to the ruler.
  holder["lo"].set_text(dns::flags["rm"] ? "" : key(p.getshowloyalty(dns::kingid())));
  root::facecamera2.addface(id, holder["Image"]);
}

// Two holders in a post of three seats give the name followed by "2/3"; a post without a limit
// ends in "/0".
std::string root::rejobbtt(int id) {
  return key(dns::rejob0(id, true), " ", dns::post_holders(id).size(), "/", dns::post_row(id).seats);
}
