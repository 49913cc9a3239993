#pragma once
// One frame of game logic, and the steps of it that switch stages: the secret
// inputs, the pending switch of the stage select, and the death and clear
// sequences.
#include "core/game.h"

namespace pelo {

void RunFrameLogic(Game& g);

// Secret inputs and the stage switch (secrets.cpp).
void SecretInputs(Game& g);
void PendingStageSwitch(Game& g);

// Sequences (death.cpp, clear.cpp).
void DeathStep(Game& g);
void ClearStep(Game& g);

}  // namespace pelo
