#pragma once

/// Fills the store with the founder, her companions, the clans, the officials with their households and the two
/// foreign courts. The feelings come afterwards.
void people_the_realm();

/// Prestige, loyalties, friendships and enmities.
void stir_feelings();
