#pragma once
#include <algorithm>

#include "core/game.h"
#include "core/tuning.h"

namespace pelo {

// Middle line of the play area on both axes: 321 / 2 rounded half to even.
constexpr int kMiddle = 160;

// Corner-marker limits (marker 0 top-left, marker 1 bottom-right).
constexpr int kRightLimit = 272;  // view may go right while BlockX[1] is greater
constexpr int kLeftLimit = 15;    // ... left while BlockX[0] is less
constexpr int kUpLimit = 12;      // ... up while BlockY[0] is less
constexpr int kDownLimit = 309;   // ... down while BlockY[1] is greater

// The world moves by the heroine's own speeds.
constexpr int kJumpAmplitude = kVertStep;  // the jump curve, plain

// The most the world moves in one frame on each axis. The limits are tested
// before the move, so the view can stop up to this far beyond one.
constexpr int kMostShiftX = std::max(kWalkStep, kPushStep);
constexpr int kMostShiftY = std::max({kClimbStep, kJumpAmplitude, kHighJumpAmplitude, kVertStep, kDrinkFallStep});

// Moves the world instead of the heroine once she crosses the middle.
void ScrollStep(Game& g);

// Adds d to one axis of every object of the stage (not the heroine, not the
// summoned spike); parked slots move too.
void ShiftWorldX(GameState& s, int d);
void ShiftWorldY(GameState& s, int d);

}  // namespace pelo
