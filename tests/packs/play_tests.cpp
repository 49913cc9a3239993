// Packs played headless: the sample pack's stages in order, then the ending;
// a death on a pack stage sets the same stage up again; none of the original
// stages' rules reach a pack's stages.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/tuning.h"
#include "files/file_io.h"
#include "packs/pack.h"
#include "packs/pack_stages.h"
#include "session/script.h"
#include "stages/catalogue.h"

namespace pelo::packs {
namespace {

const std::string kSample = PELO_PACKS_SOURCE_DIR "/sample";

// The keys of the sample's clearing run of its first map, played on `stagesArgs`, then
// `after` frames with nothing held.
std::unique_ptr<session::Result> ClearFirst(const std::vector<std::string>& stagesArgs, int after) {
    const std::optional<std::string> text = files::ReadRegular(kSample + "/runs/sample01.txt", 1 << 20);
    EXPECT_TRUE(text);
    session::Script script;
    session::Options options;
    // Its own #! line names the one map, and that map's hash: not the pack's.
    EXPECT_EQ(session::ParseScript(std::string_view(*text), script), "");
    EXPECT_EQ(session::ParseArgs(stagesArgs, options), "");
    options.frames = script.Frames() + after;
    auto result = std::make_unique<session::Result>();
    session::RunScript(options, script, *result, nullptr);
    return result;
}

TEST(PackPlay, AClearLeadsToThePacksNextStageAndTheLastToTheEnding) {
    // Long enough after the touch for the clear sequence to set up what follows.
    const auto inPack = ClearFirst({"--pack", kSample, "--stage", "1"}, 120);
    EXPECT_EQ(inPack->game().s.StageNo, 2);
    EXPECT_EQ(inPack->game().s.PlayPhase, kPlaying);
    EXPECT_LT(inPack->game().s.BonusDraw, kFirstBonusDraw);  // never a bonus stage
    const auto alone = ClearFirst({"--map", kSample + "/01-first-steps.tmx"}, 120);
    EXPECT_EQ(alone->game().s.StageNo, kEndingStage);
}

TEST(PackPlay, ADeathSetsTheSameStageUpWithOneLifeLess) {
    session::Options options;
    ASSERT_EQ(session::ParseArgs({"--pack", kSample, "--stage", "1"}, options), "");
    session::Session s(session::StartOf(options));
    const int lives = s.State().Lives;
    s.Hold(session::kR);  // the first stage's spikes lie ahead on the floor
    for (int i = 0; i < 400 && s.State().Dying != kTrue; ++i) s.Frame();
    ASSERT_EQ(s.State().Dying, kTrue);
    s.Hold(0);
    for (int i = 0; i < 300 && s.State().Dying == kTrue; ++i) s.Frame();
    EXPECT_EQ(s.State().StageNo, 1);
    EXPECT_EQ(s.State().Lives, lives - 1);
    EXPECT_EQ(s.State().HeroX, s.game.Stages().Stage(1)->start.x);
}

TEST(PackPlay, PackStagesHaveNoneOfTheOriginalStagesRules) {
    const std::shared_ptr<const PackStages> pack = LoadPackForPlay(kSample);
    ASSERT_EQ(pack->Count(), 6);
    EXPECT_TRUE(pack->IsLast(6));
    EXPECT_FALSE(pack->IsLast(5));
    EXPECT_EQ(&pack->AfterClear(2, kFirstBonusDraw), pack->Stage(3));  // a bonus draw changes nothing
    EXPECT_EQ(&pack->AfterDeath(4), pack->Stage(4));
    EXPECT_EQ(pack->Stage(7), nullptr);
    const StageRules& one = pack->RulesOf(1);
    const StageRules& builtIn = BuiltInStages().RulesOf(1);
    EXPECT_TRUE(builtIn.tenLivesBlock && builtIn.stageSelectBlock);
    EXPECT_FALSE(one.tenLivesBlock || one.stageSelectBlock || one.liftRunningAnywhere || one.carriesUp);
    EXPECT_FALSE(one.afterWarps || one.afterFallOutGuard || one.endOfFrame || one.endOfFrameAnyPhase);
    EXPECT_TRUE(one.tileRow);
    EXPECT_EQ(&pack->Title(), &TitleRecord());
    EXPECT_EQ(&pack->Ending(), &EndingRecord());
}

TEST(PackPlay, ARunNamesOnlyWhatLiesInItsOwnPackOrFolder) {
    session::Options options;
    const struct {
        std::vector<std::string> args;
        std::string message;  // the start of the refusal; empty: taken
    } cases[] = {
        {{"--pack", ".."}, ""},
        {{"--map", "../01-first-steps.tmx"}, ""},
        {{"--pack", "../.."}, "--pack: it names ../.., which lies outside the pack"},
        {{"--map", "/etc/passwd"}, "--map: it names /etc/passwd: a pack names its files relative to itself"},
        {{"--pack", "..", "--maps-hash", "0123456789abcdef"}, "recorded on another version of \"First trip\""},
    };
    for (const auto& c : cases) {
        session::Options o;
        const std::string e = session::ParseArgs(c.args, o, session::ArgsFrom::Run, kSample + "/runs");
        EXPECT_EQ(e.substr(0, c.message.size()), c.message) << c.args[1];
        if (c.message.empty()) { EXPECT_TRUE(o.pack) << c.args[1]; }
    }
}

}  // namespace
}  // namespace pelo::packs
