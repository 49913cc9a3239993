#pragma once
// The play steps of one frame: the heroine, the objects she meets and the
// warps. RunFrameLogic calls them in the game's order; most act only while
// PlayPhase is 0.
#include "core/game.h"

namespace pelo {

// Heroine movement and block collision (movement.cpp).
void AdvanceFrameTick(Game& g);
void ChoosePose(Game& g);
void Walk(Game& g);
void Jump(Game& g);
void Fall(Game& g);
void BlockPass(Game& g);  // crate then heroine against each block slot
void HeroAgainstBlock(Game& g, int slot);
void WallPushOut(Game& g);
void RidingPicture(Game& g);
void LandingSound(Game& g);
void FallOutGuard(Game& g);

// Springs, ivy and the crate (objects.cpp).
void CrateAgainstBlock(Game& g, int slot);
void Springs(Game& g);
void Ivy(Game& g);
void CrateAgainstHero(Game& g);
void PushingSound(Game& g);

// Lifts (lifts.cpp).
void Lifts(Game& g);
int RiddenLiftSlot(int riddenLift);  // 119, 117, 115 for RiddenLift 1, 2, 3; else -1

// Pick-ups, hazards, warps and the goal (pickups.cpp).
void Spikes(Game& g);
void Donuts(Game& g);
void Drink(Game& g);
void GoalContact(Game& g);
void SummonedSpike(Game& g);  // enables the summon command, then moves the spike
void Warps(Game& g);

}  // namespace pelo
