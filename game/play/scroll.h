#pragma once
#include "core/game.h"

namespace pelo {

// Middle line of the play area on both axes: 321 / 2 rounded half to even.
constexpr int kMiddle = 160;

// Moves the world instead of the heroine once she crosses the middle.
void ScrollStep(Game& g);

// Adds d to one axis of every object of the stage (not the heroine, not the
// summoned spike); parked slots move too.
void ShiftWorldX(GameState& s, int d);
void ShiftWorldY(GameState& s, int d);

}  // namespace pelo
