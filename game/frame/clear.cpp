// The clear sequence: she walks onto the goal, jumps into the mirror, and 70
// frames later the next stage, a bonus stage or the ending is set up.
#include <cmath>

#include "core/tuning.h"
#include "frame/sequences.h"
#include "stages/setup.h"

namespace pelo {

namespace {

constexpr int kGoalWalk = 2;  // pixels a frame towards the goal; nearer, she is put on it

// HeroY change per frame on the goal: up 200 pixels, down 216 into the mirror.
int ClearMotion(int t) {
    if (t >= 7 && t <= 21) return -12;
    if (t >= 22 && t <= 26) return -4;
    if (t >= 27 && t <= 31) return 4;
    if (t >= 32 && t <= 46) return 12;
    if (t >= 47 && t <= 50) return 4;
    return 0;
}

// Pose on the goal for facing right and left; 0 leaves it as it is.
struct PosePair {
    int right, left;
};
PosePair ClearPose(int t) {
    if (t >= 1 && t <= 6) return {2, 4};
    if (t >= 7 && t <= 26) return {5, 6};
    if (t >= 27 && t <= 50) return {1, 3};
    return {0, 0};
}

// Where the game goes after a clear: the ending after the last stage, else
// the draw decides (the built-in set: six in fifty a bonus stage).
void NextAfterClear(Game& g) {
    GameState& s = g.s;
    const StageSet& stages = g.Stages();
    if (stages.IsLast(s.StageNo)) {
        SetUpStage(g, stages.Ending());
        return;
    }
    Randomize(g);
    const double r = std::floor(static_cast<double>(kDraws) * Rnd(g) + 1.0);
    if (!(r >= 0 && r <= 255)) throw Overflow{};  // BonusDraw is a byte
    s.BonusDraw = static_cast<uint8_t>(r);
    SetUpStage(g, stages.AfterClear(s.StageNo, s.BonusDraw));
}

}  // namespace

void ClearStep(Game& g) {
    GameState& s = g.s;
    s.Stage13Trigger = kFalse;
    s.Ride116 = 3;
    s.PlayPhase = kClearing;
    s.ScrollUpOk = s.ScrollDownOk = kFalse;

    // Walk onto the goal; the walking picture keeps stepping while a side is held.
    const int d = s.GoalX - s.HeroX;
    if (d > kGoalWalk) {
        s.HeroX += kGoalWalk;
        s.Pose = 2;
        s.RightHeld = kTrue;
    } else if (d < -kGoalWalk) {
        s.HeroX -= kGoalWalk;
        s.Pose = 4;
        s.LeftHeld = kTrue;
    } else {
        s.HeroX = s.GoalX;
    }

    if (s.HeroX == s.GoalX) s.SequenceTicks += 1;
    const int t = s.SequenceTicks;
    if (t == 0) return;

    const PosePair pose = ClearPose(t);
    if (pose.right != 0) {
        if (s.Facing == kFalse)
            s.Pose = pose.right;
        else if (s.Facing == kTrue)
            s.Pose = pose.left;
    }
    if (t >= 1 && t <= 6 && (s.Facing == kFalse || s.Facing == kTrue)) s.WalkFrame = 1;
    s.HeroY += ClearMotion(t);
    if (t >= 32 && t <= 46) s.GoalLit = kTrue;  // the lit mirror covers her

    if (t == kClearFrames) {
        ReleaseInputs(s);
        NextAfterClear(g);
    }
}

}  // namespace pelo
