/*
 * Defines the movement and block collision steps with empty bodies, so calling them leaves the
 * game unchanged.
 */
#include "engine/frame_logic.h"

namespace pelo {

void AdvanceFrameTick(Game&) {}
void ChoosePose(Game&) {}
void Walk(Game&) {}
void Jump(Game&) {}
void Fall(Game&) {}
void BlockPass(Game&) {}
void HeroAgainstBlock(Game&, int) {}
void WallPushOut(Game&) {}
void RidingPicture(Game&) {}
void LandingSound(Game&) {}
void FallOutGuard(Game&) {}

}  // namespace pelo
