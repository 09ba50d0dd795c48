/*
 * Draws the chart of leading posts and opens the list of all posts over it. `showsetjob` builds
 * both once, and `refreshsetjob` then fills the same nodes, found again by department and post
 * number, from the index of holders. A tap on a post opens the chooser, whose confirmed choice
 * comes back as a mark and another refresh. The flag `dns::onchangejob` follows whether the chart
 * is shown.
 */
#include "court/offices/chart_screen.h"

#include "core/numbers.h"
#include "court/offices/appointments.h"
#include "court/offices/chooser_screen.h"
#include "court/offices/post_list_screen.h"
#include "court/offices/post_panel_screen.h"
#include "person/person.h"
#include "screens/person_screen.h"
#include "shell/tutorial.h"
#include "state/codes/department.h"
#include "state/codes/post.h"
#include "state/dictionary.h"
#include "state/posts.h"
#include "state/store.h"
#include "state/tables.h"
#include "state/titles.h"

namespace {

constexpr float column_pitch = 250;
constexpr float row_pitch = 172;
constexpr float title_height = 54;

/// A department, province or army on the chart, over its leading posts.
struct Block {
  // Column and row count in pitches, not pixels; a half column sets a block between those of
  // another row.
  int department;
  float column;
  float row;
  List<int> posts;
};

/// The central government, the six ministries, the provinces and the armies.
const List<Block>& blocks() {
  static const List<Block> all = [] {
    List<Block> made{
        {Department::StateAffairs, 0.5f, 0, {Post::LeftChancellor, Post::RightChancellor}},
        {Department::Chancellery, 2.5f, 0, {Post::ChiefCounsellor}},
        {Department::Secretariat, 3.5f, 0, {Post::GrandSecretary}},
        {Department::Censorate, 4.5f, 0, {Post::ChiefCensor}},
        {Department::Rites, 0, 1, {Post::RitesMinister}},
        {Department::War, 1, 1, {Post::WarMinister}},
        {Department::Revenue, 2, 1, {Post::RevenueMinister}},
        {Department::Justice, 3, 1, {Post::JusticeMinister}},
        {Department::Works, 4, 1, {Post::WorksMinister}},
        {Department::Envoys, 5, 1, {Post::EnvoysMinister}},
        {Department::NorthArmy, 5, 2, {Post::NorthCommander}},
        {Department::SouthArmy, 5, 3, {Post::SouthCommander}},
    };
    // Provinces 1 to 5 fill columns 0 to 4 of row 2. Provinces 6 to 9 lie in row 3 at columns 0.5
    // to 3.5, centred under them, which leaves column 5 to the armies.
    for (int province = 1; province <= 9; ++province) {
      const bool upper = province <= 5;
      const float column = upper ? static_cast<float>(province - 1) : static_cast<float>(province) - 5.5f;
      made.push_back({Department::ProvinceBase + province, column, upper ? 2.0f : 3.0f, {province_post(province)}});
    }
    return made;
  }();
  return all;
}

// Tests from the highest codes down, so the order of the first two lines matters: an army would
// also pass the test for a province.
const char* branch_of(int department) {
  if (department >= Department::NorthArmy) return "army";
  if (department >= Department::ProvinceBase) return "province";
  return between(department, Department::Rites, Department::Envoys) ? "ministry" : "centre";
}

PostList all_posts() { return {panel("alljob"), root::choosepforj}; }

void add_block(Node content, const Block& block) {
  // Moves on one pitch for each post. The two chancellors, from column 0.5, stand at 125 and 375,
  // so the next block can't begin before column 2.5.
  float x = block.column * column_pitch;
  const float y = block.row * row_pitch;
  const Node title = content.add("jtitle", key("t", block.department)).set_position(x, y);
  title.set("span", block.posts.size()).set("branch", branch_of(block.department));
  for (const int post : block.posts) {
    const std::string seat = dns::gover.contains(post) ? " (" + af("gover") + ")" : "";
    const Node button = content.add("setjobbt", key("bt", post)).set_position(x, y + title_height);
    button.set_text(dns::rejob(post, 0) + seat).on_click([post] { root::choosepforj(post); });
    button["Image"].set_text(af("vacantpost"));
    x += column_pitch;
  }
}

void refresh_post(Node button, int post) {
  const int id = dns::rejobp(post);
  const Node holder = button["content/jnamebt"].show(id != -1);
  button["Image"].show(id == -1);
  // Marks a post whose holder in the index still has another post of their own, which is how a
  // pending appointment shows.
  button.set_selected(id != -1 && who(id).job() != post);
  if (id == -1) return tutorial::aim(Overlay::VacantPost, button);
  fill_holder(holder, id, is_army_post(post));
  holder.on_click([id] { root::showinfo(id); });
}

/// Whatever hid the chart, no preview may outlive it.
void follow_visibility() {
  // Runs on showing as well as hiding, so the flag is read from the panel; the rest is only for a
  // chart that has gone.
  dns::onchangejob = is_panel_shown("setjob");
  if (dns::onchangejob) return;
  hide_panel("alljob");
  dns::cjobnum();
}

void confirm_changes() {
  tutorial::reach(tutorial::step::ChartConfirmed);
  // Drops what an earlier action left to be sent, which confirming these changes would otherwise
  // set off.
  root::ontofaceact.clear();
  root::cchangejob(true, Actor::Ruler);
  root::refreshsetjob();  // changes that cannot be made have been dropped
}

}  // namespace

void root::presetjob() {
  temppid = -1;
  const Node chart = panel("setjob");
  const auto close = [chart] { chart.hide(); };
  chart.on("visibleChanged", follow_visibility);
  chart["title"].set_text(af("setjob"));
  chart["hint"].set_text(af("setjobhint"));
  chart["closebt"].on_click(close);
  chart["bts/bt1"].set_text(af("setjobbt1")).on_click(showalljob);
  chart["bts/backbt"].set_text(af("backbt")).on_click(close);
  chart["bts/enterbt"].set_text(af("enterbt")).on_click(confirm_changes);
  // Emptied first, so that building again doesn't leave two nodes under one name.
  const Node content = chart["content"].clear();
  for (const Block& block : blocks()) add_block(content, block);
}

void root::prealljob(int type) {
  if (type != 0) return build_post_panel();
  const Node list = panel("alljob");
  const auto close = [list] { list.hide(); };
  build_post_list(list);
  list["title"].set_text(af("setjobbt1"));
  list["closebt"].on_click(close);
  list["bts/backbt"].set_text(af("backbt")).on_click(close);
}

void root::showsetjob() {
  // An empty chart means that neither panel has been built yet; later openings only refresh.
  if (panel("setjob/content").child_count() == 0) {
    presetjob();
    prealljob(0);
  }
  dns::cjobnum();
  const Node chart = panel("setjob").show();
  // Set here too, so that it holds before the refresh whether or not showing the panel ran
  // `follow_visibility`.
  dns::onchangejob = true;
  // The way to a vacancy that the chart doesn't show leads through the list, and back again.
  tutorial::aim(Overlay::VacantPost, chart["bts/bt1"]);
  tutorial::aim(Overlay::Confirm, panel("alljob/bts/backbt"));
  tutorial::aim(Overlay::Confirm, chart["bts/enterbt"]);
  refreshsetjob();
}

void root::refreshsetjob() {
  // Callers needn't know whether the chart is open: the chooser's confirmation calls this in
  // either case.
  if (!is_panel_shown("setjob")) return;
  // Must come before the posts are drawn, since `refresh_post` reads holders from the index.
  dns::ctempjobnum();
  const Node content = panel("setjob/content");
  for (const Block& block : blocks()) {
    fill_department_title(content[key("t", block.department)], block.department);
    for (const int post : block.posts) refresh_post(content[key("bt", post)], post);
  }
  // Counts over the run of department codes, not over the blocks, so it isn't bound to the posts
  // the chart shows.
  int vacancies = 0;
  for (int department = Department::StateAffairs; department <= Department::Guards; ++department) {
    vacancies += vacancies_in(department);
  }
  panel("setjob").set("vacancies", vacancies);
  if (is_panel_shown("alljob")) all_posts().refresh();
}

void root::showalljob() {
  panel("alljob").show();
  all_posts().open(Department::StateAffairs);
}
