// A set of stages other than the built-in one: the original records copied
// without their rules, as a stage made from a map has none. They play by the
// common rules alone: no script, no secret, no special lift or view.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "play/draw.h"
#include "session/script.h"
#include "stages/catalogue.h"

namespace pelo {
namespace {

class Plain final : public StageSet {
public:
    Plain() {
        for (const StageEntry& e : Catalogue())
            if (FindStage(e.record.number)) {
                StageRecord copy = e.record;
                copy.rules = StageRecord{}.rules;
                stages_.emplace(copy.number, std::move(copy));
            }
    }
    const StageRecord& Title() const override { return TitleRecord(); }
    const StageRecord& Ending() const override { return EndingRecord(); }
    const StageRecord* Stage(int n) const override {
        const auto it = stages_.find(n);
        return it == stages_.end() ? nullptr : &it->second;
    }
    bool IsLast(int n) const override { return n == stages_.rbegin()->first; }
    const StageRecord& AfterClear(int n, int) const override { return StageOrTitle(*this, n + 1); }
    const StageRecord& AfterDeath(int n) const override { return StageOrTitle(*this, n); }
    const StageRules& RulesOf(int n) const override {
        const StageRecord* stage = Stage(n);
        return stage ? stage->rules : none_;
    }

private:
    std::map<int, StageRecord> stages_;
    StageRules none_;
};

// The state after a script played on one set or the other.
GameState Played(const StageSet& stages, const std::string& text) {
    std::istringstream in(text);
    session::Script script;
    session::Options options;
    EXPECT_EQ(session::ParseReplay(in, script, options), "") << text;
    session::Start start = session::StartOf(options);
    start.stages = &stages;
    session::Session session(start);
    session::ScriptPlayer player(script, session);
    while (player.Advance()) session.Frame();
    player.Finish();
    EXPECT_EQ(player.Failures(), std::vector<std::string>{}) << text;
    return session.State();
}

TEST(StageSet, RecordsWithoutRulesRunNoneOfTheOriginalStagesScriptsOrSpecialRules) {
    const Plain plain;
    const struct {
        const char* what;
        std::string script;
        const char* field;  // differs between the sets after the script
    } cases[] = {
        // Stage 17's script lifts its platform five pixels every frame.
        {"a stage's script", "#! --stage 17\n10 -\n", "BlockY[71]"},
        // Stage 22's ferry, lift 120, runs where other lifts stand still.
        {"a lift running anywhere", "#! --stage 22\n10 -\n", "BlockX[120]"},
        // Up and Jump on stage 1's block 1 ask for the stage select (frame 77).
        {"a secret input", "#! --stage 1\n3 J\n12 R\n3 RJ\n3 R\n3 RJ\n30 R\n1 RJ\n2 R\n6 U\n12 R\n2 J\n3 UJ\n",
         "PlayPhase"},
    };
    for (const auto& c : cases) {
        long long builtIn = 0, made = 0;
        ReadField(Played(BuiltInStages(), c.script), c.field, builtIn);
        ReadField(Played(plain, c.script), c.field, made);
        EXPECT_NE(builtIn, made) << c.what;
    }
    EXPECT_EQ(Played(BuiltInStages(), cases[2].script).PlayPhase, kStageSelect);
    EXPECT_EQ(plain.RulesOf(17).tileRow, kMeadowTiles) << "a record's own tile by default";
    EXPECT_EQ(BuiltInStages().RulesOf(17).tileRow, kIceTiles);
}

}  // namespace
}  // namespace pelo
