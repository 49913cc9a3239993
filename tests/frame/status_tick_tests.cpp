// The 80 ms status tick over many ticks, through a host that records.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "frame/status_tick.h"
#include "stages/catalogue.h"

namespace pelo {
namespace {

// Stands in for the panel, sound and dialogs and keeps what the tick sends them. A command that
// was never reported has no entry in the map, which differs from one reported as disabled.
class Recorder : public Panel, public SoundOut, public Dialogs {
public:
    std::map<Command, bool> enabled;
    std::string label;
    std::vector<int> effects;
    int waitShown = 0;
    int iconsDrawn = 0;
    void EnableCommand(Command c, bool on) override { enabled[c] = on; }
    void ShowLabel(PanelLabel which, const std::string& text) override {
        // Other panel labels are dropped so that they cannot overwrite the stage label under test.
        if (which == PanelLabel::Stage) label = text;
    }
    void PlayEffect(int32_t n) override { effects.push_back(n); }
    void ShowWaitDialog() override { ++waitShown; }
    void RedrawIcons() override { ++iconsDrawn; }
};

struct StatusTickTest : ::testing::Test {
    Recorder host;
    Game g = BuiltInGame();
    // Starts the counters at 1 on an ordinary stage, and BonusDraw at 1 so that the label shows
    // the stage number and not a bonus mark.
    StatusTickTest() {
        Connect(g, host);
        g.s.StageNo = 1;
        g.s.AnimPhase = 1;
        g.s.ClimbFlip = 1;
        g.s.SoundLockTicks = 1;
        g.s.BonusDraw = 1;
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) StatusTick(g);
    }
};

TEST_F(StatusTickTest, WalkingFramesThenStanding) {
    // Picture 3 is the standing one; the first walking tick goes from it to 0, and walking then
    // cycles through 0, 1 and 2.
    g.s.WalkFrame = 3;
    g.s.RightHeld = kTrue;
    std::vector<int> frames;
    for (int i = 0; i < 4; ++i) {
        StatusTick(g);
        frames.push_back(g.s.WalkFrame);
    }
    EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 0}));
    g.s.RightHeld = kFalse;
    StatusTick(g);
    EXPECT_EQ(g.s.WalkFrame, 3);
    g.s.LeftHeld = 5;  // neither true nor false: the picture stays
    StatusTick(g);
    EXPECT_EQ(g.s.WalkFrame, 3);
}

TEST_F(StatusTickTest, ClimbingFlipsEveryThirdTickUpAndSecondTickDown) {
    // Resets counter and sign for each direction, then records the sign after each of 14 ticks,
    // long enough to pass the counter's restart.
    auto flips = [&](bool up) {
        g.s.ClimbTicks = 0;
        g.s.ClimbFlip = 1;
        g.s.UpHeld = up ? kTrue : kFalse;
        g.s.DownHeld = up ? kFalse : kTrue;
        std::string seen;
        for (int i = 0; i < 14; ++i) {
            StatusTick(g);
            seen += g.s.ClimbFlip == 1 ? '+' : '-';
        }
        return seen;
    };
    // ClimbTicks runs 1..10 and restarts at 1 after passing 10.
    EXPECT_EQ(flips(true), "++---+++----++");
    // Downwards it turns at even counts. Since 10 is even, the restart leaves the rhythm of two
    // unbroken.
    EXPECT_EQ(flips(false), "+--++--++--++-");
    EXPECT_LE(g.s.ClimbTicks, 10);
}

TEST_F(StatusTickTest, AnimPhaseCyclesAndWarningSoundsOnPhaseOneWhilePlaying) {
    g.s.SpikeSummoned = kTrue;
    std::vector<int> phases;
    for (int i = 0; i < 6; ++i) {
        StatusTick(g);
        phases.push_back(g.s.AnimPhase);
    }
    EXPECT_EQ(phases, (std::vector<int>{2, 3, 1, 2, 3, 1}));
    // The phase returns to 1 on ticks 3 and 6, which gives the two warnings; the icons are redrawn
    // on all six ticks.
    EXPECT_EQ(host.effects, (std::vector<int>{10, 10}));
    EXPECT_EQ(host.iconsDrawn, 6);
    g.s.PlayPhase = kPaused;
    Ticks(6);
    EXPECT_EQ(host.effects.size(), 2u);
}

TEST_F(StatusTickTest, EndingTicksStopAt20000) {
    g.s.StageNo = kEndingStage;
    // Two ticks reach 20000 and the other three must leave it there. Leaving the ending stage then
    // resets the count to 0.
    g.s.EndingTicks = 19998;
    Ticks(5);
    EXPECT_EQ(g.s.EndingTicks, 20000);
    EXPECT_EQ(host.label, " E");
    g.s.StageNo = 1;
    StatusTick(g);
    EXPECT_EQ(g.s.EndingTicks, 0);
}

TEST_F(StatusTickTest, SoundLockEndsOnTheFourthTickAndIsNotRestarted) {
    g.s.SoundLock = kTrue;
    Ticks(2);
    // If this restarted the count, the lock would last until the sixth tick instead of the fourth.
    g.s.SoundLock = kTrue;  // set again while set: the count goes on
    StatusTick(g);
    EXPECT_EQ(g.s.SoundLock, kTrue);
    StatusTick(g);
    EXPECT_EQ(g.s.SoundLock, kFalse);
    EXPECT_EQ(g.s.SoundLockTicks, 1);
}

TEST_F(StatusTickTest, CommandStatesAndStageLabel) {
    StatusTick(g);
    EXPECT_TRUE(host.enabled[Command::Start]);
    EXPECT_FALSE(host.enabled[Command::WaitSetting]);
    EXPECT_FALSE(host.enabled[Command::Restart]);
    // count looks without inserting; operator[] would add a false entry and hide that the tick
    // never reported Pause.
    EXPECT_FALSE(host.enabled.count(Command::Pause));  // only the title disables it
    EXPECT_EQ(host.label, "1");

    g.s.WaitDialogRequested = kTrue;
    StatusTick(g);
    EXPECT_FALSE(host.enabled[Command::Start]);
    EXPECT_EQ(host.waitShown, 1);

    g.s.StageNo = kTitleStage;
    StatusTick(g);
    EXPECT_TRUE(host.enabled[Command::WaitSetting]);
    EXPECT_TRUE(host.enabled[Command::Restart]);
    EXPECT_FALSE(host.enabled[Command::Pause]);
    EXPECT_EQ(host.label, "0");

    g.s.BonusDraw = 45;  // a bonus stage drawn before the return to the title
    StatusTick(g);
    EXPECT_EQ(host.label, "?");
    // A bonus draw takes precedence over the stage number on the label, so it is put back before
    // stage 80 is checked.
    g.s.BonusDraw = 1;
    g.s.StageNo = 80;
    StatusTick(g);
    EXPECT_EQ(host.label, "80");
}

TEST_F(StatusTickTest, TitlePoseEvery21TicksFromTheGamesGenerator) {
    g.s.StageNo = kTitleStage;
    // A separate copy of the seed, advanced once per expected pose. It stays in step only while
    // the game's generator is used for nothing else during these ticks.
    uint32_t expected = kRandomSeed;  // the generator's own sequence, unseeded
    std::vector<int> poses, want;
    for (int draw = 0; draw < 20; ++draw) {
        Ticks(20);
        EXPECT_EQ(g.s.TitleTicks, 20);
        StatusTick(g);
        EXPECT_EQ(g.s.TitleTicks, 0);
        poses.push_back(g.s.TitlePose);
        // Scales the random value to 1..7: 0.5 gives 3.5, cut to 3, plus 1 is pose 4.
        want.push_back(static_cast<int>(7.0 * NextRandom(expected)) + 1);
    }
    EXPECT_EQ(poses, want);
    for (int p : poses) {
        EXPECT_GE(p, 1);
        EXPECT_LE(p, 7);
    }
}

TEST_F(StatusTickTest, AValueThatWouldOverflowSkipsOnlyItsStep) {
    g.s.UpHeld = kTrue;
    // The next tick counts to 3, where climbing up turns the sign. Negating -32768 would need
    // 32768, one above the 16-bit maximum, so the sign stays while the animation and icons still
    // advance.
    g.s.ClimbTicks = 2;
    g.s.ClimbFlip = -32768;  // cannot be negated in 16 bits
    StatusTick(g);
    EXPECT_EQ(g.s.ClimbFlip, -32768);
    EXPECT_EQ(g.s.AnimPhase, 2);
    EXPECT_EQ(host.iconsDrawn, 1);
}

}  // namespace
}  // namespace pelo
