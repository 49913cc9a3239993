#pragma once
// The scripted gimmicks of single stages. Each stage lists its scripts in its
// catalogue entry under the point of the frame where the game runs them; the
// frame calls the three points below, and each runs the scripts of the stage
// whose number is in play.
#include "core/game.h"

namespace pelo {

using Script = void (*)(GameState&);

struct StageScripts {
    // Right after the warps, while playing. It tests the number alone, so a
    // bonus stage entered after the stage runs it too.
    Script afterWarps = nullptr;
    // Right after the fall-out guard, in every phase, a bonus stage included.
    Script afterFallOutGuard = nullptr;
    // Last in the frame, only while the stage itself is played: not in a
    // bonus stage that borrowed the number, not in a sequence or a pause.
    Script endOfFrame = nullptr;
    // Last in the frame after that, in any phase, but not in a bonus stage.
    Script endOfFrameAnyPhase = nullptr;
};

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
