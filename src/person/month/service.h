#pragma once

#include "core/numbers.h"
#include "core/random.h"
#include "person/person.h"
#include "state/codes/post.h"
#include "state/codes/tag.h"

namespace monthly {

/// Dancer, singer or musician. The lame do not dance, the mute do not sing and the maimed do not play.
inline int draw_household_post(const person& p) {
  const int post = Post::Dancer + to_int(random_float(0, 2.99f));
  if (post == Post::Dancer && p.hastag(Tag::Lame) && !p.hastag(Tag::Mute)) return Post::Singer;
  if (post == Post::Singer && p.hastag(Tag::Mute)) return Post::Dancer;
  if (post == Post::Musician && p.hastag(Tag::Maimed)) return Post::Singer;
  return post;
}

}  // namespace monthly
