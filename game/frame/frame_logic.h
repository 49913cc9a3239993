#pragma once
// One frame of game logic: the play steps, the sequences and the stage's
// scripts in the game's order.
#include "core/game.h"

namespace pelo {

void RunFrameLogic(Game& g);

}  // namespace pelo
