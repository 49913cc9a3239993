#pragma once
// The secret inputs of a stage and the stage switch that the stage select
// dialog asks for.
#include "core/game.h"

namespace pelo {

void SecretInputs(Game& g);
void PendingStageSwitch(Game& g);

}  // namespace pelo
