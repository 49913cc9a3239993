// Lift timetables, the limits that hold them still, and riding them.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/world.h"

namespace pelo::test {
namespace {

// Checks how the numbered lift blocks move, when they stand still and how they carry the heroine.
// Each test builds its own World, places blocks, calls Start, then advances time and compares
// positions held in the shared state. Tests of the lifts' own motion call Lifts directly, while
// the riding tests run Frame so that the heroine responds too. The rows of this table give each
// lift's expected motion, with positive steps meaning right or down.
struct Timetable {
    const char* name;
    int slot;
    bool horizontal;
    int cycle;      // frames of one full cycle of its clock
    int travel;     // pixels between the two ends
    int firstStep;  // displacement in the first frame of a stage
};

class LiftTimetable : public testing::TestWithParam<Timetable> {};

TEST_P(LiftTimetable, TravelsItsDistanceAndIsBackAfterOneCycle) {
    const Timetable& t = GetParam();
    World w;
    w.Block(t.slot, 150, 150);
    w.Start(40, 40);
    std::vector<int> positions;
    const auto position = [&] { return t.horizontal ? w.s.BlockX[t.slot] : w.s.BlockY[t.slot]; };
    for (int i = 0; i < t.cycle; ++i) {
        Lifts(w.g);
        positions.push_back(position());
        // The other axis must stay at 150 in each frame, so a sideways lift may not drift
        // vertically, nor a vertical one sideways.
        EXPECT_EQ(t.horizontal ? w.s.BlockY[t.slot] : w.s.BlockX[t.slot], 150);
    }
    // The starting 150 is not recorded before the loop, but the last position must equal it, so
    // the extremes still span the full path.
    const auto [lo, hi] = std::minmax_element(positions.begin(), positions.end());
    EXPECT_EQ(*hi - *lo, t.travel);
    EXPECT_EQ(positions.front() - 150, t.firstStep);
    EXPECT_EQ(positions.back(), 150);
}

// Travel and cycle need not use up each other: at a steady 5 pixels, lift 117 needs 23 frames each
// way for its 115, which leaves 4 of its 50 frames still.
INSTANTIATE_TEST_SUITE_P(
    Lifts, LiftTimetable,
    testing::Values(Timetable{"Lift120", 120, true, 50, 150, +6}, Timetable{"Lift118", 118, true, 110, 330, +6},
                    Timetable{"Lift116", 116, true, 50, 150, +6}, Timetable{"Lift119", 119, false, 110, 265, -5},
                    Timetable{"Lift117", 117, false, 50, 115, +5}, Timetable{"Lift115", 115, false, 50, 120, +5}),
    [](const testing::TestParamInfo<Timetable>& info) { return std::string(info.param.name); });

// Cases sit on both sides of a limit where they can: lift 117 still moves at 2799 and is held at
// 2800. Lift 120 is held at 1500 on the test stage yet moves there on stage 22, so the limit
// depends on the stage as well.
TEST(Lifts, XLimitsHoldParkedLiftsStill) {
    struct Case {
        int slot, x, stage, moved;
    } cases[] = {
        {120, 1500, kTestStage, 0}, {120, 1500, 22, 6},         {120, 799, kTestStage, 6},
        {118, 800, kTestStage, 0},  {117, 1000, kTestStage, 5}, {117, 2799, kTestStage, 5},
        {117, 2800, kTestStage, 0}, {119, 800, kTestStage, 0},  {115, 800, kTestStage, 0},
    };
    for (const Case& c : cases) {
        World w;
        w.Block(c.slot, c.x, 150);
        w.Start(40, 40);
        w.s.StageNo = c.stage;
        Lifts(w.g);
        // Adding both axes lets one number serve horizontal and vertical lifts, whichever way they
        // step.
        const int moved = std::abs(w.s.BlockX[c.slot] - c.x) + std::abs(w.s.BlockY[c.slot] - 150);
        EXPECT_EQ(moved, c.moved) << "lift " << c.slot << " at X " << c.x << " on stage " << c.stage;
    }
}

TEST(Lifts, Lifts120DragsAStandingHeroineAt14PixelsAndLeavesHerWhenItTurns) {
    World w;
    w.Block(120, 100, 200);
    // 168 is 32 above the lift's 200, the height at which she stands on it.
    w.Start(100, 168);
    std::vector<int> offsets;  // lift centre minus heroine
    for (int i = 0; i < 40; ++i) {
        w.Frame();
        offsets.push_back(w.s.BlockX[120] - w.s.HeroX);
        EXPECT_EQ(w.s.HeroY, 168) << "frame " << i + 1;
    }
    // The lift runs right for 25 frames: 6, 12, then she trails it by 14.
    EXPECT_EQ(offsets[0], 6);
    EXPECT_EQ(offsets[1], 12);
    // A third free step would make the gap 18, but she is pulled along to keep it at 14.
    for (int i = 2; i < 24; ++i) EXPECT_EQ(offsets[i], 14) << "frame " << i + 1;
    EXPECT_EQ(w.s.Ride120, 2);
    // Turning back, it passes under her until its centre is 16 to her left.
    EXPECT_EQ(offsets[24], 8);
    EXPECT_EQ(offsets[25], 2);
    EXPECT_EQ(offsets[26], -4);
    EXPECT_EQ(offsets[27], -10);
    // Another step of 6 from -10 gives -16, and the drag then brings the gap back to -14.
    EXPECT_EQ(offsets[28], -14);
    EXPECT_EQ(offsets[29], -14);
}

TEST(Lifts, StandingOnAVerticalLiftKeepsHerOnTopThroughAWholeCycle) {
    for (int slot : {119, 117, 115}) {
        World w;
        w.Block(slot, 100, 200);
        w.Start(100, 168);
        const int cycle = slot == 119 ? 110 : 50;
        for (int i = 0; i < cycle; ++i) {
            w.Frame();
            // ASSERT ends the whole test at the first wrong frame, so the remaining lifts are then
            // not tried.
            ASSERT_EQ(w.s.HeroY, w.s.BlockY[slot] - 32) << "lift " << slot << ", frame " << i + 1;
            ASSERT_EQ(w.s.RidingLift, kTrue);
        }
        EXPECT_EQ(w.s.RiddenLift, slot == 119 ? 1 : slot == 117 ? 2 : 3);
    }
}

TEST(Lifts, RisingFlagFollowsTheTimetableAndJumpingOffEndsTheRideAtOnce) {
    World w;
    w.Block(117, 100, 200);
    w.Start(100, 168);
    w.Frame();
    EXPECT_EQ(w.s.LiftRising, kFalse);  // 117 sinks first
    // The clock starts at 1, so one frame and these 23 bring it to 25.
    w.Frames(23);                       // clock 25: rising
    EXPECT_EQ(w.s.LiftRising, kTrue);
    w.Frames(23);  // clock 48: still, keeps the flag
    EXPECT_EQ(w.s.LiftRising, kTrue);
    w.s.JumpHeld = kTrue;
    w.Frame();
    EXPECT_EQ(w.s.InJump, kTrue);
    EXPECT_EQ(w.s.RidingLift, kFalse);
    EXPECT_EQ(w.s.LiftRising, kFalse);
}

TEST(Lifts, ClocksStopOutsidePlay) {
    World w;
    w.Block(120, 100, 200);
    w.Start(40, 40);
    w.s.PlayPhase = kPaused;
    Lifts(w.g);
    // 1 is the clock's starting value, so the call neither advanced it nor moved the lift.
    EXPECT_EQ(w.s.LiftClockA, 1);
    EXPECT_EQ(w.s.BlockX[120], 100);
}

}  // namespace
}  // namespace pelo::test
