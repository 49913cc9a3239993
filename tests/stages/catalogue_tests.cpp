// Every record against what its row of the summary says of it and what
// follows from the layout alone: the counts, lifts and warps its layout
// places, its parking out of view, the pedestal, the slots with a role, where
// she starts and lands, a goal the view can reach, and its picture. A
// failure lists every difference.
#include <gtest/gtest.h>

#include <set>

#include "play/draw.h"
#include "settings/entries.h"
#include "stages/catalogue.h"
#include "stages/summary.h"

namespace pelo {
namespace {

// Every entry of the catalogue against its own row. The test names come from
// the rows ("stage 5" -> stage5).
std::string TestName(const testing::TestParamInfo<const StageEntry*>& info) {
    std::string name = info.param->row.name;
    std::erase(name, ' ');
    return name;
}

class RecordMatchesSummary : public testing::TestWithParam<const StageEntry*> {};

TEST_P(RecordMatchesSummary, NoDifferences) {
    const StageEntry& e = *GetParam();
    const StageSummary* found = SummaryFor(e.record);
    ASSERT_NE(found, nullptr) << e.row.name;
    EXPECT_EQ(found->name, e.row.name);
    const std::vector<std::string> differences = CheckRecord(e.record, e.row);
    std::string text;
    for (const std::string& d : differences) text += "\n  " + d;
    EXPECT_TRUE(differences.empty()) << e.record.name << " differs from its summary row:" << text;
}

std::vector<const StageEntry*> AllEntries() {
    std::vector<const StageEntry*> all;
    for (const StageEntry& e : Catalogue()) all.push_back(&e);
    return all;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, RecordMatchesSummary, testing::ValuesIn(AllEntries()), TestName);

// The stages a player can reach, from the game's own rules rather than from a
// list kept here: every number the stage select accepts, and the successor of
// each stage cleared on the way to the last one.
TEST(Catalogue, EveryStageAPlayerCanReachIsThere) {
    int accepted = 0;
    for (int n = -1; n <= 100; ++n) {
        const std::optional<int> number = AcceptStageEntry(std::to_string(n), BuiltInStages());
        if (!number) continue;
        ++accepted;
        const StageRecord* record = FindStage(*number);
        ASSERT_NE(record, nullptr) << "stage " << *number << " is not in the catalogue";
        EXPECT_EQ(record->number, *number);
        EXPECT_EQ(&StageByNumber(*number), record);
    }
    EXPECT_GT(accepted, 0);
    for (int n = 1; n < kLastStage; ++n) EXPECT_EQ(NextStageTable(n).number, n + 1) << "after stage " << n;
}

// The summary itself: its reach column agrees with its markers, and every
// record the game can set up has exactly one row.
TEST(Summary, ReachFollowsFromTheMarkers) {
    for (const StageSummary& row : StageSummaries()) {
        if (!row.reach) continue;
        ASSERT_TRUE(row.marker0 && row.marker1) << row.name;
        const Reach r = ReachOf(*row.marker0, *row.marker1);
        EXPECT_EQ(r.left, row.reach->left) << row.name;
        EXPECT_EQ(r.right, row.reach->right) << row.name;
        EXPECT_EQ(r.up, row.reach->up) << row.name;
        EXPECT_EQ(r.down, row.reach->down) << row.name;
    }
}

TEST(Summary, OneRowPerRecord) {
    std::set<std::string> names;
    for (const StageSummary& row : StageSummaries()) EXPECT_TRUE(names.insert(row.name).second) << row.name;
    EXPECT_EQ(StageSummaries().size(), 1u + 22u + 2u + 1u + 2u);
    for (int n : {0, 1, 8, 22, 24, 80, 81}) EXPECT_NE(SummaryFor(n), nullptr) << n;
    EXPECT_EQ(SummaryFor(23), nullptr);
    EXPECT_NE(SummaryFor(BonusStageA()), nullptr);
    EXPECT_NE(SummaryFor(BonusStageB()), SummaryFor(BonusStageA()));
}

// The validator catches the faults it is there for.
TEST(CheckRecord, ReportsEachKindOfFault) {
    const StageRecord& good = StageByNumber(1);
    ASSERT_TRUE(CheckRecord(good).empty());
    struct Case {
        const char* fault;
        void (*spoil)(StageRecord&);
        const char* expected;
    };
    const Case cases[] = {
        {"start off the play area", [](StageRecord& r) { r.start.x = 400; }, "she starts at 400,176, outside"},
        {"start in a wall",
         [](StageRecord& r) {
             r.start = {144, 180};
         },
         "she starts inside block 55"},
        {"nothing to land on",
         [](StageRecord& r) {
             for (int i = 2; i <= 110; ++i) r.blocks[static_cast<size_t>(i)] = {500, 500};
         },
         "no block lies under her start"},
        {"goal out of reach",
         [](StageRecord& r) {
             r.goal = {900, 268};
         },
         "the goal at 900,268 never comes into view"},
        {"two blocks in a square", [](StageRecord& r) { r.blocks[3] = r.blocks[2]; }, "blocks 2 and 3 are both at"},
        {"no tile row", [](StageRecord& r) { r.rules.tileRow = kCrateTile; }, "tile row 160 is no row of block tiles"},
        {"pedestal off", [](StageRecord& r) { r.blocks[108].y -= 32; }, "block 108 is at 336,268"},
        {"extra spike",
         [](StageRecord& r) {
             r.spikes[9] = {100, 100};
         },
         "placed spikes is 6"},
        {"odd parking",
         [](StageRecord& r) {
             r.spikes[9] = {1400, 1400};
         },
         "spike 9 is parked at 1400"},
        {"lift parked wrongly",
         [](StageRecord& r) {
             r.blocks[115] = {500, 500};
         },
         "lifts park at 1500"},
        {"role parked",
         [](StageRecord& r) {
             r.blocks[53] = {500, 500};
         },
         "block 53 (ten-lives secret) is parked"},
        {"lift in use",
         [](StageRecord& r) {
             r.blocks[119] = {100, 100};
         },
         "lifts in use is 119"},
        {"warp pair",
         [](StageRecord& r) {
             r.warpB = {Pos{1, 2}, Pos{3, 4}};
         },
         "warp pairs in use is B"},
        {"parking in view",
         [](StageRecord& r) {
             r.blocks[1] = {900, 600};  // reach 628 right, 291 down: 500,500 comes into view
         },
         "parking value 500"},
    };
    for (const Case& c : cases) {
        StageRecord r = good;
        c.spoil(r);
        std::string all;
        for (const std::string& d : CheckRecord(r)) all += d + "\n";
        EXPECT_NE(all.find(c.expected), std::string::npos) << c.fault << " gave:\n" << all;
    }
}

TEST(CheckRecord, CrateMustRestOnItsSupport) {
    StageRecord r = ParkedRecord("probe", 4, 500);
    r.crate = {112, -148};
    r.params = {{Param::CrateSupport, 36}};
    r.blocks[36] = {112, -100};
    std::string all;
    for (const std::string& d : CheckRecord(r)) all += d + "\n";
    EXPECT_NE(all.find("the crate's support, block 36, is at 112,-100"), std::string::npos) << all;
    r.blocks[36] = {112, -116};
    all.clear();
    for (const std::string& d : CheckRecord(r)) all += d + "\n";
    EXPECT_EQ(all.find("the crate's support"), std::string::npos) << all;
}

}  // namespace
}  // namespace pelo
