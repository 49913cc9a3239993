// The stage scripts on hand-made fixtures and on the stage records themselves.
#include <gtest/gtest.h>

#include <cmath>

#include "frame/frame_logic.h"
#include "frame/secrets.h"
#include "frame/sequences.h"
#include "play/steps.h"
#include "stages/catalogue.h"
#include "stages/scripts.h"
#include "stages/setup.h"

namespace pelo {
namespace {

// A game on stage n in play with every object parked far away.
struct Scripts : ::testing::Test {
    Game g = BuiltInGame();
    GameState& s = g.s;

    void On(int stage) {
        for (int i = 0; i < kBlocks; ++i) s.BlockX[i] = s.BlockY[i] = 1600;
        for (int i = 0; i < kSpikes; ++i) s.SpikeX[i] = s.SpikeY[i] = 1600;
        for (int i = 0; i < kSprings; ++i) s.SpringX[i] = s.SpringY[i] = 1600;
        s.StageNo = stage;
        s.PlayPhase = kPlaying;
        s.BonusDraw = 1;
        s.HeroX = 100;
        s.HeroY = 100;
        s.FloorIndex = 0;
        s.Ride116 = 3;
    }
};

// ---- Stage 13 and 14: sinking blocks, sliding block -------------------------------

TEST_F(Scripts, Stage13BlocksSinkWithHerAndStopAtTheFloorOfTheWorld) {
    On(13);
    s.BlockX[16] = 100;
    s.BlockY[16] = 132;  // she stands on it
    s.BlockX[17] = 100;
    s.BlockY[17] = 164;  // under it: too far down to sink with her
    ScriptsAfterWarps(g);
    EXPECT_EQ(s.HeroY, 110);
    EXPECT_EQ(s.BlockY[16], 142);
    EXPECT_EQ(s.BlockY[17], 164);

    s.HeroY = 1190;
    s.BlockY[16] = 1199;
    ScriptsAfterWarps(g);
    EXPECT_EQ(s.BlockY[16], 1209);
    ScriptsAfterWarps(g);  // both now at or below 1200
    EXPECT_EQ(s.BlockY[16], 1209);
    EXPECT_EQ(s.HeroY, 1200);
}

TEST_F(Scripts, Stage13SlidingBlockCarriesHerLeftUntilMinus150) {
    On(13);
    s.BlockX[31] = -138;
    s.BlockY[31] = 132;
    s.HeroX = -138;
    s.ScrollLeftOk = kFalse;
    s.Airborne = kFalse;
    s.WalkLocked = kTrue;
    ScriptsAfterWarps(g);
    EXPECT_EQ(s.Stage13Trigger, kTrue);
    EXPECT_EQ(s.BlockX[31], -144);
    EXPECT_EQ(s.HeroX, -144);
    EXPECT_EQ(s.Ride116, 2);
    ScriptsAfterWarps(g);
    EXPECT_EQ(s.BlockX[31], -150);
    ScriptsAfterWarps(g);  // -150 is not above -150: it stops
    EXPECT_EQ(s.BlockX[31], -150);
    EXPECT_EQ(s.Ride116, 3);
    EXPECT_EQ(s.WalkLocked, kFalse);

    // While the view scrolls with it, the world moves and she does not.
    On(13);
    s.BlockX[31] = 100;
    s.BlockY[31] = 132;
    s.ScrollLeftOk = kTrue;
    ScriptsAfterWarps(g);
    EXPECT_EQ(s.BlockX[31], 94);
    EXPECT_EQ(s.HeroX, 100);
}

TEST_F(Scripts, Stage14WindowIsNarrowerThanStage13s) {
    On(14);
    s.BlockX[14] = 117;
    s.BlockY[14] = 132;  // 17 pixels aside: 289 < 300
    ScriptsAfterWarps(g);
    EXPECT_EQ(s.BlockY[14], 142);
    s.BlockX[14] = 118;  // 18 pixels aside: 324
    ScriptsAfterWarps(g);
    EXPECT_EQ(s.BlockY[14], 142);
}

TEST_F(Scripts, Stage13And14OnlyWhilePlaying) {
    On(14);
    s.BlockX[14] = 100;
    s.BlockY[14] = 132;
    s.PlayPhase = kPaused;
    ScriptsAfterWarps(g);
    EXPECT_EQ(s.BlockY[14], 132);
}

TEST_F(Scripts, BonusStageAfter14SinksItsBlock14ButAfter16NothingMoves) {
    SetUpStage(g, BonusStageA());  // StageNo is still that of the stage cleared
    s.StageNo = 14;
    s.BonusDraw = 46;
    s.HeroX = s.BlockX[14];
    s.HeroY = s.BlockY[14] - 32;  // stands on the wall's top... or beside it
    const int before = s.BlockY[14];
    ScriptsAfterWarps(g);
    EXPECT_EQ(s.BlockY[14], before + 10);

    SetUpStage(g, BonusStageA());
    s.StageNo = 16;
    s.BonusDraw = 46;
    const GameState untouched = s;
    ScriptsAtEndOfFrame(g);
    EXPECT_TRUE(s == untouched);
}

// ---- Stage 15: wrap-around ----------------------------------------------------------

struct WrapCase {
    int from, to;
    int16_t phase;
};
class Stage15Wrap_ : public Scripts, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(Stage15Wrap_, WrapsAtTheEdges) {
    On(15);
    s.PlayPhase = GetParam().phase;
    s.HeroX = GetParam().from;
    ScriptsAfterFallOutGuard(g);
    EXPECT_EQ(s.HeroX, GetParam().to);
}
INSTANTIATE_TEST_SUITE_P(Edges, Stage15Wrap_,
                         ::testing::Values(WrapCase{331, -20, kPlaying}, WrapCase{330, 330, kPlaying},
                                           WrapCase{-22, -22, kPlaying}, WrapCase{-23, 320, kPlaying},
                                           WrapCase{340, -20, kDyingPhase}, WrapCase{-30, 320, kClearing}),
                         [](const auto& info) {
                             return "From" + std::string(info.param.from < 0 ? "Minus" : "") +
                                    std::to_string(std::abs(info.param.from)) + "Phase" +
                                    std::to_string(info.param.phase);
                         });

// ---- Reversals: each limit on its own, after the move ---------------------------------

TEST_F(Scripts, Stage12TurnsOnlyOncePastALimit) {
    On(12);
    s.SpikeY[34] = 0;
    s.SpikeY[33] = 35;
    s.Stage12SpikeStep = -3;
    ScriptsAtEndOfFrame(g);  // 32 is not below 32
    EXPECT_EQ(s.SpikeY[33], 32);
    EXPECT_EQ(s.Stage12SpikeStep, -3);
    ScriptsAtEndOfFrame(g);  // 29: turn
    EXPECT_EQ(s.Stage12SpikeStep, 3);
    s.SpikeY[33] = 94;
    ScriptsAtEndOfFrame(g);  // 97 > 96: turn
    EXPECT_EQ(s.Stage12SpikeStep, -3);
}

TEST_F(Scripts, BothLimitsPassedTurnTwiceAndKeepTheStep) {
    // Limits that cross each other: an else-if would turn once.
    On(81);
    s.BlockX[5] = 0;
    s.BlockX[56] = 200;
    s.BlockX[42] = -1000;
    s.SpikeX[15] = 100;
    s.Stage81SpikeStep = 15;
    ScriptsAtEndOfFrame(g);
    EXPECT_EQ(s.SpikeX[15], 115);
    EXPECT_EQ(s.Stage81SpikeStep, 15);

    On(16);
    s.BlockY[14] = 200;
    s.BlockY[24] = 0;  // turn at 28 or more and at 172 or less
    s.SpikeY[0] = 79;
    s.Stage16SpikeStep[0] = -4;
    ScriptsAtEndOfFrame(g);
    EXPECT_EQ(s.SpikeY[0], 75);
    EXPECT_EQ(s.Stage16SpikeStep[0], -4);
}

TEST_F(Scripts, Stage16CurtainBouncesBetweenBlocks14And24) {
    On(16);
    s.BlockY[14] = 44;
    s.BlockY[24] = 300;  // from 16 up to 328 down
    for (int i = 0; i <= 18; ++i) {
        s.SpikeY[i] = 20;
        s.Stage16SpikeStep[i] = -4;
    }
    ScriptsAtEndOfFrame(g);  // 16 <= 16: turn
    EXPECT_EQ(s.SpikeY[0], 16);
    EXPECT_EQ(s.Stage16SpikeStep[18], 4);
    s.SpikeY[5] = 324;
    ScriptsAtEndOfFrame(g);  // 328 >= 328: turn
    EXPECT_EQ(s.Stage16SpikeStep[5], -4);
    EXPECT_EQ(s.Stage16SpikeStep[4], 4);
}

TEST_F(Scripts, CirclingSpikesOfStage16) {
    On(16);
    s.GoalX = 200;
    s.GoalY = 100;
    s.SpikeX[24] = 50;
    s.SpikeY[24] = 60;
    s.ScriptClock = 0;
    ScriptsAtEndOfFrame(g);  // t = 1: 40 sin(1/6) = 6.64, 40 cos(1/6) = 39.45
    EXPECT_EQ(s.SpikeX[25], 207);
    EXPECT_EQ(s.SpikeY[25], 61);
    EXPECT_EQ(s.SpikeX[26], 43);
    EXPECT_EQ(s.SpikeY[26], 99);
    // At t = 9 (about a quarter turn: 40 sin 1.5 = 39.9) it is right of the goal.
    s.ScriptClock = 8;
    ScriptsAtEndOfFrame(g);
    EXPECT_EQ(s.SpikeX[25], 240);
    EXPECT_EQ(s.SpikeY[25], 97);  // 40 cos 1.5 = 2.83
}

TEST_F(Scripts, ScriptClockWrapsTo1After30000) {
    On(19);
    s.ScriptClock = 30000;
    ScriptsAtEndOfFrame(g);
    EXPECT_EQ(s.ScriptClock, 1);
}

// ---- Stage 17: the rising platform ------------------------------------------------------

struct LiftCase {
    int heroX, heroY, floor, blockY, rise;
    int16_t liftAfter;
    const char* name;
};
class Stage17Rise : public Scripts, public ::testing::WithParamInterface<LiftCase> {};

TEST_P(Stage17Rise, RisesByTheOddTest) {
    const LiftCase c = GetParam();
    On(17);
    s.BlockX[71] = 100;
    s.BlockY[71] = c.blockY;
    s.BlockX[72] = 132;
    s.BlockY[72] = c.blockY;
    s.HeroX = c.heroX;
    s.HeroY = c.heroY;
    s.FloorIndex = c.floor;
    s.Stage17Lift = kFalse;
    s.ScrollUpOk = kTrue;
    ScriptsAtEndOfFrame(g);
    EXPECT_EQ(c.blockY - s.BlockY[71], c.rise);
    EXPECT_EQ(c.blockY - s.BlockY[72], c.rise);
    EXPECT_EQ(s.Stage17Lift, c.liftAfter);
    EXPECT_EQ(s.ScrollUpOk, c.liftAfter == kTrue ? kTrue : kFalse);
}
INSTANTIATE_TEST_SUITE_P(Platform, Stage17Rise,
                         ::testing::Values(LiftCase{100, 200, 71, 232, 10, kFalse, "LowOnBlock71"},
                                           LiftCase{100, 160, 71, 192, 5, kTrue, "HighOnBlock71"},
                                           LiftCase{100, 167, 71, 199, 5, kTrue, "JustHighEnoughOn71"},
                                           LiftCase{100, 168, 71, 200, 10, kFalse, "JustTooLowOn71"},
                                           LiftCase{100, 168, 72, 200, 5, kTrue, "SameHeightOn72"},
                                           LiftCase{146, 160, 71, 192, 10, kFalse, "RightOfX145"},
                                           LiftCase{100, 160, 5, 400, 5, kFalse, "NotAboard"},
                                           LiftCase{100, 200, 71, -1497, 5, kTrue, "ReachesTheTop"},
                                           LiftCase{100, 200, 71, -1500, 0, kTrue, "AtTheTop"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Scripts, Stage17HangsSpikesUnderThePlatformAndKeepsHerOnScreen) {
    On(17);
    s.BlockY[71] = 300;
    s.BlockY[3] = 250;
    s.SpikeY[6] = 260;  // below block 3: hangs again
    s.SpikeY[7] = 240;  // above block 3: left alone
    s.HeroX = 305;
    ScriptsAtEndOfFrame(g);
    EXPECT_EQ(s.HeroX, 297);
    EXPECT_EQ(s.SpikeY[3], 396);  // hung from where the platform was before it rose
    EXPECT_EQ(s.SpikeY[5], 396);
    EXPECT_EQ(s.SpikeY[6], 396);
    EXPECT_EQ(s.SpikeY[7], 240);
    EXPECT_EQ(s.BlockY[71], 295);
}

// ---- Stage 18: the warp that removes the spike wall -------------------------------------

TEST_F(Scripts, Stage18WallGoesOnlyAfterArrivingAtMember1) {
    On(18);
    for (int i = 0; i <= 5; ++i) {
        s.SpikeX[i] = 300;
        s.SpikeY[i] = 100 + 32 * i;
    }
    s.WarpATarget = 0;  // arrived back at member 0
    ScriptsAtEndOfFrame(g);
    EXPECT_EQ(s.SpikeX[0], 300);
    s.WarpATarget = 1;
    ScriptsAtEndOfFrame(g);
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(s.SpikeX[i], 1000) << i;
    EXPECT_EQ(s.SpikeX[5], 300);
    EXPECT_EQ(s.SpikeY[4], 228);  // only X is parked

    // The record resets the target, which otherwise outlives a stage.
    SetUpStage(g, StageByNumber(18));
    if (s.StageNo == 18) { EXPECT_EQ(s.WarpATarget, 0); }
}

// ---- Stage 19: circling spikes and a bobbing warp --------------------------------------

TEST_F(Scripts, Stage19SpikesOppositeAroundWarpAAndRidingWarpB) {
    On(19);
    s.WarpAX[0] = 100;
    s.WarpAY[0] = 100;
    s.WarpBX[0] = 200;
    s.WarpBY[0] = 150;
    s.ScriptClock = 0;
    for (int f = 0; f < 40; ++f) {
        ScriptsAtEndOfFrame(g);
        EXPECT_NEAR(s.SpikeX[0] + s.SpikeX[1], 200, 1);
        EXPECT_NEAR(s.SpikeY[0] + s.SpikeY[1], 200, 1);
        EXPECT_EQ(s.SpikeX[16], 200);
        EXPECT_EQ(s.SpikeY[16], s.WarpBY[0] - 32);
        EXPECT_EQ(s.SpikeY[17], s.WarpBY[0] + 32);
        EXPECT_NEAR(s.WarpBY[0], 150 - 48, 50);  // bobs, never drifts off
    }
}

// ---- Stage 20: the raft -----------------------------------------------------------------

TEST_F(Scripts, Stage20RaftLocksWalkingForGood) {
    On(20);
    s.BlockX[3] = 112;
    s.BlockY[3] = 268;
    s.FloorIndex = 1;  // the record's value: the raft waits
    ScriptsAtEndOfFrame(g);
    EXPECT_EQ(s.BlockX[3], 112);

    s.FloorIndex = 3;
    s.Airborne = kTrue;  // in the air above it: it drifts, no lock yet
    ScriptsAtEndOfFrame(g);
    EXPECT_EQ(s.BlockX[3], 106);
    EXPECT_EQ(s.WalkLocked, kFalse);
    s.Airborne = kFalse;
    ScriptsAtEndOfFrame(g);
    EXPECT_EQ(s.Ride116, 2);
    EXPECT_EQ(s.WalkLocked, kTrue);
    EXPECT_EQ(s.ScrollLeftOk, kTrue);

    s.FloorIndex = 2;  // she stepped off onto another block
    ScriptsAtEndOfFrame(g);
    EXPECT_EQ(s.WalkLocked, kTrue);
    EXPECT_EQ(s.BlockX[3], 100);

    s.HeroY = 336;
    ScriptsAtEndOfFrame(g);
    EXPECT_EQ(s.Dying, kFalse);
    s.HeroY = 337;
    ScriptsAtEndOfFrame(g);
    EXPECT_EQ(s.Dying, kTrue);
}

// ---- Stage 21: the sinking ceiling and the flying spikes -------------------------------

TEST_F(Scripts, Stage21CeilingComesDownOncePassedBlock27) {
    On(21);
    for (int i = 15; i <= 26; ++i) {
        s.BlockX[i] = 16 + 32 * (i - 15);
        s.BlockY[i] = 44;
    }
    s.BlockX[27] = 200;
    s.BlockY[27] = 300;
    s.BlockX[3] = -100;
    s.BlockY[62] = 300;
    s.HeroX = 199;
    ScriptsAtEndOfFrame(g);
    EXPECT_EQ(s.BlockY[15], 44);
    EXPECT_EQ(s.SpikeY[26], 76);
    EXPECT_EQ(s.SpikeX[20], s.BlockX[20]);
    s.HeroX = 200;
    ScriptsAtEndOfFrame(g);
    EXPECT_EQ(s.Stage21Trigger, kTrue);
    EXPECT_EQ(s.BlockY[26], 45);
    EXPECT_EQ(s.BlockX[71], 16);
    EXPECT_EQ(s.BlockY[71], 13);
    s.HeroX = 0;  // going back does not stop it
    for (int f = 0; f < 500; ++f) ScriptsAtEndOfFrame(g);
    EXPECT_EQ(s.BlockY[15], 236);  // 64 above block 27, no further
    EXPECT_EQ(s.SpikeY[15], 268);
}

TEST_F(Scripts, Stage21Spike7TurnsShortOfTheWallWhenNotAboveHer) {
    On(21);
    s.BlockX[3] = 0;
    s.BlockX[15] = 300;
    s.SpikeY[7] = 200;
    s.HeroY = 200;  // not above her: the short turn
    s.SpikeX[7] = 266;
    s.Stage21Spike7Step = 8;
    ScriptsAtEndOfFrame(g);  // 274 > 272: put back to 236, no turn (236 < 266)
    EXPECT_EQ(s.SpikeX[7], 236);
    EXPECT_EQ(s.Stage21Spike7Step, 8);
    s.SpikeX[7] = 260;
    ScriptsAtEndOfFrame(g);  // 268: not past 272, but past 266: turn
    EXPECT_EQ(s.SpikeX[7], 268);
    EXPECT_EQ(s.Stage21Spike7Step, -8);

    s.HeroY = 300;  // above her: it flies on to the wall
    s.SpikeX[7] = 296;
    s.Stage21Spike7Step = 8;
    ScriptsAtEndOfFrame(g);
    EXPECT_EQ(s.SpikeX[7], 304);
    EXPECT_EQ(s.Stage21Spike7Step, -8);
}

TEST_F(Scripts, Stage21Spike10FliesAgainstItsSteps) {
    On(21);
    s.BlockX[3] = 0;
    s.BlockX[15] = 300;
    s.BlockY[62] = 332;  // Y between 32 and 300
    s.SpikeX[10] = 150;
    s.SpikeY[10] = 40;
    s.Stage21Spike10StepX = 10;
    s.Stage21Spike10StepY = 18;
    ScriptsAtEndOfFrame(g);
    EXPECT_EQ(s.SpikeX[10], 140);
    EXPECT_EQ(s.SpikeY[10], 22);
    EXPECT_EQ(s.Stage21Spike10StepY, -18);  // 22 < 32: turn, so it now goes down
    ScriptsAtEndOfFrame(g);
    EXPECT_EQ(s.SpikeY[10], 40);
}

// ---- Stage 22: the trap -----------------------------------------------------------------

struct Stage22Fixture : Scripts {
    void Build() {
        On(22);
        s.BlockY[2] = 300;  // the floor line
        s.BlockX[10] = 600;
        s.BlockY[10] = 268;
        s.BlockX[78] = 600;
        s.BlockX[84] = 900;
        s.SpikeX[17] = 700;
        s.Stage22SpikeStep = 11;
        for (int j = 26; j <= 35; ++j) {
            s.BlockX[j] = 200 + 32 * (j - 26);
            s.BlockY[j] = 12;
        }
        s.HeroY = 268;
    }
};

TEST_F(Stage22Fixture, TrapSpringsSixteenPixelsLeftOfBlock26AndStaysSprung) {
    Build();
    s.HeroX = 184;  // exactly 16 left: not yet
    ScriptsAtEndOfFrame(g);
    EXPECT_EQ(s.Stage22Trigger, kFalse);
    EXPECT_EQ(s.BlockY[26], 12);
    EXPECT_EQ(s.BlockX[76], 1600);
    s.HeroX = 185;
    ScriptsAtEndOfFrame(g);
    EXPECT_EQ(s.Stage22Trigger, kTrue);
    EXPECT_EQ(s.BlockX[76], 168);
    EXPECT_EQ(s.BlockY[76], 268);
    EXPECT_EQ(s.BlockY[77], 236);
    EXPECT_EQ(s.BlockY[26], 17);
    EXPECT_EQ(s.BlockY[27], 12);  // waits until 26 is below 204
    s.HeroX = 100;
    ScriptsAtEndOfFrame(g);
    EXPECT_EQ(s.Stage22Trigger, kTrue);
    EXPECT_EQ(s.BlockY[26], 22);
}

TEST_F(Stage22Fixture, CeilingComesDownBlockAfterBlockWithItsSpikes) {
    Build();
    s.HeroX = 250;
    for (int f = 0; f < 600; ++f) ScriptsAtEndOfFrame(g);
    for (int j = 26; j <= 35; ++j) EXPECT_EQ(s.BlockY[j], 237) << j;  // first step past 236
    for (int i = 3; i <= 12; ++i) {
        EXPECT_EQ(s.SpikeX[i], s.BlockX[i + 23]);
        EXPECT_EQ(s.SpikeY[i], 269);
    }
    EXPECT_EQ(s.BlockY[41], 205);  // two blocks ride on 26 and on 35
    EXPECT_EQ(s.BlockY[44], 173);
    EXPECT_EQ(s.BlockX[43], s.BlockX[35]);
}

TEST_F(Stage22Fixture, BarSpinsAroundItsHubAndSidesAreWalls) {
    Build();
    s.HeroX = 35;
    s.LeftFree = s.RightFree = kTrue;
    s.ScriptClock = 0;
    ScriptsAtEndOfFrame(g);
    EXPECT_EQ(s.SpikeX[2], 600);
    EXPECT_EQ(s.SpikeY[2], 172);
    EXPECT_EQ(s.SpikeX[0], 600 + 10);  // 32 sin(1/3) = 10.49
    EXPECT_EQ(s.SpikeY[0], 172 + 30);  // 32 cos(1/3) = 30.23
    EXPECT_EQ(s.SpikeX[1], 600 + 21);  // 64 sin(1/3) = 20.98
    EXPECT_EQ(s.LeftFree, kFalse);
    EXPECT_EQ(s.RightFree, kTrue);
    s.HeroX = 311;
    ScriptsAtEndOfFrame(g);
    EXPECT_EQ(s.RightFree, kFalse);

    s.HeroY = 381;  // more than 80 below block 2
    ScriptsAtEndOfFrame(g);
    EXPECT_EQ(s.Dying, kTrue);
}

TEST_F(Stage22Fixture, SweepingSpikeTurnsAtBlocks84And78) {
    Build();
    s.HeroX = 0;
    s.SpikeX[17] = 860;  // 871 >= 868
    ScriptsAtEndOfFrame(g);
    EXPECT_EQ(s.Stage22SpikeStep, -11);
    s.SpikeX[17] = 515;  // 504 <= 504
    ScriptsAtEndOfFrame(g);
    EXPECT_EQ(s.Stage22SpikeStep, 11);
}

// ---- Stage 80: the collapsing bridge ----------------------------------------------------

TEST_F(Scripts, Stage80BridgeFallsBlockByBlock) {
    On(80);
    for (int k = 2; k <= 13; ++k) {
        s.BlockX[k] = 80 + 32 * k;
        s.BlockY[k] = 268;
    }
    s.BlockY[117] = 200;
    s.SpringX[3] = 100;
    s.SpringY[3] = 100;
    s.SpringX[5] = 300;
    s.SpringY[5] = 100;
    s.ScriptClock = 0;
    s.HeroX = 176;  // block 3 is at 176: not yet passed
    ScriptsAtEndOfFrame(g);
    EXPECT_EQ(s.Stage80Trigger, kFalse);
    EXPECT_EQ(s.SpringY[1], 168);
    EXPECT_EQ(s.ScriptClock, 1);
    s.HeroX = 177;
    ScriptsAtEndOfFrame(g);
    EXPECT_EQ(s.BlockY[2], 276);
    for (int f = 0; f < 5; ++f) ScriptsAtEndOfFrame(g);  // block 2 at 316: 268 + 40 < 316
    EXPECT_EQ(s.BlockY[2], 316);
    EXPECT_EQ(s.BlockY[3], 275);
    EXPECT_EQ(s.BlockY[4], 268);
    // Block 2 falls to 800; each later one stops as soon as it is within 40
    // pixels of the one before, all of them far below the play area.
    for (int f = 0; f < 400; ++f) ScriptsAtEndOfFrame(g);
    EXPECT_EQ(s.BlockY[2], 804);
    for (int k = 3; k <= 13; ++k) {
        EXPECT_GE(s.BlockY[k] + 40, s.BlockY[k - 1]) << k;
        EXPECT_LT(s.BlockY[k] + 33, s.BlockY[k - 1]) << k;
        EXPECT_GT(s.BlockY[k], 400) << k;
    }

    s.HeroY = 337;
    ScriptsAtEndOfFrame(g);
    EXPECT_EQ(s.Dying, kTrue);
}

TEST_F(Scripts, Stage80SpikesSwingAroundSprings3And5) {
    On(80);
    s.SpringX[3] = 100;
    s.SpringY[3] = 100;
    s.SpringX[5] = 300;
    s.SpringY[5] = 100;
    s.ScriptClock = 0;
    ScriptsAtEndOfFrame(g);  // 38 sin(1/3) = 12.46, 38 cos(1/3) = 35.9
    EXPECT_EQ(s.SpikeX[10], 88);
    EXPECT_EQ(s.SpikeY[10], 136);
    EXPECT_EQ(s.SpikeX[11], 312);
    EXPECT_EQ(s.SpikeY[11], 136);
}

// ---- Stage 81: the speeding spike -------------------------------------------------------

TEST_F(Scripts, Stage81SpikeSpeedsUpForGoodLeftOfBlock42) {
    On(81);
    s.BlockX[5] = 300;
    s.BlockX[56] = 0;
    s.BlockX[42] = 150;
    s.SpikeX[15] = 100;
    s.Stage81SpikeStep = -15;
    s.HeroX = 150;
    ScriptsAtEndOfFrame(g);
    EXPECT_EQ(s.Stage81SpikeStep, -15);
    s.HeroX = 149;
    ScriptsAtEndOfFrame(g);
    EXPECT_EQ(s.SpikeX[15], 70);
    EXPECT_EQ(s.Stage81SpikeStep, -27);
    s.HeroX = 250;
    for (int f = 0; f < 3; ++f) ScriptsAtEndOfFrame(g);  // 43, 16, -11: turns at -11
    EXPECT_EQ(s.SpikeX[15], -11);
    EXPECT_EQ(s.Stage81SpikeStep, 27);
}

// ---- Stage 8 and the run conditions -----------------------------------------------------

TEST_F(Scripts, Stage8FallingKillsInAnyPhaseButNotInABonusStage) {
    On(8);
    s.HeroY = 330;
    ScriptsAtEndOfFrame(g);
    EXPECT_EQ(s.Dying, kFalse);
    s.HeroY = 331;
    s.PlayPhase = kClearing;
    ScriptsAtEndOfFrame(g);
    EXPECT_EQ(s.Dying, kTrue);
    s.Dying = kFalse;
    s.BonusDraw = 45;
    ScriptsAtEndOfFrame(g);
    EXPECT_EQ(s.Dying, kFalse);
}

TEST_F(Scripts, GuardedScriptsRestOutsidePlayAndInBonusStages) {
    for (int stage : {12, 16, 17, 19, 20, 21, 22, 80, 81}) {
        for (int phase : {kClearing, kDyingPhase, kPaused, kStageSelect}) {
            On(stage);
            s.PlayPhase = static_cast<int16_t>(phase);
            s.HeroY = 400;
            const GameState before = s;
            ScriptsAtEndOfFrame(g);
            EXPECT_TRUE(s == before) << stage << " in phase " << phase;
        }
        On(stage);
        s.BonusDraw = 45;
        s.HeroY = 400;
        const GameState before = s;
        ScriptsAtEndOfFrame(g);
        EXPECT_TRUE(s == before) << stage << " in a bonus stage";
    }
}

TEST_F(Scripts, AStoreThatDoesNotFitThrowsInsteadOfWrapping) {
    On(17);
    s.BlockY[71] = -32766;  // off the platform: it rises 5 more
    EXPECT_THROW(ScriptsAtEndOfFrame(g), Overflow);
    EXPECT_EQ(s.BlockY[71], -32766);
}

}  // namespace
}  // namespace pelo
