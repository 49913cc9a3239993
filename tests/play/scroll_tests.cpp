// Scrolling: the world moves instead of the heroine once she crosses the
// middle, within the corner markers.
#include <gtest/gtest.h>

#include "play/scroll.h"
#include "support/world.h"

namespace pelo::test {
namespace {

TEST(Scroll, Stage1ScrollsFromX160UntilMarker1Reaches272) {
    // Stage 1 with the step and the goal taken away, so she can walk the whole floor.
    World w;
    w.record = StageByNumber(1);
    for (int slot : {49, 50, 51, 54}) w.Block(slot, 500, 500);
    w.record.goal = {500, 500};
    w.Start(80, 176);
    w.Frames(12);
    ASSERT_EQ(w.s.HeroY, 268);

    w.s.RightHeld = kTrue;
    int shifts = 0, heroXWhileShifting = -1;
    for (int i = 0; i < 80; ++i) {
        const int marker = w.s.BlockX[1];
        const int heroX = w.s.HeroX;
        w.Frame();
        if (w.s.BlockX[1] == marker) continue;
        EXPECT_EQ(marker - w.s.BlockX[1], 6);
        if (shifts++ == 0) {
            EXPECT_LT(heroX, 160);  // she crossed the middle in this frame
            EXPECT_GE(w.s.HeroX, 160);
            heroXWhileShifting = w.s.HeroX;
        }
        EXPECT_EQ(w.s.HeroX, heroXWhileShifting);  // she stays put while the world moves
    }
    EXPECT_EQ(shifts, 32);
    EXPECT_EQ(w.s.BlockX[1], 272);
    EXPECT_EQ(w.s.HeroX, 496 - 192 - 32);  // then she walks on to the wall at the right edge
}

TEST(Scroll, LeftOnlyWhileMarker0IsLeftOfX15) {
    for (int marker : {16, 14}) {
        World w;
        w.Block(0, marker, 300);
        w.Row(10, 6, 64, 236);
        w.Start(150, 204);
        w.Frames(2);
        w.s.Facing = kTrue;
        w.s.LeftHeld = kTrue;
        w.Frames(5);
        EXPECT_EQ(w.s.BlockX[0], marker == 16 ? 16 : 20) << "marker 0 at " << marker;
        EXPECT_EQ(w.s.BlockX[10], marker == 16 ? 64 : 70);
    }
}

TEST(Scroll, JumpInTheUpperHalfOfATallStageMovesTheWorldDown) {
    World w;
    w.Block(0, 16, -500);  // room above
    w.Row(10, 3, 118, 172);
    w.Start(150, 140);
    w.Frames(2);
    w.s.FrameTick = 9;
    w.s.JumpHeld = kTrue;
    const int heroY = w.s.HeroY, floorY = w.s.BlockY[11];
    for (int i = 0; i < 12; ++i) w.Frame();
    EXPECT_LE(heroY - w.s.HeroY, 5);         // she rises only in the frame the scroll starts
    EXPECT_GE(w.s.BlockY[11] - floorY, 70);  // the world takes the rest of the curve
    EXPECT_EQ(w.s.BlockY[0] - (-500), w.s.BlockY[11] - floorY);
}

TEST(Scroll, ACarryingLiftScrollsTheViewWithNoKeyHeld) {
    World w;
    w.Block(1, 600, 300);
    w.Block(120, 148, 200);
    w.Start(148, 168);
    w.Frames(10);
    EXPECT_EQ(w.s.RightHeld, kFalse);
    EXPECT_LT(w.s.BlockX[1], 600);
    EXPECT_GE(w.s.HeroX, 160);
    EXPECT_LE(w.s.HeroX, 166);
}

TEST(Scroll, ShiftWorldMovesEveryObjectButTheHeroineAndTheSummonedSpike) {
    GameState s;
    s.HeroX = 10;
    s.SummonX = 20;
    s.BlockX[120] = 5;
    s.SpikeX[40] = 5;
    s.WarpCX[1] = 5;
    s.GoalX = s.DrinkX = s.CrateX = 5;
    ShiftWorldX(s, -7);
    EXPECT_EQ(s.HeroX, 10);
    EXPECT_EQ(s.SummonX, 20);
    for (int v : {int{s.BlockX[120]}, int{s.SpikeX[40]}, int{s.WarpCX[1]}, int{s.GoalX}, int{s.DrinkX}, int{s.CrateX},
                  int{s.BlockX[0]}, int{s.IvyX[3]}})
        EXPECT_TRUE(v == -2 || v == -7);
    EXPECT_EQ(s.BlockY[120], 0);
}

TEST(Scroll, NeverOutsidePlay) {
    for (int phase : {kClearing, kDyingPhase, kTitle, kPaused}) {
        World w;
        w.Block(1, 600, 300);
        w.Start(200, 150);
        w.s.PlayPhase = phase;
        w.s.RightHeld = kTrue;
        ScrollStep(w.g);
        EXPECT_EQ(w.s.BlockX[1], 600) << "phase " << phase;
    }
}

}  // namespace
}  // namespace pelo::test
