/*
 * Pick-up, hazard, goal and warp steps that return without touching the game.
 */
#include "engine/frame_logic.h"

namespace pelo {

void Spikes(Game&) {}
void Donuts(Game&) {}
void Drink(Game&) {}
void GoalContact(Game&) {}
void SummonedSpike(Game&) {}
void Warps(Game&) {}

}  // namespace pelo
