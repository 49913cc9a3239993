#pragma once
#include "core/game.h"

namespace pelo {

// One tick of the 80 ms status timer: panel, command states, slow animation
// counters, the summon warning and the end of the sound lock.
void StatusTick(Game& g);

}  // namespace pelo
