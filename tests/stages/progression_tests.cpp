// Where the game goes with the real records: clears and the bonus draw, bonus
// stages keeping StageNo, deaths inside them, the title's demo run and the
// ending. Every case runs whole frames through the headless session's loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "commands/commands.h"
#include "frame/frame.h"
#include "frame/frame_logic.h"
#include "frame/secrets.h"
#include "frame/sequences.h"
#include "frame/status_tick.h"
#include "input/input.h"
#include "play/draw.h"
#include "play/steps.h"
#include "session/session.h"
#include "stages/catalogue.h"
#include "stages/scripts.h"
#include "stages/setup.h"
#include "support/draws.h"

namespace pelo {
namespace {

// Answers the bonus draw with a chosen number.
class Draws : public RandomTap {
public:
    int draw = 1;  // what the next clear draws, 1..50
    GameState* state = nullptr;
    void Reseeded(uint32_t) override { state->RandomState = test::StateBeforeDraw((draw - 0.5) / 50.0); }
};

// The game headless from the title on, its frames and status ticks served by
// the session's loop, its bonus draws chosen.
struct Play {
    session::Session session{[] {
        session::Start start;
        start.stage = kTitleStage;
        return start;
    }()};
    Game& g = session.game;
    GameState& s = g.s;
    Draws draws;

    Play() {
        draws.state = &s;
        g.random = &draws;
    }
    void Frame() { session.Frame(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    const std::string& StageLabel() { return session.host.labels[PanelLabel::Stage]; }
    bool SummonEnabled() const { return session.host.Enabled(Command::Summon); }
    // Frames until the stage in play changes (a set-up ran), at most `limit`.
    bool UntilSetUp(int limit) {
        for (int i = 0; i < limit; ++i) {
            const bool wasRunning = s.GoalReached == kTrue || s.Dying == kTrue;
            Frame();
            if (wasRunning && s.GoalReached == kFalse && s.Dying == kFalse) return true;
        }
        return false;
    }
    // Puts her on the goal; the next frame touches it and the clear runs.
    bool Clear(int draw) {
        draws.draw = draw;
        s.HeroX = s.GoalX;
        s.HeroY = s.GoalY;
        Frame();
        if (s.GoalReached != kTrue) return false;
        return UntilSetUp(100);
    }
};

// Which record is in play, told by the start place and the donut seams.
std::string InPlay(const Play& w, int expectStageNo) {
    if (w.s.StageNo != expectStageNo) return "StageNo " + std::to_string(w.s.StageNo);
    const GameState& s = w.s;
    if (s.GoalY == BonusStageA().goal.y && s.GoalX == BonusStageA().goal.x) {
        return s.DonutX[0] == BonusStageA().donuts[0].x ? "bonus A" : "bonus B";
    }
    const StageRecord& r = StageByNumber(s.StageNo);
    if (s.GoalX - s.BlockX[0] != r.goal.x - r.blocks[0].x) return "an unknown record";
    return r.name;
}

TEST(Progression, Stage5WithDraw44LeadsToStage6) {
    Play w;
    SetUpStage(w.g, StageByNumber(5));
    ASSERT_TRUE(w.Clear(44));
    EXPECT_EQ(InPlay(w, 6), "stage 6");
    EXPECT_EQ(w.s.BonusDraw, 44);
    EXPECT_EQ(w.s.HeroX, 240);
    EXPECT_EQ(w.s.HeroY, 100);
}

TEST(Progression, Stage5WithDraw45GoesToBonusAAndItsClearWith44ToStage6) {
    Play w;
    SetUpStage(w.g, StageByNumber(5));
    ASSERT_TRUE(w.Clear(45));
    EXPECT_EQ(InPlay(w, 5), "bonus A");
    EXPECT_EQ(w.s.BonusDraw, 45);
    w.Frames(3);
    EXPECT_EQ(w.StageLabel(), "?");

    ASSERT_TRUE(w.Clear(44));
    EXPECT_EQ(InPlay(w, 6), "stage 6");
    w.Frames(3);
    EXPECT_EQ(w.StageLabel(), "6");
}

TEST(Progression, ABonusStageCanLeadToAnotherBonusStage) {
    Play w;
    SetUpStage(w.g, StageByNumber(9));
    ASSERT_TRUE(w.Clear(48));
    EXPECT_EQ(InPlay(w, 9), "bonus B");
    ASSERT_TRUE(w.Clear(47));
    EXPECT_EQ(InPlay(w, 9), "bonus A");
    ASSERT_TRUE(w.Clear(1));
    EXPECT_EQ(InPlay(w, 10), "stage 10");
    EXPECT_EQ(w.s.BonusDraw, 1);
}

TEST(Progression, Stage11LeadsOnToStage12OrTheTitleWhileStage12IsMissing) {
    Play w;
    SetUpStage(w.g, StageByNumber(11));
    ASSERT_TRUE(w.Clear(10));
    EXPECT_EQ(w.s.StageNo, 12);
}

// Falling down the left shaft of bonus stage B takes all of its 19 donuts.
TEST(BonusStage, LeftShaftOfBWithNoDonutsCarriedGivesOneLifeAndNine) {
    Play w;
    SetUpStage(w.g, StageByNumber(3));
    ASSERT_TRUE(w.Clear(49));
    ASSERT_EQ(InPlay(w, 3), "bonus B");
    w.s.DonutCount = 0;
    const int lives = w.s.Lives;
    // She lands on the middle wall, then steps left into the hole at X 176.
    w.Frames(12);
    KeyDown(w.s, key::Left);
    for (int i = 0; i < 40 && w.s.HeroX - (w.s.BlockX[0] - BonusStageB().blocks[0].x) > 182; ++i) w.Frame();
    KeyUp(w.s, key::Left);
    w.Frames(200);
    int leftShaftTaken = 0;
    for (int i = 0; i < kDonuts; ++i) {
        const Pos d = BonusStageB().donuts[static_cast<size_t>(i)];
        if (d.x == 176 && w.s.DonutX[i] == 1200) ++leftShaftTaken;
    }
    EXPECT_EQ(leftShaftTaken, 19);
    EXPECT_EQ(w.s.Lives, lives + 1);
    EXPECT_EQ(w.s.DonutCount, 9);
}

TEST(BonusStage, DeathInsideRestartsTheStageClearedBeforeWithTheBonusStillDrawn) {
    Play w;
    SetUpStage(w.g, StageByNumber(7));
    ASSERT_TRUE(w.Clear(46));
    ASSERT_EQ(InPlay(w, 7), "bonus A");
    const int lives = w.s.Lives;
    SummonCommand(w.g);  // the only way to die in a bonus stage
    int frames = 0;
    while (w.s.Dying != kTrue && frames++ < 200) w.Frame();
    ASSERT_EQ(w.s.Dying, kTrue);
    ASSERT_TRUE(w.UntilSetUp(100));
    EXPECT_EQ(InPlay(w, 7), "stage 7");
    EXPECT_EQ(w.s.Lives, lives - 1);
    EXPECT_EQ(w.s.BonusDraw, 46);
    // Until its next clear the stage plays like a bonus stage: "?" and flashing tiles.
    w.Frames(3);
    EXPECT_EQ(w.StageLabel(), "?");
    std::vector<int> rows;
    for (int i = 0; i < 3; ++i) {
        rows.push_back(BlockTileRow(w.s, w.g.Rules()).value_or(-1));
        StatusTick(w.g);
    }
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<int>{32, 96, 192}));
    // Clearing it draws again: a small number leads on to stage 8.
    ASSERT_TRUE(w.Clear(3));
    EXPECT_EQ(w.s.StageNo, 8);
    EXPECT_EQ(w.s.BonusDraw, 3);
}

TEST(BonusStage, ScriptsThatTestTheDrawStayOffAndTheOthersRun) {
    // Stage 20's raft is guarded: in a bonus stage entered after it, block 3 stays put.
    {
        Play w;
        SetUpStage(w.g, StageByNumber(20));
        w.s.BonusDraw = 45;
        SetUpStage(w.g, BonusStageA());
        w.s.FloorIndex = 3;
        const int x = w.s.BlockX[3];
        ScriptsAtEndOfFrame(w.g);
        EXPECT_EQ(w.s.BlockX[3], x);
        w.s.BonusDraw = 44;
        ScriptsAtEndOfFrame(w.g);
        EXPECT_EQ(w.s.BlockX[3], x - 6);
    }
    // Stage 15's wrap tests only the number: it acts in the bonus stage too.
    {
        Play w;
        w.s.StageNo = 15;
        w.s.BonusDraw = 48;
        SetUpStage(w.g, BonusStageB());
        w.s.HeroX = 340;
        ScriptsAfterFallOutGuard(w.g);
        EXPECT_EQ(w.s.HeroX, -20);
    }
}

TEST(Title, TheDemoRunsUntouchedByInput) {
    Play w;  // start-up sets up the title
    ASSERT_EQ(w.s.PlayPhase, kTitle);
    const int donut1 = w.s.DonutX[1];
    KeyDown(w.s, key::Right);
    KeyDown(w.s, key::Space);
    w.Frames(5);
    EXPECT_EQ(w.s.DonutX[1], donut1 - 5 * 8);  // the donuts drift 8 pixels a frame
    std::vector<int> xs;
    for (int i = 0; i < 400; ++i) {
        w.Frame();
        xs.push_back(w.s.HeroX);
    }
    EXPECT_EQ(w.s.PlayPhase, kTitle);
    EXPECT_EQ(w.s.Lives, 3);
    EXPECT_EQ(w.s.HeroY, 204);                                   // nothing makes her fall or jump
    EXPECT_GT(std::set<int>(xs.begin(), xs.end()).size(), 20u);  // she runs to and fro
    EXPECT_GE(w.s.TitlePose, 1);
    EXPECT_LE(w.s.TitlePose, 7);
}

TEST(Ending, SheSettlesInTheRingAndNothingMovesHer) {
    Play w;
    SetUpStage(w.g, StageByNumber(1));
    w.s.StageNo = 22;  // the last stage's clear leads to the ending whatever its layout
    const int draw = w.s.BonusDraw;
    ASSERT_TRUE(w.Clear(50));
    ASSERT_EQ(w.s.StageNo, kEndingStage);
    EXPECT_EQ(w.s.BonusDraw, draw);
    // The set-up ran inside the frame, so that frame's scroll may already have
    // moved the world; she stands at the ring's centre, on block 3 between 8 and 4.
    w.Frame();
    auto atCentre = [&] {
        return w.s.HeroX == w.s.BlockX[3] && w.s.HeroY == w.s.BlockY[3] - 32 && w.s.HeroY == w.s.BlockY[8];
    };
    EXPECT_TRUE(atCentre()) << w.s.HeroX << "," << w.s.HeroY;
    // Arrow keys may scroll the world past the view, which the ending picture
    // hides; she stays in the ring and settles back at its centre.
    for (int code : {key::Left, key::Right, key::Space, key::Up, key::Down}) {
        KeyDown(w.s, code);
        for (int i = 0; i < 40; ++i) {
            w.Frame();
            EXPECT_LE(std::abs(w.s.HeroX - w.s.BlockX[3]), 6);
            EXPECT_EQ(w.s.HeroY, w.s.BlockY[3] - 32);
        }
        KeyUp(w.s, code);
        w.Frames(2);
        EXPECT_TRUE(atCentre()) << "after key " << code;
    }
    EXPECT_EQ(w.s.PlayPhase, kPlaying);
    EXPECT_FALSE(w.SummonEnabled());
    EXPECT_EQ(w.StageLabel(), " E");
}

}  // namespace
}  // namespace pelo
