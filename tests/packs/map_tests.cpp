// Stage maps: every stage of the game written as a map of either format reads
// back as the same stage, and the forms Tiled's versions write all read.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "packs/kinds.h"
#include "packs/pack.h"
#include "stages/catalogue.h"
#include "support/stage_maps.h"

namespace pelo::packs {
namespace {

using test::FirstDifference;
using test::NoFiles;

struct Stage {
    std::string name;
    const StageRecord* record;
};

std::vector<Stage> GameStages() {
    std::vector<Stage> out;
    for (int n = 1; n <= kEndingStage + 60; ++n)
        if (const StageRecord* r = FindStage(n)) {
            char name[16];
            std::snprintf(name, sizeof name, "stage%02d", n);
            out.push_back({name, r});
        }
    out.push_back({"bonusA", &BonusStageA()});
    out.push_back({"bonusB", &BonusStageB()});
    return out;
}

class GameStage : public testing::TestWithParam<Stage> {};

TEST_P(GameStage, ReadsBackFromEitherFormat) {
    const StageRecord& original = *GetParam().record;
    const Map map = MapFromStage(original);
    for (const bool xml : {true, false}) {
        NoFiles files;
        const std::string text = xml ? WriteTmx(map) : WriteTmj(map);
        const Map read = xml ? ReadTmx(text, "stage.tmx", files) : ReadTmj(text, "stage.tmj", files);
        EXPECT_EQ(read, map) << (xml ? "tmx" : "tmj");
        const StageMap stage = StageFromMap(read, "stage", "stage");
        EXPECT_EQ(FirstDifference(stage.record, original), "") << (xml ? "tmx" : "tmj");
    }
}

INSTANTIATE_TEST_SUITE_P(All, GameStage, testing::ValuesIn(GameStages()),
                         [](const testing::TestParamInfo<Stage>& info) { return info.param.name; });

// Every lift slot in use, each kind's filled in the reader's order (lift-across
// fills 120 before 116): the exporter writes them so that they read back.
TEST(StageMaps, EveryLiftSlotReadsBack) {
    StageRecord r = *FindStage(5);
    for (int slot = 111; slot <= 120; ++slot)
        r.blocks[static_cast<size_t>(slot)] = {static_cast<int16_t>(slot * 3), 44};
    for (const bool xml : {true, false}) {
        NoFiles files;
        const Map map = MapFromStage(r);
        const Map read = xml ? ReadTmx(WriteTmx(map), "lifts.tmx", files) : ReadTmj(WriteTmj(map), "lifts.tmj", files);
        EXPECT_EQ(FirstDifference(StageFromMap(read, "lifts", "lifts").record, r), "") << (xml ? "tmx" : "tmj");
    }
}

TEST(Formula, PrintsAndReadsTheForms) {
    struct Case {
        Formula f;
        const char* text;
    };
    const Case cases[] = {{Const(130), "130"},      {Ramp(250, -1), "250 - k"},
                          {Ramp(0, 2, 3), "2k/3"},  {Ramp(200, -4, 5), "200 - 4k/5"},
                          {Ramp(0, -1, 2), "-k/2"}, {Ramp(50, 1), "50 + k"}};
    for (const Case& c : cases) {
        EXPECT_EQ(FormulaText(c.f), c.text);
        const std::optional<Formula> read = ParseFormula(c.text);
        ASSERT_TRUE(read) << c.text;
        EXPECT_EQ(std::tie(read->a, read->num, read->den), std::tie(c.f.a, c.f.num, c.f.den)) << c.text;
    }
    // A decimal factor reads as its fraction; spacing is free.
    const std::optional<Formula> decimal = ParseFormula("220-0.8k");
    ASSERT_TRUE(decimal);
    EXPECT_EQ(std::tie(decimal->a, decimal->num, decimal->den), std::make_tuple(220, -4, 5));
    for (const char* bad : {"", "k k", "1 2", "k/0", "2 +", "250 - k + 3", "x", "1.5", "99999999k", "--k",
                            "99999999999999999999k", "0.00000000000000000001k"})
        EXPECT_FALSE(ParseFormula(bad)) << bad;
}

}  // namespace
}  // namespace pelo::packs
