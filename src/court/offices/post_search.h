// Finds and marks a person's next post or rank, displacing a holder where every fitting post is full.
// Each gives false, and marks nothing, when there is none.
#pragma once

class person;

/// Whether a promotion, or a demotion, moves this person along the ranks of the palace rather than between posts.
bool rises_by_rank(const person& p);
bool falls_by_rank(const person& p);

bool mark_promotion(person& p);
bool mark_demotion(person& p, int grades);
bool mark_court_post(person& p, int grade);
/// In a province, or for an officer in an army.
bool mark_outer_post(person& p, int province_or_army, int grade);
