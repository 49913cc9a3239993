#pragma once
// The steps of one frame of game logic, in the order RunFrameLogic calls them.
// Each is a plain function over the game; most act only while PlayPhase is 0.
#include "engine/game.h"

namespace pelo {

void RunFrameLogic(Game& g);

// Heroine movement and block collision (movement.cpp).
void AdvanceFrameTick(Game& g);
void ChoosePose(Game& g);
void Walk(Game& g);
void Jump(Game& g);
void Fall(Game& g);
void BlockPass(Game& g);          // crate then heroine against each block slot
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
void SummonedSpike(Game& g);      // enables the summon command, then moves the spike
void Warps(Game& g);

// Stage scripts (scripts.cpp).
void Stage13And14Scripts(Game& g);
void Stage15Wrap(Game& g);
void StageScripts(Game& g);       // 16, 12, 17-22, 80, 81, then 8

// Secret inputs and the stage switch (secrets.cpp).
void SecretInputs(Game& g);
void PendingStageSwitch(Game& g);

// Sequences (stages/death.cpp, stages/clear.cpp).
void DeathStep(Game& g);
void ClearStep(Game& g);

}  // namespace pelo
