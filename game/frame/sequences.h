#pragma once
// The two sequences a frame runs in any phase once they have begun: the
// death (Dying) and the clear (GoalReached), one step a frame.
#include "core/game.h"

namespace pelo {

void DeathStep(Game& g);
void ClearStep(Game& g);

}  // namespace pelo
