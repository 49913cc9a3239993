// The heroine's own movement: walking, the jump curve, falling and the block
// collision windows.
#include <gtest/gtest.h>

#include <vector>

#include "support/world.h"

namespace pelo::test {
namespace {

constexpr int kFloorY = 236;
// Y grows downwards, so standing 32 above a block is the smaller number, 204. The landing, ceiling
// and wall checks rest on the same 32.
constexpr int kStandY = kFloorY - 32;

// A floor of five blocks under X 64..192 with the heroine standing at 128.
struct FloorWorld : World {
    // Slots 10 to 14 stand at X 64, 96, 128, 160 and 192, so slot 12 is the block under X 128 that
    // the falling test expects in FloorIndex.
    FloorWorld() { Row(10, 5, 64, kFloorY); }
    void StartStanding(int x = 128) {
        Start(x, kStandY);
        Frames(2);
    }
};

// Rise of each frame of a jump whose first frame has the given FrameTick.
std::vector<int> JumpRises(FloorWorld& w, int firstTick, int frames, int heldFrames) {
    // The tick moves on before the jump reads it, so 9 is stored to make the first frame run at
    // tick 10.
    w.s.FrameTick = firstTick - 1;
    std::vector<int> rises;
    for (int i = 0; i < frames; ++i) {
        w.s.JumpHeld = i < heldFrames ? kTrue : kFalse;
        const int before = w.s.HeroY;
        w.Frame();
        rises.push_back(before - w.s.HeroY);
    }
    return rises;
}

// rises ends with the last climbing frame; the falling frame after it is checked apart. The curve
// moves on at even ticks, so a rise lasts two frames and an odd start gives a leading 0: tick 11
// rises 0, then ticks 12 and 13 rise 5 each.
struct JumpCase {
    const char* name;
    bool powered;
    int firstTick;
    std::vector<int> rises;
};

class JumpCurve : public testing::TestWithParam<JumpCase> {};

TEST_P(JumpCurve, RisesByTheSineTableThenFalls) {
    const JumpCase& c = GetParam();
    FloorWorld w;
    w.StartStanding();
    w.s.PoweredUp = c.powered ? kTrue : kFalse;
    const int frames = static_cast<int>(c.rises.size());
    // One frame more than the table is run, to catch the jump turning into a fall. The key stays
    // held throughout, so that the short hop cannot cut the curve.
    const std::vector<int> rises = JumpRises(w, c.firstTick, frames + 1, frames + 1);
    EXPECT_EQ(std::vector<int>(rises.begin(), rises.end() - 1), c.rises);
    int total = 0;
    for (int r : c.rises) total += r;
    EXPECT_EQ(total, c.powered ? 128 : 78);
    // Phase 7: the jump ends with a drop of VertStep, and the fall step of the
    // same frame adds its own.
    EXPECT_EQ(rises.back(), c.powered ? -10 - 12 : -10 - 10);
    EXPECT_EQ(w.s.InJump, kFalse);
}

INSTANTIATE_TEST_SUITE_P(
    Movement, JumpCurve,
    testing::Values(JumpCase{"EvenTick", false, 10, {5, 5, 8, 8, 10, 10, 9, 9, 6, 6, 1, 1}},
                    JumpCase{"OddTick", false, 11, {0, 5, 5, 8, 8, 10, 10, 9, 9, 6, 6, 1, 1}},
                    JumpCase{"DrinkEvenTick", true, 10, {8, 8, 13, 13, 16, 16, 15, 15, 10, 10, 2, 2}},
                    JumpCase{"DrinkOddTick", true, 11, {0, 8, 8, 13, 13, 16, 16, 15, 15, 10, 10, 2, 2}}),
    [](const testing::TestParamInfo<JumpCase>& info) { return std::string(info.param.name); });

// Both runs start at tick 10 and differ only in whether the key is down in the third frame. That
// decides the seventh, where the hop climbs 9 and falls 10, a net -1.
TEST(Movement, TappedJumpIsAShortHopHeldThreeFramesIsAFullJump) {
    FloorWorld tap;
    tap.StartStanding();
    const std::vector<int> hop = JumpRises(tap, 10, 8, 2);
    // The hop ends after the rise of phase 4's first frame, and she falls in that same frame.
    EXPECT_EQ(hop, (std::vector<int>{5, 5, 8, 8, 10, 10, 9 - 10, -10}));

    FloorWorld held;
    held.StartStanding();
    const std::vector<int> full = JumpRises(held, 10, 8, 3);
    EXPECT_EQ(full, (std::vector<int>{5, 5, 8, 8, 10, 10, 9, 9}));
}

TEST(Movement, HeldJumpStartsTheNextJumpOnLandingWithOneSoundEach) {
    FloorWorld w;
    w.StartStanding();
    w.s.JumpHeld = kTrue;
    int starts = 0;
    for (int i = 0; i < 60; ++i) {
        const bool before = w.s.InJump == kTrue;
        w.Frame();
        // A start is InJump going from off to on across one frame, so a jump of many frames counts
        // once and can be compared with the number of jump sounds.
        starts += !before && w.s.InJump == kTrue;
    }
    EXPECT_GE(starts, 2);
    EXPECT_EQ(w.host.Count(2), starts);
}

TEST(Movement, FallsTenAFrameTwelveWithTheDrinkAndStandsExactly32AboveTheBlock) {
    for (bool powered : {false, true}) {
        // The drops mix whole steps with remainders: 10 and 50 divide by 10, 24 by 12, while 1, 9,
        // 23 and 97 divide by neither and can end on kStandY only if landing corrects her Y.
        for (int drop : {1, 9, 10, 23, 24, 50, 97}) {
            SCOPED_TRACE(testing::Message() << "drop " << drop << (powered ? " with the drink" : ""));
            FloorWorld w;
            w.Start(128, kStandY - drop);
            w.s.PoweredUp = powered ? kTrue : kFalse;
            w.Frame();  // the first frame finds no floor under her
            int frames = 0;
            // The limit of 20 makes a fall that never lands fail the checks below instead of
            // looping; the longest drop, 97, needs about ten steps.
            while (w.s.Airborne == kTrue && frames++ < 20) {
                const int before = w.s.HeroY;
                w.Frame();
                // A whole step in mid-air; the landing frame snaps her onto the block.
                if (w.s.Airborne == kTrue) { EXPECT_EQ(w.s.HeroY - before, powered ? 12 : 10); }
            }
            EXPECT_EQ(w.s.HeroY, kStandY);
            EXPECT_EQ(w.s.Airborne, kFalse);
            EXPECT_EQ(w.s.FloorIndex, 12);
        }
    }
}

TEST(Movement, WalkingOffALedgeFallsOnceNoBlockIsWithin19Pixels) {
    FloorWorld w;
    w.StartStanding();
    w.s.RightHeld = kTrue;
    // The last floor block is at X 192: she is caught up to X 211.
    while (w.s.HeroX < 212) {
        EXPECT_EQ(w.s.Airborne, kFalse) << "at X " << w.s.HeroX;
        w.Frame();
    }
    // Fourteen steps of 6 from X 128 give 212, which is 20 from the last block and the first
    // position outside the window.
    EXPECT_EQ(w.s.HeroX, 212);
    EXPECT_EQ(w.s.Airborne, kTrue);
    const int y = w.s.HeroY;
    w.Frame();
    EXPECT_EQ(w.s.HeroY, y + 10);
    w.Frame();
    EXPECT_EQ(w.s.HeroY, y + 20);
}

TEST(Movement, HeadBumpEndsTheJump32PixelsUnderTheCeiling) {
    // From 204 she can rise 8, 22 or 41 pixels before she is 32 under these ceilings. None of
    // these is a running total of the curve (5, 10, 18, 26, 36, 46), so the bump has to correct
    // her Y as well as stop her.
    for (int ceilingY : {164, 150, 131}) {
        FloorWorld w;
        w.Block(30, 128, ceilingY);
        w.StartStanding();
        int top = w.s.HeroY;
        w.s.FrameTick = 9;
        w.s.JumpHeld = kTrue;
        for (int i = 0; i < 6; ++i) {
            w.Frame();
            w.s.JumpHeld = kFalse;
            top = std::min<int>(top, w.s.HeroY);
        }
        SCOPED_TRACE(testing::Message() << "ceiling at " << ceilingY);
        EXPECT_EQ(top, ceilingY + 32);
        EXPECT_EQ(w.s.InJump, kFalse);
    }
}

struct WallCase {
    int dx, dy;
    bool pushed;
};

// The cases lie on both sides of each limit: a block pushes from 11 to 30 pixels sideways and from
// 14 above to 18 below. Nearer than 11 sideways it leaves her X alone.
TEST(Movement, WallWindowPutsHerExactly32PixelsFromTheBlock) {
    const WallCase cases[] = {
        {11, 0, true},   {30, 0, true},  {-11, 0, true}, {-30, 0, true},  {20, -14, true},  {20, 18, true},
        {-20, 18, true}, {10, 0, false}, {31, 0, false}, {-31, 0, false}, {20, -15, false}, {20, 19, false},
    };
    for (const WallCase& c : cases) {
        World w;
        w.Block(20, 150 + c.dx, 150 + c.dy);
        w.Start(150, 150);
        BlockPass(w.g);
        WallPushOut(w.g);
        SCOPED_TRACE(testing::Message() << "block at dx " << c.dx << ", dy " << c.dy);
        // She goes out on the side away from the block: at dx 20 it stands at X 170 and sends her
        // to 138, at dx -20 it stands at 130 and sends her to 162.
        const int expected = !c.pushed ? 150 : c.dx > 0 ? 150 + c.dx - 32 : 150 + c.dx + 32;
        EXPECT_EQ(w.s.HeroX, expected);
        if (c.pushed) { EXPECT_EQ(c.dx > 0 ? w.s.RightFree : w.s.LeftFree, kFalse); }
    }
}

struct WalkCase {
    const char* name;
    void (*setUp)(GameState&);
    int step;
};

TEST(Movement, WalkingRulesAddUp) {
    const WalkCase cases[] = {
        {"plain", [](GameState&) {}, 6},
        {"world scrolls instead", [](GameState& s) { s.WalkStep = 0; }, 0},
        {"carried by a lift", [](GameState& s) { s.Ride120 = 1; }, 8},
        {"carried while the world scrolls",
         [](GameState& s) {
             // With no walking step, only the ride's 2 is left; in the case above it was added to
             // the 6 to make 8.
             s.Ride116 = 2;
             s.WalkStep = 0;
         },
         2},
        {"pushing the crate", [](GameState& s) { s.Pushing = kPushing; }, 2},
        {"swinging off the ivy", [](GameState& s) { s.OnIvy = kTrue; }, 8},
        {"walk locked on the raft",
         [](GameState& s) {
             s.WalkLocked = kTrue;
             s.Ride116 = 2;
         },
         2},
        {"blocked on that side",
         [](GameState& s) {
             s.RightFree = kFalse;
             s.LeftFree = kFalse;
         },
         0},
        {"not playing", [](GameState& s) { s.PlayPhase = kPaused; }, 0},
    };
    for (const WalkCase& c : cases) {
        for (int side : {+1, -1}) {
            World w;
            w.Start(150, 150);
            c.setUp(w.s);
            (side > 0 ? w.s.RightHeld : w.s.LeftHeld) = kTrue;
            Walk(w.g);
            EXPECT_EQ(w.s.HeroX, 150 + side * c.step) << c.name << (side > 0 ? ", right" : ", left");
        }
    }
    // With both sides blocked, Walk frees the left one. The blocked case above still expects no
    // step to the left, so the release has to come after the move within the same call.
    World both;
    both.Start(150, 150);
    both.s.RightFree = both.s.LeftFree = kFalse;
    Walk(both.g);
    EXPECT_EQ(both.s.LeftFree, kTrue);  // never both sides blocked
}

TEST(Movement, JumpFromStage1Block1IsSilent) {
    struct Case {
        int stage, slot;
        bool sound;
    } cases[] = {{1, 1, false}, {1, 2, true}, {2, 1, true}};
    for (const Case& c : cases) {
        World w;
        Connect(w.g, w.host);
        SetUpStage(w.g, StageByNumber(1));
        // The layout stays that of stage 1 and only the number changes, so silence is shown to
        // need stage number 1 and slot 1 together.
        w.s.StageNo = c.stage;
        w.s.Ride120 = w.s.Ride118 = w.s.Ride116 = 3;
        w.s.HeroX = w.s.BlockX[c.slot];
        w.s.HeroY = w.s.BlockY[c.slot] - 32;
        w.Frame();
        ASSERT_EQ(w.s.FloorIndex, c.slot);
        w.s.JumpHeld = kTrue;
        w.Frame();
        EXPECT_EQ(w.s.InJump, kTrue);
        EXPECT_EQ(w.host.Count(2), c.sound ? 1 : 0) << "stage " << c.stage << ", block " << c.slot;
    }
}

TEST(Movement, LandingSoundOncePerLandingAndQuietUnderTheSoundLock) {
    for (bool locked : {false, true}) {
        FloorWorld w;
        w.Start(128, kStandY - 40);
        w.s.SoundLock = locked ? kTrue : kFalse;
        // At 10 pixels a frame the drop of 40 takes four steps, so eight frames leave some
        // standing frames in which a repeated sound would be counted.
        w.Frames(8);
        EXPECT_EQ(w.s.Airborne, kFalse);
        EXPECT_EQ(w.s.WasAirborne, kFalse);
        EXPECT_EQ(w.host.Count(1), locked ? 0 : 1);
    }
}

TEST(Movement, FallOutGuardBringsHerBackAt100) {
    World w;
    w.Start(150, 150);
    w.s.HeroY = 2000;
    FallOutGuard(w.g);
    EXPECT_EQ(w.s.HeroY, 2000);
    w.s.HeroY = 2001;
    FallOutGuard(w.g);
    EXPECT_EQ(w.s.HeroY, 100);
}

TEST(Movement, PoseFollowsFacingIvyJumpAndAir) {
    // In the table -1 is a set flag. The ivy wins over jump and air and has one pose for both
    // facings; the others have a pose for each. A Facing or an OnIvy that is neither 0 nor -1
    // gives pose 0.
    struct Case {
        int facing, onIvy, inJump, airborne, pose;
    } cases[] = {{0, -1, 0, 0, 7},  {0, 0, -1, 0, 5},  {0, 0, 0, -1, 1}, {0, 0, 0, 0, 2}, {-1, -1, -1, -1, 7},
                 {-1, 0, -1, 0, 6}, {-1, 0, 0, -1, 3}, {-1, 0, 0, 0, 4}, {1, 0, 0, 0, 0}, {0, 5, 0, 0, 0}};
    for (const Case& c : cases) {
        World w;
        w.Start(150, 150);
        w.s.Facing = c.facing;
        w.s.OnIvy = c.onIvy;
        w.s.InJump = c.inJump;
        w.s.Airborne = c.airborne;
        ChoosePose(w.g);
        EXPECT_EQ(w.s.Pose, c.pose) << c.facing << "," << c.onIvy << "," << c.inJump << "," << c.airborne;
    }
}

TEST(Movement, OutOfRangeSlotIndexAbandonsTheFrameWithoutHarm) {
    FloorWorld w;
    w.StartStanding();
    w.s.FloorIndex = 500;
    w.s.RightHeld = kTrue;
    EXPECT_NO_THROW(w.Frame());
    EXPECT_EQ(w.s.FloorIndex, 500);
}

}  // namespace
}  // namespace pelo::test
