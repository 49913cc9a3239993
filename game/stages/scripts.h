#pragma once
// The scripted gimmicks of single stages. Each stage's record lists its
// scripts among its rules (core/stage_set.h) under the point of the frame
// where the game runs them; the frame calls the three points below, and each
// runs the scripts of the stage whose number is in play.
#include "core/game.h"

namespace pelo {

void ScriptsAfterWarps(Game& g);
void ScriptsAfterFallOutGuard(Game& g);
void ScriptsAtEndOfFrame(Game& g);

// ---- what the scripts share ----

// Advances the script clock (the angle counter of the circling spikes) and
// gives its new value.
double TickScriptClock(GameState& s);

inline void Reverse(i16& step) { step = -step; }

// Sinking blocks (stages 13 and 14): the heroine stands against or on block k
// when near enough on both axes (xWindow and 1025 are squared distances) and
// both are still above the floor of the world, below which nothing sinks.
constexpr int kSinkBelow = 1200;
bool NearSinker(const GameState& s, int k, long long xWindow);

}  // namespace pelo
