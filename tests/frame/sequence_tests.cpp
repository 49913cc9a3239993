// The death and clear sequences and where they lead.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/world.h"

namespace pelo::test {
namespace {

// A floor at Y 300 under X 16..272 (the markers are part of it).
struct FloorWorld : World {
    FloorWorld() { Row(10, 8, 48, 300); }
};

TEST(Death, SeventyTwoFramesThenTheStageRestartsWithOneLifeLess) {
    World w;
    SetUpStage(w.g, StageByNumber(1));
    w.Frames(12);
    // The first 12 frames let the hero come to rest at Y 268, the height from which the offsets
    // below are measured.
    ASSERT_EQ(w.s.HeroY, 268);
    w.s.Lives = 2;
    // A held key makes the hero walk in the frame of the hit, and it lets the end of the test see
    // the restart release it.
    w.s.RightHeld = kTrue;
    w.s.Dying = kTrue;
    std::vector<int> ys;
    int heroX = 0;
    for (int t = 1; t <= 71; ++t) {
        w.Frame();
        ASSERT_EQ(w.s.PlayPhase, kDyingPhase) << "frame " << t;
        ASSERT_EQ(w.s.Pose, 8);
        if (t == 1) heroX = w.s.HeroX;  // the walk of the first frame comes before the hit
        EXPECT_EQ(w.s.HeroX, heroX);
        ys.push_back(w.s.HeroY);
    }
    EXPECT_EQ(w.host.Count(9), 1);
    // Hang 6 frames, up 112 and 40, down 48 and 391.
    EXPECT_EQ(ys[5], 268);
    // ys[0] is frame 1, so ys[12] is frame 13: the 112 pixels after the hang take seven frames, 16
    // a frame on average. Y grows downwards, so rising subtracts.
    EXPECT_EQ(ys[12], 268 - 112);
    EXPECT_EQ(ys[17], 268 - 152);
    EXPECT_EQ(ys[21], 268 - 104);
    // From the top at -152, falling 48 gives -104 and falling 391 more gives +287. The same value
    // at ys[70] shows that the fall is over by frame 45.
    EXPECT_EQ(ys[44], 268 + 287);
    EXPECT_EQ(ys[70], 268 + 287);

    w.Frame();  // the 72nd
    EXPECT_EQ(w.s.PlayPhase, kPlaying);
    EXPECT_EQ(w.s.Dying, kFalse);
    EXPECT_EQ(w.s.Lives, 1);
    EXPECT_EQ(w.s.StageNo, 1);
    EXPECT_EQ(w.s.HeroX, 80);
    EXPECT_EQ(w.s.RightHeld, kFalse);  // a held key must be pressed again
    EXPECT_EQ(w.host.Count(9), 1);
}

TEST(Death, RestartUsesTheStageTableAndKeepsTheDonutCount) {
    World w;
    SetUpStage(w.g, StageByNumber(20));
    w.s.DonutCount = 7;
    w.s.Lives = 3;
    w.s.BlockX[3] = -100;  // the raft drifted away
    w.s.Dying = kTrue;
    w.Frames(72);
    EXPECT_EQ(w.s.StageNo, 20);
    // The drifted block is back at its table position because the restart sets the stage up again,
    // yet the donut count survives, unlike at game over.
    EXPECT_EQ(w.s.BlockX[3], 112);
    EXPECT_EQ(w.s.DonutCount, 7);
    EXPECT_EQ(w.s.Lives, 2);
}

TEST(Death, DeathWithNoLivesLeftIsGameOverWithoutEverShowingMinusOne) {
    FloorWorld w;
    w.Start(150, 268);
    w.s.Lives = 0;
    w.s.DonutCount = 5;
    w.s.Dying = kTrue;
    w.Frames(72);
    EXPECT_EQ(w.s.StageNo, kTitleStage);
    EXPECT_EQ(w.s.PlayPhase, kTitle);
    EXPECT_EQ(w.s.Lives, 3);
    EXPECT_EQ(w.s.DonutCount, 0);
    // Goes through the recorded labels, since a "-1" shown briefly before the title would not be
    // visible in the final state.
    for (const auto& [label, text] : w.host.labels) EXPECT_NE(text, "-1");
    EXPECT_EQ(w.host.LastLabel(PanelLabel::Lives), "3");
}

// Stage 19 leads to stage 20, which is in the catalogue.
struct GoalWorld : FloorWorld {
    GoalWorld() { record.goal = {200, 268}; }
    void StartAt(int x, int stage) {
        Start(x, 268);
        // Changes the number alone, so this world's floor and goal stay in place while the clear
        // sequence picks its successor from stage 19.
        s.StageNo = stage;
    }
};

// From X 172, thirteen steps of 2 reach 198. The fourteenth frame lands on 200 and already counts
// as tick 1; SequenceTicks stays 0 during the walk.
TEST(Clear, WalksTwoPixelsAFrameThenSnapsOntoTheGoal) {
    GoalWorld w;
    w.StartAt(200 - 28, 19);
    for (int frame = 1; frame <= 13; ++frame) {
        w.Frame();
        ASSERT_EQ(w.s.HeroX, 200 - 28 + 2 * frame);
        ASSERT_EQ(w.s.SequenceTicks, 0);
        ASSERT_EQ(w.s.PlayPhase, kClearing);
        ASSERT_EQ(w.s.Pose, 2);
    }
    w.Frame();
    EXPECT_EQ(w.s.HeroX, 200);
    EXPECT_EQ(w.s.SequenceTicks, 1);
}

TEST(Clear, JumpsIntoTheMirrorAndSetsUpTheNextStageOnThe71stFrame) {
    GoalWorld w;
    // Starting on the goal leaves no walk, so tick t equals frame t.
    w.StartAt(200, 19);
    w.s.Facing = kTrue;
    w.host.nextRnd = 0.5f;
    int top = 268;
    for (int t = 1; t <= 70; ++t) {
        w.Frame();
        ASSERT_EQ(w.s.SequenceTicks, t);
        top = std::min<int>(top, w.s.HeroY);
        if (t == 6) { EXPECT_EQ(w.s.Pose, 4); }
        if (t == 20) { EXPECT_EQ(w.s.Pose, 6); }
        if (t == 40) { EXPECT_EQ(w.s.Pose, 3); }
        EXPECT_EQ(w.s.GoalLit, t >= 32 ? kTrue : kFalse);
    }
    EXPECT_EQ(top, 268 - 200);
    EXPECT_EQ(w.s.HeroY, 268 + 16);  // half hidden behind the pedestal
    // No random call has been made by tick 70; the draw belongs to the 71st frame, together with
    // the stage change.
    EXPECT_TRUE(w.host.calls.empty());
    w.Frame();
    EXPECT_EQ(w.s.StageNo, 20);
    EXPECT_EQ(w.s.GoalReached, kFalse);
    // A random value of 0.5 gives 50 * 0.5 = 25, plus 1 is 26, a draw that leads to the ordinary
    // next stage.
    EXPECT_EQ(w.s.BonusDraw, 26);
    EXPECT_EQ(w.host.calls, (std::vector<std::string>{"Randomize", "Rnd"}));
}

struct DrawCase {
    int draw;
    const char* leadsTo;
};

class BonusDraw : public testing::TestWithParam<DrawCase> {};

TEST_P(BonusDraw, RoutesTheDrawToTheNextStageOrABonusStage) {
    const DrawCase& c = GetParam();
    GoalWorld w;
    w.StartAt(200, 19);
    // Aims at the middle of the draw's interval so that float rounding cannot tip it into a
    // neighbour: 45 gives 44.5 / 50 = 0.89, and 50 * 0.89 cut to 44, plus 1, is 45 again.
    w.host.nextRnd = (c.draw - 0.5f) / 50.0f;
    w.Frames(71);
    EXPECT_EQ(w.s.BonusDraw, c.draw);
    // A bonus stage keeps number 19, so the X of its first donut tells A from B.
    const std::string where = w.s.StageNo == 20                                                 ? "next"
                              : w.s.StageNo == 19 && w.s.DonutX[0] == BonusStageA().donuts[0].x ? "A"
                              : w.s.StageNo == 19 && w.s.DonutX[0] == BonusStageB().donuts[0].x ? "B"
                                                                                                : "?";
    EXPECT_EQ(where, c.leadsTo);
    EXPECT_EQ(w.s.PlayPhase, kPlaying);
}

// The cases sit on the edges of the ranges: 44 still leads on, 45 and 47 lead to A, 48 and 50 to
// B.
INSTANTIATE_TEST_SUITE_P(Clear, BonusDraw,
                         testing::Values(DrawCase{1, "next"}, DrawCase{44, "next"}, DrawCase{45, "A"},
                                         DrawCase{47, "A"}, DrawCase{48, "B"}, DrawCase{50, "B"}),
                         [](const testing::TestParamInfo<DrawCase>& info) {
                             return "Draw" + std::to_string(info.param.draw);
                         });

TEST(Clear, Stage22LeadsToTheEndingWithoutADraw) {
    GoalWorld w;
    w.StartAt(200, 22);
    w.s.BonusDraw = 7;
    w.Frames(71);
    EXPECT_EQ(w.s.StageNo, kEndingStage);
    // The 7 set beforehand survives, which together with the empty call list shows that no draw
    // took place.
    EXPECT_EQ(w.s.BonusDraw, 7);
    EXPECT_TRUE(w.host.calls.empty());
}

}  // namespace
}  // namespace pelo::test
