// What a portrait is made of: the sprites that a person's face, age and station call for, and their tints.
#pragma once

#include <string>

#include "core/list.h"

class person;

/// A change of colour: the hue turns by degrees, saturation and value are multiplied by percentages.
struct Tint {
  int hue = 0;
  int saturation = 100;
  int value = 100;
  int silver = 0;  ///< percent of the way to white hair

  bool operator==(const Tint&) const = default;
};

struct PortraitLayer {
  std::string sprite;
  Tint tint;

  bool operator==(const PortraitLayer&) const = default;
};

/// From the back to the front.
using PortraitLayers = List<PortraitLayer>;

/// Throws when the face is too short or names a feature that has no sprite.
PortraitLayers portrait_layers(const person& p, const Record& face);

/// A grown woman's face under the ruler's crown, with no person behind it yet.
PortraitLayers ruler_preview_layers(const Record& face);
