// The two secret inputs of stage 1, the stage select request and the stage switch.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "frame/frame_logic.h"
#include "frame/secrets.h"
#include "frame/sequences.h"
#include "play/steps.h"
#include "settings/entries.h"
#include "stages/catalogue.h"
#include "stages/scripts.h"
#include "stages/setup.h"

namespace pelo {
namespace {

struct Recorder : SoundOut, Dialogs {
    std::vector<int> effects;
    int dialogShown = 0;
    void PlayEffect(int32_t n) override { effects.push_back(n); }
    void ShowStageSelect() override { ++dialogShown; }
};

struct Secrets : ::testing::Test {
    Recorder host;
    Game g = BuiltInGame();
    GameState& s = g.s;

    void SetUp() override {
        Connect(g, host);
        s.PendingStage = kNoPendingStage;
        StartCommand(g);  // title, then stage 1, BonusLivesTaken cleared
        host.effects.clear();
    }
    void Hold(int floor, bool up, bool down, bool jump) {
        s.FloorIndex = floor;
        s.UpHeld = up ? kTrue : kFalse;
        s.DownHeld = down ? kTrue : kFalse;
        s.JumpHeld = jump ? kTrue : kFalse;
    }
};

TEST_F(Secrets, TenLivesOncePerGameAndAgainAfterTheStartCommand) {
    ASSERT_EQ(s.StageNo, 1);
    ASSERT_EQ(s.Lives, 3);
    s.DonutCount = 7;  // the donut count does not matter here
    Hold(53, false, true, true);
    SecretInputs(g);
    EXPECT_EQ(s.Lives, 13);
    EXPECT_EQ(s.BonusLivesTaken, kTrue);
    EXPECT_EQ(host.effects, std::vector<int>{3});
    SecretInputs(g);  // still held: nothing more
    EXPECT_EQ(s.Lives, 13);

    SetUpStage(g, StageByNumber(1));  // a restart of stage 1 is not a new game
    Hold(53, false, true, true);
    SecretInputs(g);
    EXPECT_EQ(s.Lives, 13);

    StartCommand(g);
    EXPECT_EQ(s.Lives, 3);
    Hold(53, false, true, true);
    s.PlayPhase = kPaused;  // it acts in any phase
    SecretInputs(g);
    EXPECT_EQ(s.Lives, 13);
}

TEST_F(Secrets, TenLivesNeedsBlock53DownAndJumpOnStage1) {
    for (auto [stage, floor, down, jump] : {std::tuple{1, 52, true, true}, std::tuple{1, 53, false, true},
                                            std::tuple{1, 53, true, false}, std::tuple{2, 53, true, true}}) {
        s.StageNo = stage;
        Hold(floor, false, down, jump);
        SecretInputs(g);
        EXPECT_EQ(s.Lives, 3) << stage << " " << floor;
    }
    EXPECT_TRUE(host.effects.empty());
}

TEST_F(Secrets, StageSelectRequestOnBlock1WithNoDonut) {
    Hold(1, true, false, true);
    SecretInputs(g);
    EXPECT_EQ(s.PlayPhase, kStageSelect);
    EXPECT_EQ(s.UpHeld, kFalse);
    EXPECT_EQ(s.JumpHeld, kFalse);
    EXPECT_EQ(host.dialogShown, 1);
    EXPECT_TRUE(host.effects.empty());  // the request itself is silent

    // Shown again every frame while the phase stays 7, the sound lock kept off.
    s.SoundLock = kTrue;
    SecretInputs(g);
    SecretInputs(g);
    EXPECT_EQ(host.dialogShown, 3);
    EXPECT_EQ(s.SoundLock, kFalse);
}

TEST_F(Secrets, OneDonutBlocksTheStageSelectRequest) {
    s.DonutCount = 1;
    Hold(1, true, false, true);
    SecretInputs(g);
    EXPECT_EQ(s.PlayPhase, kPlaying);
    EXPECT_EQ(s.UpHeld, kTrue);
    EXPECT_EQ(host.dialogShown, 0);
}

TEST_F(Secrets, BothInputsWorkInABonusStagePlayedUnderNumber1) {
    SetUpStage(g, BonusStageB());
    s.BonusDraw = 48;
    ASSERT_EQ(s.StageNo, 1);
    Hold(53, false, true, true);
    SecretInputs(g);
    EXPECT_EQ(s.Lives, 13);
    Hold(1, true, false, true);
    SecretInputs(g);
    EXPECT_EQ(s.PlayPhase, kStageSelect);
}

TEST_F(Secrets, PendingStageIsSetUpOnceThenCleared) {
    s.InJump = kTrue;
    s.SpringLaunch = kTrue;
    s.PendingStage = 20;
    PendingStageSwitch(g);
    EXPECT_EQ(s.StageNo, 20);
    EXPECT_EQ(s.PlayPhase, kPlaying);
    EXPECT_EQ(s.HeroX, 240);
    EXPECT_EQ(s.PendingStage, kNoPendingStage);
    EXPECT_EQ(s.InJump, kFalse);
    EXPECT_EQ(s.SpringLaunch, kFalse);

    s.HeroX = 123;
    PendingStageSwitch(g);  // nothing pending: nothing happens
    EXPECT_EQ(s.HeroX, 123);

    s.PendingStage = 23;  // no such stage: the title
    PendingStageSwitch(g);
    EXPECT_EQ(s.StageNo, kTitleStage);
    EXPECT_EQ(s.PlayPhase, kTitle);
}

// ---- The Go button of the stage select: what it takes ------------------------------------

TEST(StageSelectEntry, AcceptsExactlyTheStagesWrittenWithoutALeadingZero) {
    for (const char* text : {"1", "9", "10", "22", "80", "81"})
        EXPECT_EQ(AcceptStageEntry(text, BuiltInStages()), std::stoi(text)) << text;
    for (const char* text : {"0", "01", "09", "23", "79", "82", "90", "99", "", "?"})
        EXPECT_EQ(AcceptStageEntry(text, BuiltInStages()), std::nullopt) << '"' << text << '"';
}

}  // namespace
}  // namespace pelo
