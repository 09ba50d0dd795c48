#pragma once

class person;

/// Moves the household to where the person's post is served, and notes whether the post is a military one.
void take_up_station(person& p);
