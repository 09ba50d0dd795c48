// What each kind of proposal does once it is passed and paid for. Each returns the words of the decree.
#pragma once

#include <string>

#include "state/segments.h"

// decrees_court.cpp
Segments name_heir(int id);
Segments name_first_consort(int id);

// decrees_frontier.cpp
std::string raise_troops(int army, int troops);
std::string disband_troops(int army, int troops);
std::string declare_war(int kingdom);
/// For all missions but the pretender's.
std::string send_mission(int mission, int kingdom);
Segments back_pretender(int kingdom, int hostage);
std::string accept_offer(int treaty, int kingdom, int envoy);
