// The soak's own parts: its checks catch broken states, and a run is
// repeatable from its seed.
#include <gtest/gtest.h>

#include "frame/frame.h"
#include "session/session.h"
#include "soak.h"
#include "stages/catalogue.h"
#include "stages/setup.h"

namespace pelo::soak {
namespace {

// 32767 is the largest signed 16-bit value, so the next tick does not fit. Frame returns the
// number of steps given up that way, here one, and the test expects the overflow to be counted and
// not to end the program.
TEST(SoakFrame, CountsTheStepsAnOverflowAbandoned) {
    session::Session session;
    session.State().SpikeSummoned = kTrue;
    session.State().SummonTicks = 32767;  // the summon clock after the frame cannot go on
    EXPECT_EQ(session.Frame(), 1);
}

// One game passes through the title, stage 1, bonus stage B and the ending, so whatever a stage
// leaves behind is carried into the next set-up. The rules are checked once for each, after its 50
// frames.
TEST(CheckState, ASoundGameBreaksNoRule) {
    Game g = BuiltInGame();
    StartUp(g);
    for (const StageRecord* record : {&TitleRecord(), &StageByNumber(1), &BonusStageB(), &EndingRecord()}) {
        SetUpStage(g, *record);
        for (int f = 0; f < 50; ++f) RunFrame(g, GameSheets());
        EXPECT_EQ(CheckState(g.s), std::vector<std::string>{}) << record->name;
    }
}

// Every case spoils a sound state in one way and expects exactly one complaint. Most values lie
// just past their limit, such as FrameTick 1001 for 1..1000, so a limit moved by one is noticed.
TEST(CheckState, NamesWhatIsBroken) {
    const struct {
        const char* what;
        void (*breakIt)(GameState&);
        const char* expected;
    } cases[] = {
        {"phase", [](GameState& s) { s.PlayPhase = 5; }, "PlayPhase 5 not in {0,1,2,3,4,7,8}"},
        {"stage", [](GameState& s) { s.StageNo = 23; }, "StageNo 23 names no record"},
        {"counter", [](GameState& s) { s.FrameTick = 1001; }, "FrameTick 1001 outside 1..1000"},
        {"lift clock", [](GameState& s) { s.LiftClockB = 0; }, "LiftClockB 0 outside 1..110"},
        {"donuts", [](GameState& s) { s.DonutCount = 10; }, "DonutCount 10 outside 0..9"},
        {"flag", [](GameState& s) { s.Airborne = 1; }, "Airborne 1 is neither -1 nor 0"},
        {"flag slot", [](GameState& s) { s.SpringPressed[20] = -2; }, "SpringPressed[20] -2 is neither"},
        {"pushing", [](GameState& s) { s.Pushing = 1; }, "Pushing 1 not in {0,255}"},
        {"index", [](GameState& s) { s.FloorIndex = 121; }, "FloorIndex 121 outside 0..120"},
        {"step", [](GameState& s) { s.Stage81SpikeStep = 16; }, "Stage81SpikeStep 16 not in"},
        {"step from the record", [](GameState& s) { s.Stage21Spike8StepX = -11; },
         "Stage21Spike8StepX -11 not in {0,12,-12}"},
        {"pending", [](GameState& s) { s.PendingStage = 3; }, "PendingStage 3 outside 50..50"},
        {"sequence", [](GameState& s) { s.SequenceTicks = 4; }, "SequenceTicks 4 outside 0..0"},
        {"death too long",
         [](GameState& s) {
             // Dying and phase 2 are set together, since phase 2 without Dying is a breach of its
             // own and would add a second complaint. While she dies the ticks may reach 71; in the
             // plain "sequence" case above, only 0 is allowed.
             s.Dying = kTrue;
             s.PlayPhase = 2;
             s.SequenceTicks = 72;
         },
         "SequenceTicks 72 outside 0..71"},
        {"phase 2", [](GameState& s) { s.PlayPhase = 2; }, "PlayPhase 2 without Dying"},
        {"phase 7",
         [](GameState& s) {
             // Phase 7, the stage select, belongs to stage 1 alone. Stage 2 has a record, so the
             // stage number itself raises no complaint.
             s.PlayPhase = 7;
             s.StageNo = 2;
         },
         "PlayPhase 7 off stage 1"},
        {"hit picture", [](GameState& s) { s.Pose = 8; }, "Pose 8 without Dying"},
        {"fallen out", [](GameState& s) { s.HeroY = 2001; }, "HeroY below the fall-out guard's 2000"},
    };
    Game g = BuiltInGame();
    StartUp(g);
    SetUpStage(g, StageByNumber(1));
    RunFrame(g, GameSheets());
    for (const auto& c : cases) {
        // A copy for each case, so that one breakage does not add to the next.
        GameState s = g.s;
        c.breakIt(s);
        const std::vector<std::string> broken = CheckState(s);
        ASSERT_EQ(broken.size(), 1u) << c.what;
        // The expected text is only the beginning of the complaint.
        EXPECT_EQ(broken[0].rfind(c.expected, 0), 0u) << c.what << ": " << broken[0];
    }
}

TEST(Run, IsRepeatableFromItsSeedAndFindsNothingInAShortRun) {
    Options o;
    o.frames = 4000;
    o.seed = 11;
    o.minEpisode = 60;
    o.maxEpisode = 200;
    // Same options and seed twice; the reports are compared below as formatted text, so anything
    // Format prints has to be repeatable.
    const Report first = soak::Run(o, nullptr);
    const Report again = soak::Run(o, nullptr);
    EXPECT_EQ(first.frames, 4000);
    EXPECT_GT(first.episodes, 5);
    EXPECT_EQ(Format(first, o), Format(again, o));
    EXPECT_EQ(first.faults, 0) << Format(first, o);

    // Set only after the comparison. The frame lies within the 4000, and the dump must name at
    // least the FrameTick field.
    o.dumpAt = 1234;
    EXPECT_NE(soak::Run(o, nullptr).dump.find("\"FrameTick\""), std::string::npos);
}

// Episodes opened with a checked-in clear must really clear: a recording that
// depends on another run's draws or clock would walk her off her route here.
TEST(Run, EveryRecordedClearItOpensWithReachesTheGoal) {
    Options o;
    o.frames = 60000;
    o.seed = 5;
    // Equal limits leave no choice of length: every episode gets 800.
    o.minEpisode = 800;
    o.maxEpisode = 800;
    o.replayDir = PELO_REPLAY_DIR;
    o.records = {"80", "81", "1"};  // the hidden road's stages share them with a whole-road run
    const Report r = soak::Run(o, nullptr);
    // Without a minimum, a run that opened no episode with a recording would pass the next check
    // as 0 equal to 0.
    EXPECT_GT(r.replays, 20) << Format(r, o);
    EXPECT_EQ(r.replaysToGoal, r.replays) << Format(r, o);
    EXPECT_EQ(r.faults, 0) << Format(r, o);
}

}  // namespace
}  // namespace pelo::soak
