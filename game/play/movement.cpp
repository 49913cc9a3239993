// The heroine's own movement: pose, walking, the jump curve, falling, and her
// collision with the block table. No velocities: fixed steps per frame and a
// half sine for the jump curve.
#include <cmath>

#include "core/effects.h"
#include "core/tuning.h"
#include "play/steps.h"

namespace pelo {

void AdvanceFrameTick(Game& g) {
    GameState& s = g.s;
    s.FrameTick += 1;
    if (s.FrameTick > kFrameTickTop) s.FrameTick = 1;
}

// Picture group from the state the previous frame left.
void ChoosePose(Game& g) {
    GameState& s = g.s;
    if (!Playing(s)) return;
    int right = 0, left = 0;
    if (s.OnIvy == kTrue) {
        right = left = 7;
    } else if (s.OnIvy == kFalse) {
        if (s.InJump == kTrue) {
            right = 5;
            left = 6;
        } else if (s.InJump == kFalse && s.Airborne == kTrue) {
            right = 1;
            left = 3;
        } else if (s.InJump == kFalse && s.Airborne == kFalse) {
            right = 2;
            left = 4;
        }
    }
    if (right == 0) return;  // another combination keeps the pose
    if (s.Facing == kFalse)
        s.Pose = right;
    else if (s.Facing == kTrue)
        s.Pose = left;
}

namespace {

// The walking rules of one side; they add up. sign is +1 right, -1 left.
void WalkSide(GameState& s, int sign) {
    if (s.OnIvy == kFalse && s.Pushing == 0 && s.WalkLocked == kFalse) s.HeroX += sign * s.WalkStep;
    // Carried by a lift or a script.
    if (!(s.Ride120 == 3 && s.Ride118 == 3 && s.Ride116 == 3)) s.HeroX += sign * kRideNudge;
    // A third of the step against the crate.
    if (s.OnIvy == kFalse && s.Pushing == kPushing) s.HeroX = Round(s.HeroX + sign * (s.WalkStep / 3.0));
    // Swinging off the ivy.
    if (s.OnIvy == kTrue) s.HeroX += sign * (s.WalkStep + kSwingOff);
}

}  // namespace

void Walk(Game& g) {
    GameState& s = g.s;
    if (s.RightHeld == kTrue && s.RightFree == kTrue && Playing(s)) WalkSide(s, +1);
    if (s.LeftHeld == kTrue && s.LeftFree == kTrue && Playing(s)) WalkSide(s, -1);
    // Never both sides blocked.
    if (s.RightFree == kFalse) s.LeftFree = kTrue;
    if (s.LeftFree == kFalse) s.RightFree = kTrue;
}

void Jump(Game& g) {
    GameState& s = g.s;
    const bool playing = Playing(s);
    // A jump ends when she stands.
    if (s.InJump == kTrue && s.Airborne == kFalse && playing) s.InJump = kFalse;
    if (s.JumpHeld == kTrue && playing) s.JumpHoldTicks += 1;
    if (s.InJump == kFalse) s.JumpHoldTicks = 0;

    // Start. A held jump input starts the next jump as soon as she stands.
    if (s.JumpHeld == kTrue && s.InJump == kFalse && s.Airborne == kFalse && s.JumpPhase == 0 && s.HeadFree == kTrue &&
        playing && s.OnIvy == kFalse) {
        s.InJump = kTrue;
        s.Airborne = kTrue;
        // The stage select's secret is entered on a block of its own: that jump is silent.
        if (g.Rules().stageSelectBlock != s.FloorIndex) PlayEffect(g, kJumpSound);
    }

    // Rise: the phase advances every second frame; the curve is a half sine.
    if (s.InJump == kTrue && playing) {
        if (s.FrameTick % 2 == 0) s.JumpPhase += 1;
        const double rise = std::sin(s.JumpPhase / 2.0);
        if (rise < 0) {
            // Phase 7: the top of the jump, she starts to fall this frame.
            s.SpringLaunch = kFalse;
            s.InJump = kFalse;
            if (s.Airborne == kTrue) s.HeroY += s.VertStep;
        } else if (s.HeadFree == kTrue) {
            if (s.SpringLaunch == kFalse) {
                if (s.OnIvy == kFalse && s.PoweredUp == kFalse) s.HeroY = Round(s.HeroY - s.VertStep * rise);
                if (s.OnIvy == kFalse && s.PoweredUp == kTrue) s.HeroY = Round(s.HeroY - kHighJump * s.VertStep * rise);
                // A tapped jump is a short hop.
                if (s.JumpPhase == kShortHopPhase && s.JumpHoldTicks <= 1) s.InJump = kFalse;
            } else if (s.SpringLaunch == kTrue) {
                s.SpringPressed[Slot(s.SpringIndex, kSprings)] = kTrue;
                if (s.OnIvy == kFalse) s.HeroY = Round(s.HeroY - kHighJump * s.VertStep * rise);
            }
        } else if (s.HeadFree == kFalse) {
            s.InJump = kFalse;
            s.SpringLaunch = kFalse;
        }
    }
    if (s.InJump == kFalse) s.JumpPhase = 0;
}

void Fall(Game& g) {
    GameState& s = g.s;
    if (!(s.InJump == kFalse && s.Airborne == kTrue && s.OnIvy == kFalse && Playing(s))) return;
    // No acceleration: a fixed step every frame.
    if (s.PoweredUp == kFalse)
        s.HeroY += s.VertStep;
    else if (s.PoweredUp == kTrue)
        s.HeroY = Round(s.HeroY + kDrinkFall * s.VertStep);
}

void BlockPass(Game& g) {
    for (int i = 0; i < kBlocks; ++i) {
        CrateAgainstBlock(g, i);
        HeroAgainstBlock(g, i);
    }
}

// The heroine against block slot i, then the ceiling and floor tests on the
// slots found so far (they run once per slot, on the current indices).
void HeroAgainstBlock(Game& g, int i) {
    GameState& s = g.s;
    const bool playing = Playing(s);
    s.BlockDX[i] = s.BlockX[i] - s.HeroX;
    s.BlockDY[i] = s.BlockY[i] - s.HeroY;

    if (Sq(s.BlockDX[i]) < kWithin19 && playing) {
        const int d = s.BlockDY[i];
        if (d < kCeilingFar)
            s.HeadFree = kTrue;
        else if (d <= kCeilingNear)
            s.CeilingIndex = i;
        else if (d >= kFloorNear && d <= kFloorFar && s.InJump == kFalse)
            s.FloorIndex = i;
    }

    // Ceiling: a block 5 to 36 pixels above stops the jump and puts her 32 under it.
    const int c = Slot(s.CeilingIndex, kBlocks);
    const long long cdx2 = Sq(s.BlockX[c] - s.HeroX);
    if (cdx2 >= kWithin19 && playing) s.HeadFree = kTrue;
    if (cdx2 < kWithin19 && playing) {
        const int d = s.BlockY[c] - s.HeroY;
        if (d >= kCeilingFar && d <= kCeilingNear) {
            s.HeadFree = kFalse;
            s.InJump = kFalse;
            s.HeroY = s.BlockY[c] + kSpan;
        } else if (d < kCeilingFar) {
            s.HeadFree = kTrue;
        }
    }

    // Floor: she stands exactly 32 above the block she was caught by.
    const int f = Slot(s.FloorIndex, kBlocks);
    if (Sq(s.BlockX[f] - s.HeroX) < kWithin19 && playing) {
        const int d = s.BlockY[f] - s.HeroY;
        if (d >= kFloorNear && d <= kFloorFar) {
            if (s.InJump == kFalse) {
                s.Airborne = kFalse;
                s.SpringLaunch = kFalse;
                s.HeroY = s.BlockY[f] - kSpan;
            }
        } else if (d > kFloorFar) {
            if (s.InJump == kFalse) s.Airborne = kTrue;
        } else {
            s.Airborne = kTrue;
        }
    } else {
        s.Airborne = kTrue;
    }

    // Wall candidate: beside her, roughly at her height.
    if (Sq(s.BlockDX[i]) <= kWithin30 && playing && s.BlockDY[i] >= kWallAbove && s.BlockDY[i] <= kWallBelow) {
        if (s.BlockDX[i] > kWallSide || s.BlockDX[i] < -kWallSide) s.WallIndex = i;
    } else {
        s.LeftFree = kTrue;
        s.RightFree = kTrue;
    }
}

// A wall stops her by putting her back exactly 32 pixels from it.
void WallPushOut(Game& g) {
    GameState& s = g.s;
    const int w = Slot(s.WallIndex, kBlocks);
    const int dx = s.BlockX[w] - s.HeroX;
    const int dy = s.BlockY[w] - s.HeroY;
    if (Sq(dx) <= kWithin30 && Playing(s) && dy >= kWallAbove && dy <= kWallBelow) {
        if (dx > kWallSide) {
            s.RightFree = kFalse;
            s.HeroX = s.BlockX[w] - kSpan;
        }
        if (dx < -kWallSide) {
            s.LeftFree = kFalse;
            s.HeroX = s.BlockX[w] + kSpan;
        }
    } else {
        s.LeftFree = kTrue;
        s.RightFree = kTrue;
    }
}

void RidingPicture(Game& g) {
    GameState& s = g.s;
    if (s.RightHeld == kFalse && s.LeftHeld == kFalse && (s.WalkLocked != kFalse || s.RidingLift == kTrue))
        s.WalkFrame = 4;
}

void LandingSound(Game& g) {
    GameState& s = g.s;
    if (s.Airborne == kTrue) s.WasAirborne = kTrue;
    if (s.WasAirborne == kTrue && s.Airborne == kFalse) {
        PlayEffect(g, kLandingSound);
        s.WasAirborne = kFalse;
    }
}

// A stage with no floor under some drop would otherwise run her off the 16-bit range.
void FallOutGuard(Game& g) {
    GameState& s = g.s;
    if (s.HeroY > kFallOutY) s.HeroY = kFallOutReturnY;
}

}  // namespace pelo
