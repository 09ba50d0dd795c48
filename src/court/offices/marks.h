// Changes of post and rank that are marked on persons (`tempjob`, `tempen`) and wait to be confirmed. These rules
// preview and apply them without a word to the player; appointments.h asks first.
#pragma once

class person;

/// Who causes a change or a punishment, when it is not a person given by id.
namespace Actor {
inline constexpr int Ruler = -1;
inline constexpr int Nobody = -2;
}  // namespace Actor

namespace root {

/// Marks a person for a post, and its last holder as displaced when it is full.
void settempjob(int id, int job);

}  // namespace root

/// Drops every mark but those of `except`. Posts and ranks share the marks, so each new change begins with this.
/// It leaves `dns::jobp` as it is.
void clear_marks(int except = -1);
/// Marks the last holder of `post`, other than the newcomer, as displaced by that person.
void displace_last_holder(int post, int newcomer);

struct PostPreview {
  int overbearing = -1;  ///< a marked person who will not be moved; nothing may be applied then
  int changes = 0;       ///< those that stand
  int dropped = 0;       ///< those of persons who may not take posts
};

/// Sums what the marked changes would do to everyone's loyalty toward `npcid` into `temployalty`.
PostPreview preview_post_changes(int npcid);
/// Makes the previewed changes and rebuilds the index of posts.
void apply_post_changes(int npcid);

// The same for marked ranks, which are always the ruler's doing.
void preview_rank_changes();
void apply_rank_changes();
