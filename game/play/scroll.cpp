// Scrolling: there is no camera; once she has crossed the middle the world
// moves instead of her, step for step, until a corner marker reaches its limit.
#include "play/scroll.h"

#include <cmath>

#include "core/tuning.h"
#include "play/steps.h"

namespace pelo {

namespace {

// Applies f to every coordinate of one axis of every object of the stage.
template <class F>
void ForEachWorldCoordinate(GameState& s, bool xAxis, F&& f) {
    // Both arrays are passed and the axis picks one, so a table is listed once for x and y. The
    // callback gets a reference into the array and edits the coordinate in place.
    auto table = [&](i16* xs, i16* ys, int n) {
        i16* v = xAxis ? xs : ys;
        for (int i = 0; i < n; ++i) f(v[i]);
    };
    table(s.BlockX, s.BlockY, kBlocks);
    table(s.SpikeX, s.SpikeY, kSpikes);
    table(s.SpringX, s.SpringY, kSprings);
    table(s.IvyX, s.IvyY, kIvy);
    table(s.DonutX, s.DonutY, kDonuts);
    table(s.WarpAX, s.WarpAY, kWarpMembers);
    table(s.WarpBX, s.WarpBY, kWarpMembers);
    table(s.WarpCX, s.WarpCY, kWarpMembers);
    f(xAxis ? s.GoalX : s.GoalY);
    f(xAxis ? s.DrinkX : s.DrinkY);
    f(xAxis ? s.CrateX : s.CrateY);
}

// A ride value of 1 opens the rightward branches of ScrollStep with no key held, and 2 the
// leftward ones.
bool AnyRide(const GameState& s, int value) { return s.Ride120 == value || s.Ride118 == value || s.Ride116 == value; }

// After a vertical shift she is put back on the lift she rides.
void ReseatOnLift(GameState& s) {
    if (s.RidingLift != kTrue) return;
    // RiddenLiftSlot gives -1 for a RiddenLift other than 1, 2 or 3, which must not index BlockY.
    // The height is read after the shift, so she follows the lift's new place.
    const int slot = RiddenLiftSlot(s.RiddenLift);
    if (slot >= 0) s.HeroY = s.BlockY[slot] - kSpan;
}

// The jump curve applied to the world instead of to her.
void ShiftWorldByJump(GameState& s, int amplitude) {
    // A positive rise moves the world down, which looks like her going up. At JumpPhase 6 the sine
    // of 3 is still about 0.14; at 7 the sine of 3.5 is about -0.35, and the world moves back up.
    const double rise = amplitude * std::sin(s.JumpPhase / 2.0);
    ForEachWorldCoordinate(s, false, [&](i16& y) { y = Round(y + rise); });
}

}  // namespace

// A negative d slides the world left, so the view travels right.
void ShiftWorldX(GameState& s, int d) {
    ForEachWorldCoordinate(s, true, [d](i16& x) { x += d; });
}

void ShiftWorldY(GameState& s, int d) {
    ForEachWorldCoordinate(s, false, [d](i16& y) { y += d; });
}

// Works in order: the permissions, the rising and sinking flags, then the moves that depend on
// both. WalkStep or VertStep is set to 0 where the world takes the step, and to its full value
// where permission is lacking.
void ScrollStep(Game& g) {
    GameState& s = g.s;
    if (!Playing(s)) return;

    // Permissions, recomputed only while she moves that way.
    if ((s.Facing == kFalse && s.RightHeld == kTrue) || AnyRide(s, 1))
        s.ScrollRightOk = s.HeroX >= kMiddle && s.BlockX[1] > kRightLimit ? kTrue : kFalse;
    // With HeroX at 160, a marker at 14 permits the scroll and one at 15 refuses it. While she
    // does not move left, the last answer stands.
    if ((s.Facing == kTrue && s.LeftHeld == kTrue) || AnyRide(s, 2))
        s.ScrollLeftOk = s.HeroX <= kMiddle && s.BlockX[0] < kLeftLimit ? kTrue : kFalse;

    const StageRules& rules = g.Rules();
    // A stage may have no carriesUp rule, so its presence is tested before the call.
    const bool carriedUp = rules.carriesUp && rules.carriesUp(s);
    const bool rising = s.InJump == kTrue || (s.OnIvy == kTrue && s.UpHeld == kTrue) ||
                        (s.RidingLift == kTrue && s.LiftRising == kTrue) || carriedUp;
    s.HeroRising = rising ? kTrue : kFalse;
    // The marker is tested only while HeroY is 159 or less. At 160 or more the flag keeps its last
    // value until she stops rising.
    if (s.HeroRising == kFalse)
        s.ScrollUpOk = kFalse;
    else if (s.HeroY < kMiddle)
        s.ScrollUpOk = s.BlockY[0] < kUpLimit ? kTrue : kFalse;

    // The middle case is free fall, off the ivy and out of a jump. This is worked out apart from
    // rising, so both flags can be set in one frame, for example with up and down both held on the
    // ivy.
    const bool sinking = (s.OnIvy == kTrue && s.DownHeld == kTrue) ||
                         (s.OnIvy == kFalse && s.InJump == kFalse && s.Airborne == kTrue) ||
                         (s.RidingLift == kTrue && s.LiftRising == kFalse);
    s.HeroSinking = sinking ? kTrue : kFalse;
    if (s.HeroSinking == kFalse)
        s.ScrollDownOk = kFalse;
    else if (s.HeroY > kMiddle)
        s.ScrollDownOk = s.BlockY[1] > kDownLimit ? kTrue : kFalse;

    // Sideways: walking, pushing, or carried by a lift.
    if ((s.RightHeld == kTrue && s.RightFree == kTrue && s.Pushing == 0) || AnyRide(s, 1)) {
        if (s.ScrollRightOk == kTrue) {
            ShiftWorldX(s, -kWalkStep);
            s.WalkStep = 0;
        } else
            s.WalkStep = kWalkStep;
    }
    // Pushing moves the world by kPushStep instead of kWalkStep, but without permission WalkStep
    // gets the same value as in walking.
    if (s.RightHeld == kTrue && s.RightFree == kTrue && s.Pushing == kPushing) {
        if (s.ScrollRightOk == kTrue) {
            ShiftWorldX(s, -kPushStep);
            s.WalkStep = 0;
        } else
            s.WalkStep = kWalkStep;
    }
    if ((s.LeftHeld == kTrue && s.LeftFree == kTrue && s.Pushing == 0) || AnyRide(s, 2)) {
        if (s.ScrollLeftOk == kFalse) s.WalkStep = kWalkStep;
        if (s.ScrollLeftOk == kTrue) {
            s.WalkStep = 0;
            ShiftWorldX(s, kWalkStep);
        }
    }
    if (s.LeftHeld == kTrue && s.LeftFree == kTrue && s.Pushing == kPushing) {
        if (s.ScrollLeftOk == kFalse) s.WalkStep = kWalkStep;
        if (s.ScrollLeftOk == kTrue) {
            s.WalkStep = 0;
            ShiftWorldX(s, kPushStep);
        }
    }

    // An earlier scroll may have left VertStep at 0, so it is restored once she neither rises nor
    // sinks.
    if (s.HeroRising == kFalse && s.HeroSinking == kFalse) s.VertStep = kVertStep;

    // Up: climbing, a rising lift or platform, or the jump curve.
    if (s.HeroRising == kTrue) {
        if (s.ScrollUpOk == kFalse) s.VertStep = kVertStep;
        if (s.ScrollUpOk == kTrue) {
            if ((s.OnIvy == kTrue && s.UpHeld == kTrue && s.HeadFree == kTrue) ||
                (s.RidingLift == kTrue && s.LiftRising == kTrue) || carriedUp) {
                s.VertStep = 0;
                ShiftWorldY(s, kClimbStep);
                ReseatOnLift(s);
            }
            if (s.InJump == kTrue && s.SpringLaunch == kFalse && s.RidingLift == kFalse) {
                s.VertStep = 0;
                if (s.PoweredUp == kFalse)
                    ShiftWorldByJump(s, kJumpAmplitude);
                else if (s.PoweredUp == kTrue)
                    ShiftWorldByJump(s, kHighJumpAmplitude);
            }
            // A spring launch takes the high amplitude whether or not she is powered up.
            if (s.InJump == kTrue && s.SpringLaunch == kTrue && s.RidingLift == kFalse) {
                s.VertStep = 0;
                ShiftWorldByJump(s, kHighJumpAmplitude);
            }
        }
    }

    // Down: climbing down, a sinking lift, or falling.
    if (s.HeroSinking == kTrue) {
        if (s.ScrollDownOk == kFalse) s.VertStep = kVertStep;
        if (s.ScrollDownOk == kTrue) {
            if ((s.OnIvy == kTrue && s.DownHeld == kTrue && s.Airborne == kTrue) ||
                (s.RidingLift == kTrue && s.LiftRising == kFalse)) {
                s.VertStep = 0;
                ShiftWorldY(s, -kClimbStep);
                ReseatOnLift(s);
            }
            // Needs her off both ivy and lift, while the branch above needs one of them, so a
            // frame takes at most one downward shift.
            if (s.InJump == kFalse && s.Airborne == kTrue && s.OnIvy == kFalse && s.RidingLift == kFalse) {
                s.VertStep = 0;
                if (s.PoweredUp == kFalse)
                    ShiftWorldY(s, -kVertStep);
                else if (s.PoweredUp == kTrue)
                    ShiftWorldY(s, -kDrinkFallStep);
            }
        }
    }
}

}  // namespace pelo
