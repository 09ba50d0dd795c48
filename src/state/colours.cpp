/*
 * Formats a tint as an opening text tag.
 */
#include "state/colours.h"

#include <cstdio>

std::string dns::recolors(Rgba colour) {
  // Holds 17 characters and the terminator.
  char tag[20];
  std::snprintf(tag, sizeof tag, "<color=#%02X%02X%02X%02X>", colour.r, colour.g, colour.b, colour.a);
  return tag;
}
