// Labels that keep themselves in step with a value. Each returns the label.
#pragma once

#include <string>

#include "platform/scene.h"

Node showints(Node label, const std::string& name);         ///< of `dns::ints`, as a headcount
Node showfloats(Node label, const std::string& name);       ///< of `dns::floats`, with two decimals
Node showfloatstoint(Node label, const std::string& name);  ///< of `dns::floats`, without its fraction
Node showlove(Node label, int id);                          ///< a person's love for the ruler
Node showloyalty(Node label, int id);                       ///< a person's loyalty to her, at most 100
