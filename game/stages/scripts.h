#pragma once
// The scripted gimmicks of single stages, at the three points of the frame
// where the game runs them.
#include "core/game.h"

namespace pelo {

void Stage13And14Scripts(Game& g);  // step 20, also in a bonus stage played under the number
void Stage15Wrap(Game& g);          // after the fall-out guard, in every phase
void StageScripts(Game& g);         // step 23: 16, 12, 17-22, 80, 81, then 8

}  // namespace pelo
