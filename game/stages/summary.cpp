#include "stages/summary.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "stages/catalogue.h"

namespace pelo {
namespace {

constexpr int kParkingValues[] = {500, 1400, 1500, 1600, 4000, 5000, 14000};

// Margins of the scroll steps: the view stops within one step of its limit
// (6 pixels sideways, up to 16 vertically for a spring jump).
constexpr int kStepX = 6;
constexpr int kStepY = 16;

// Drawing skips any object right of this, and the play area is 317 square.
constexpr int kFarRight = 349;
constexpr int kView = 317;

using G = BackgroundGradient;
constexpr Orientation kTop = Orientation::RowsFromTop;
constexpr Orientation kBottom = Orientation::RowsFromBottom;
constexpr Orientation kColumns = Orientation::ColumnsFromLeft;

const std::vector<int> kSmall = {500, 1500, 1600};
const std::vector<int> kLarge = {1600, 1500};
const std::vector<int> kLargeWith5000 = {1600, 1500, 5000};

struct Row {
    int number;
    Pos start;
    int facing;
    Pos goal;
    Pos marker0, marker1;
    Reach reach;
    int blocks;
    std::vector<int> lifts;
    int spikes, springs, ivy, donuts;
    std::string warps;
    std::optional<Pos> drink, crate;
    std::vector<int> parking;
    G background;
};

StageSummary FromRow(const Row& r) {
    StageSummary s;
    s.name = "stage " + std::to_string(r.number);
    s.number = r.number;
    s.start = r.start;
    s.facing = r.facing;
    s.goal = r.goal;
    s.marker0 = r.marker0;
    s.marker1 = r.marker1;
    s.reach = r.reach;
    s.blocks = r.blocks;
    s.lifts = r.lifts;
    s.spikes = r.spikes;
    s.springs = r.springs;
    s.ivy = r.ivy;
    s.donuts = r.donuts;
    s.warps = r.warps;
    s.drink = r.drink;
    s.crate = r.crate;
    s.parking = r.parking;
    s.background = r.background;
    return s;
}

std::vector<StageSummary> BuildSummaries() {
    const std::nullopt_t no = std::nullopt;
    const G purple{kBottom, Ramp(50, 1), Ramp(0, 1), Ramp(200, -1)};  // 7, 16-19
    // Stage, start, facing, goal, marker 0, marker 1, reach L/R/U/D, blocks, lifts,
    // spikes, springs, ivy, donuts, warps, drink, crate, parking, background.
    // clang-format off
    const std::vector<Row> rows = {
        {1, {80, 176}, 0, {336, 268}, {16, -52}, {464, 300}, {0, 192, 64, 0}, 66, {}, 5, 0, 0, 3, "", no, no, kSmall,
         {kTop, Ramp(0, 1), Ramp(0, 1), Const(230)}},
        {2, {80, 16}, 0, {48, 460}, {16, -20}, {272, 492}, {0, 0, 32, 183}, 71, {}, 9, 0, 10, 2, "", no, no, kSmall,
         {kBottom, Ramp(0, 1), Const(0), Ramp(0, 1)}},
        {3, {80, 100}, 0, {304, -436}, {-48, -468}, {304, 300}, {63, 32, 480, 0}, 82, {}, 6, 8, 0, 3, "", no, no,
         kSmall, {kBottom, Ramp(0, 1), Const(0), Const(0)}},
        {4, {48, 140}, 0, {48, -276}, {16, -404}, {368, 300}, {0, 96, 416, 0}, 94, {}, 19, 6, 0, 3, "", no,
         Pos{112, -148}, kSmall, {kBottom, Const(0), Ramp(220, -1), Ramp(210, -1)}},
        {5, {16, 108}, 0, {-16, -20}, {-48, -276}, {560, 332}, {63, 288, 288, 23}, 98, {118, 119, 120}, 20, 0, 4, 3,
         "", no, no, kSmall, {kBottom, Ramp(250, -1), Ramp(220, -1), Const(0)}},
        {6, {240, 100}, -1, {48, 460}, {-496, -244}, {368, 656}, {511, 96, 256, 347}, 87, {}, 21, 0, 0, 8, "",
         Pos{-304, -20}, no, kSmall, {kTop, Const(0), Ramp(220, -1), Const(0)}},
        {7, {80, 12}, 0, {304, 908}, {-48, -20}, {336, 972}, {63, 64, 32, 663}, 68, {}, 38, 0, 0, 5, "", no, no,
         kSmall, purple},
        {8, {80, 68}, 0, {112, 586}, {16, -148}, {656, 692}, {0, 384, 160, 383}, 73, {115, 117, 118, 120}, 34, 0, 0,
         5, "", no, no, {1400, 1500, 1600}, {kTop, Ramp(200, -1), Ramp(50, 1), Const(150)}},
        {9, {80, 150}, 0, {176, 268}, {16, -372}, {400, 492}, {0, 128, 384, 183}, 92, {119}, 27, 5, 0, 16, "", no, no,
         kSmall, {kColumns, Const(150), Const(90), Ramp(130, 1)}},
        {10, {240, 100}, -1, {80, -244}, {-496, -308}, {272, 492}, {511, 0, 320, 183}, 70, {119, 120}, 23, 2, 4, 0,
         "", no, no, kSmall, {kColumns, Ramp(50, 1), Const(50), Const(10)}},
        {11, {176, 50}, 0, {464, 492}, {-16, -500}, {496, 524}, {31, 224, 512, 215}, 101, {117}, 34, 2, 0, 17, "",
         Pos{304, 140}, Pos{272, 268}, kLarge, {kBottom, Const(10), Ramp(50, 1), Ramp(0, 1)}},
        {12, {176, 190}, 0, {48, 140}, {16, -1500}, {2720, 300}, {0, 2448, 1512, 0}, 77, {}, 35, 3, 0, 0, "ABC", no,
         no, kLarge, {kBottom, Const(60), Ramp(200, -2, 3), Ramp(200, -4, 5)}},
        {13, {80, 100}, 0, {48, 460}, {16, 48}, {1072, 1000}, {0, 800, 0, 691}, 40, {119}, 37, 0, 0, 2, "", no, no,
         kLarge, {kBottom, Ramp(220, -4, 5), Const(50), Ramp(200, -4, 5)}},
        {14, {240, 172}, -1, {304, 140}, {16, -244}, {304, 492}, {0, 32, 256, 183}, 85, {}, 18, 2, 8, 2, "AB", no,
         no, kLargeWith5000, {kTop, Ramp(0, 2, 3), Ramp(0, 1, 2), Ramp(120, -1, 4)}},
        {15, {80, 170}, 0, {48, -212}, {16, -1200}, {272, 492}, {0, 0, 1212, 183}, 75, {}, 26, 11, 0, 3, "", no, no,
         kLarge, {kBottom, Ramp(220, -1), Ramp(220, -1), Const(20)}},
        {16, {80, 180}, 0, {1200, 268}, {16, -200}, {1700, 1500}, {0, 1428, 212, 1191}, 89, {}, 28, 0, 0, 0, "", no,
         no, kLarge, purple},
        {17, {204, 220}, 0, {236, 172}, {16, -1820}, {272, 492}, {0, 0, 1832, 183}, 109, {}, 29, 0, 0, 4, "",
         Pos{1660, 1500}, no, kLarge, purple},
        {18, {144, 230}, 0, {432, 268}, {16, -2110}, {2720, 360}, {0, 2448, 2122, 51}, 103, {}, 40, 8, 0, 9, "A", no,
         no, kLargeWith5000, purple},
        {19, {48, 100}, 0, {48, 460}, {16, -200}, {1072, 1092}, {0, 800, 212, 783}, 83, {120}, 24, 0, 0, 3, "AB", no,
         no, kLarge, purple},
        {20, {240, 100}, -1, {-960, 236}, {-1366, -20}, {1272, 350}, {1381, 1000, 32, 41}, 5, {}, 30, 0, 0, 5, "",
         no, no, kLarge, {kColumns, Ramp(0, 1), Ramp(0, 2, 3), Ramp(0, 1)}},
        {21, {48, 100}, 0, {48, -20}, {16, -520}, {1272, 492}, {0, 1000, 532, 183}, 82, {}, 11, 0, 0, 3, "A",
         Pos{4960, 1400}, no, kLarge, {kBottom, Const(70), Const(20), Ramp(20, 1)}},
        {22, {80, 100}, 0, {2788, -520}, {16, -2020}, {2788, 300}, {0, 2516, 2032, 0}, 90, {117, 120}, 5, 2, 6, 2,
         "AB", Pos{1360, 108}, no, kLarge, {kBottom, Ramp(50, 1), Const(0), Const(0)}},
        {80, {48, 100}, 0, {1400, -126}, {16, -1020}, {2072, 336}, {0, 1800, 1032, 27}, 30, {117}, 2, 6, 0, 0, "A",
         no, no, kLarge, {kBottom, Const(50), Ramp(0, 1), Ramp(0, 1)}},
        {81, {268, 100}, -1, {80, 12}, {-1016, -220}, {272, 492}, {1031, 0, 232, 183}, 82, {}, 7, 0, 0, 0, "AB", no,
         Pos{112, 140}, kLarge, {kBottom, Const(10), Ramp(120, -1, 3), Const(20)}},
    };
    // clang-format on

    std::vector<StageSummary> all;

    StageSummary title;
    title.name = "title";
    title.number = kTitleStage;
    title.start = {100, 204};
    title.facing = kNoFacing;
    title.blocks = 12;
    title.donuts = 11;
    title.parking = kSmall;
    title.background = {kTop, Ramp(0, 1), Const(50), Ramp(0, 1)};
    title.playable = false;
    all.push_back(title);

    for (const Row& r : rows) all.push_back(FromRow(r));

    using enum Table;
    auto role = [&](int number, SlotRole slot) {
        for (StageSummary& s : all)
            if (s.number == number) s.roles.push_back(slot);
    };
    role(1, {Blocks, 1, 1, "stage-select secret"});
    role(1, {Blocks, 53, 53, "ten-lives secret"});
    role(4, {Blocks, 36, 36, "the crate's support"});
    role(12, {Spikes, 33, 34, "bobbing spike and its anchor"});
    role(13, {Blocks, 15, 18, "sinking blocks"});
    role(13, {Blocks, 31, 31, "sliding block"});
    role(14, {Blocks, 14, 14, "sinking block"});
    role(16, {Spikes, 0, 18, "spike curtain"});
    role(16, {Blocks, 14, 14, "curtain top"});
    role(16, {Blocks, 24, 24, "curtain bottom"});
    role(16, {Spikes, 24, 24, "centre of the circling spike"});
    role(17, {Blocks, 3, 3, "limit of the hanging spikes"});
    role(17, {Blocks, 71, 72, "rising platform"});
    role(17, {Spikes, 3, 8, "spikes under the platform"});
    role(18, {WarpA, 0, 1, "warp that removes the spike wall"});
    role(18, {Spikes, 0, 4, "spike wall"});
    role(19, {WarpA, 0, 0, "warp with circling spikes"});
    role(19, {WarpB, 0, 0, "bobbing warp"});
    role(20, {Blocks, 3, 3, "raft"});
    role(21, {Blocks, 3, 3, "left limit of the flying spikes"});
    role(21, {Blocks, 15, 27, "sinking ceiling and its trigger"});
    role(21, {Blocks, 62, 62, "floor of the flying spikes"});
    role(21, {Spikes, 5, 10, "flying spikes"});
    role(22, {Blocks, 2, 4, "trap floor and circle centres"});
    role(22, {Blocks, 10, 10, "hub of the spike bar"});
    role(22, {Blocks, 26, 35, "closing ceiling"});
    role(22, {Blocks, 78, 78, "left limit of the sweeping spike"});
    role(22, {Blocks, 84, 84, "right limit of the sweeping spike"});
    role(22, {Spikes, 17, 17, "sweeping spike"});
    role(80, {Blocks, 2, 13, "collapsing bridge"});
    role(80, {Springs, 1, 1, "spring riding lift 117"});
    role(80, {Springs, 3, 3, "centre of a circling spike"});
    role(80, {Springs, 5, 5, "centre of a circling spike"});
    role(81, {Spikes, 15, 15, "speeding spike"});
    role(81, {Blocks, 5, 5, "right limit of the speeding spike"});
    role(81, {Blocks, 42, 42, "where the spike speeds up"});
    role(81, {Blocks, 56, 56, "left limit of the speeding spike"});
    role(81, {Blocks, 29, 29, "the crate's support"});

    auto params = [&](int number, std::vector<ParamValue> values) {
        for (StageSummary& s : all)
            if (s.number == number) s.params = std::move(values);
    };
    using enum Param;
    // Stage 16's markers let the view reach 1428 right and 1191 down at once,
    // which brings the lift parking (1500, 1500) to the view's lower left; the
    // row fixes both figures, so that value is let through and the stage keeps
    // its lifts out of the heroine's way.
    for (StageSummary& s : all)
        if (s.number == 16) s.liftParkMayShow = true;

    params(1, {{BonusDraw, 1}});
    params(2, {{ScrollDownOk, 0}});
    params(4, {{CrateSupport, 36}});
    params(12, {{Stage12SpikeStep, -3}});
    params(16, {{ScriptClock, 1}, {Stage16SpikeStepAll, -4}});
    params(18, {{WarpATarget, 0}});
    params(19, {{ScriptClock, 1}});
    params(20, {{FloorIndex, 1}});
    params(21, {{Stage21Trigger, 0},
                {Stage21Spike5Step, -4},
                {Stage21Spike6Step, 4},
                {Stage21Spike7Step, 8},
                {Stage21Spike8StepX, 12},
                {Stage21Spike8StepY, 22},
                {Stage21Spike9StepX, 8},
                {Stage21Spike9StepY, 20},
                {Stage21Spike10StepX, 10},
                {Stage21Spike10StepY, 18}});
    params(22, {{Stage22Trigger, 0}, {Stage22SpikeStep, 11}, {ScriptClock, 1}});
    params(80, {{ScriptClock, 0}, {Stage80Trigger, 0}});
    params(81, {{CrateSupport, 29}, {Stage81SpikeStep, 15}});

    StageSummary ending;
    ending.name = "ending";
    ending.number = kEndingStage;
    ending.start = {812, 236};
    ending.facing = 0;
    ending.goal = Pos{48, 460};
    ending.marker0 = Pos{-500, -200};
    ending.marker1 = Pos{2712, 4921};
    ending.blocks = 10;
    ending.parking = kLarge;
    ending.background = {kBottom, Const(255), Const(255), Const(255)};
    ending.summonEnabled = false;
    ending.playable = false;
    all.push_back(ending);

    for (const char* name : {"bonus A", "bonus B"}) {
        StageSummary bonus;
        bonus.name = name;
        bonus.number = kNoNumber;
        bonus.start = {208, 100};
        bonus.facing = 0;
        bonus.goal = Pos{304, 1068};
        bonus.marker0 = Pos{16, -20};
        bonus.marker1 = Pos{600, 2000};
        bonus.reach = Reach{0, 328, 32, 1691};
        bonus.blocks = 110;
        bonus.donuts = 28;
        bonus.parking = {4000, 14000, 1600};
        bonus.liftPark = 14000;
        bonus.background = {kBottom, Ramp(255, -1), Ramp(255, -1), Ramp(255, -1)};
        all.push_back(bonus);
    }
    return all;
}

std::string Str(Pos p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
std::string Str(const std::optional<Pos>& p) { return p ? Str(*p) : "parked"; }

template <size_t N>
int CountPlaced(const std::array<Pos, N>& table, int first, int last) {
    int n = 0;
    for (int i = first; i <= last; ++i)
        if (!IsParked(table[static_cast<size_t>(i)])) ++n;
    return n;
}

const char* TableName(Table t) {
    switch (t) {
        case Table::Blocks: return "block";
        case Table::Spikes: return "spike";
        case Table::Springs: return "spring";
        case Table::Ivy: return "ivy";
        case Table::Donuts: return "donut";
        case Table::WarpA: return "warp A";
        case Table::WarpB: return "warp B";
        case Table::WarpC: return "warp C";
    }
    return "?";
}

const char* ParamName(Param p) {
    switch (p) {
        case Param::ScrollDownOk: return "ScrollDownOk";
        case Param::CrateSupport: return "CrateSupport";
        case Param::Stage12SpikeStep: return "Stage12SpikeStep";
        case Param::ScriptClock: return "ScriptClock";
        case Param::Stage16SpikeStepAll: return "Stage16SpikeStep[0..18]";
        case Param::WarpATarget: return "WarpATarget";
        case Param::FloorIndex: return "FloorIndex";
        case Param::Stage21Trigger: return "Stage21Trigger";
        case Param::Stage21Spike5Step: return "Stage21Spike5Step";
        case Param::Stage21Spike6Step: return "Stage21Spike6Step";
        case Param::Stage21Spike7Step: return "Stage21Spike7Step";
        case Param::Stage21Spike8StepX: return "Stage21Spike8StepX";
        case Param::Stage21Spike8StepY: return "Stage21Spike8StepY";
        case Param::Stage21Spike9StepX: return "Stage21Spike9StepX";
        case Param::Stage21Spike9StepY: return "Stage21Spike9StepY";
        case Param::Stage21Spike10StepX: return "Stage21Spike10StepX";
        case Param::Stage21Spike10StepY: return "Stage21Spike10StepY";
        case Param::Stage22Trigger: return "Stage22Trigger";
        case Param::Stage22SpikeStep: return "Stage22SpikeStep";
        case Param::Stage80Trigger: return "Stage80Trigger";
        case Param::Stage81SpikeStep: return "Stage81SpikeStep";
        case Param::BonusDraw: return "BonusDraw";
    }
    return "?";
}

std::string ParamsText(std::vector<ParamValue> ps) {
    std::sort(ps.begin(), ps.end(), [](const ParamValue& a, const ParamValue& b) {
        return a.param != b.param ? a.param < b.param : a.value < b.value;
    });
    std::string text;
    for (const ParamValue& p : ps)
        text += std::string(text.empty() ? "" : "; ") + ParamName(p.param) + " " + std::to_string(p.value);
    return text.empty() ? "none" : text;
}

const char* OrientationName(Orientation o) {
    switch (o) {
        case Orientation::RowsFromTop: return "rows from the top";
        case Orientation::RowsFromBottom: return "rows from the bottom";
        case Orientation::ColumnsFromLeft: return "columns from the left";
    }
    return "?";
}

// True when the rectangle of a 32 x 32 picture centred on (x, y), shifted by any
// offset of the ranges, can overlap the play area and be drawn.
bool CanShow(int x, int y, int minDX, int maxDX, int minDY, int maxDY) {
    // Drawn only while X <= 349; seen only while the picture overlaps 0..316.
    const int loX = x + minDX, hiX = x + maxDX;
    const int loY = y + minDY, hiY = y + maxDY;
    const bool xOk = loX <= std::min(kFarRight, kView - 1 + 16) && hiX > -16;
    const bool yOk = loY < kView + 16 && hiY > -16;
    return xOk && yOk;
}

}  // namespace

const std::vector<StageSummary>& StageSummaries() {
    static const std::vector<StageSummary> all = BuildSummaries();
    return all;
}

const StageSummary* SummaryFor(int number) {
    if (number == kNoNumber) return nullptr;
    for (const StageSummary& s : StageSummaries())
        if (s.number == number) return &s;
    return nullptr;
}

const StageSummary* SummaryFor(const StageRecord& record) {
    if (record.number != kNoNumber) return SummaryFor(record.number);
    for (const StageSummary& s : StageSummaries())
        if (s.number == kNoNumber && s.name == record.name) return &s;
    return nullptr;
}

bool IsParkingValue(int v) {
    return std::find(std::begin(kParkingValues), std::end(kParkingValues), v) != std::end(kParkingValues);
}

bool IsParked(Pos p) { return p.x == p.y && IsParkingValue(p.x); }

Reach ReachOf(Pos m0, Pos m1) {
    // Left while marker 0's X < 15, right while marker 1's X > 272, up while
    // marker 0's Y < 12, down while marker 1's Y > 309.
    return {std::max(0, 15 - m0.x), std::max(0, m1.x - 272), std::max(0, 12 - m0.y), std::max(0, m1.y - 309)};
}

std::vector<std::string> CheckRecord(const StageRecord& r, const StageSummary& row) {
    std::vector<std::string> out;
    auto differ = [&](const std::string& what, const std::string& is, const std::string& want) {
        if (is != want) out.push_back(what + " is " + is + ", the summary says " + want);
    };

    differ("number", std::to_string(r.number), std::to_string(row.number));
    differ("start", Str(r.start), Str(row.start));
    differ("facing", std::to_string(r.facing), std::to_string(row.facing));
    differ("goal", IsParked(r.goal) ? "parked" : Str(r.goal), Str(row.goal));
    const Pos m0 = r.blocks[0], m1 = r.blocks[1];
    differ("marker 0 (block 0)", IsParked(m0) ? "parked" : Str(m0), Str(row.marker0));
    differ("marker 1 (block 1)", IsParked(m1) ? "parked" : Str(m1), Str(row.marker1));
    differ("drink", IsParked(r.drink) ? "parked" : Str(r.drink), Str(row.drink));
    differ("crate", IsParked(r.crate) ? "parked" : Str(r.crate), Str(row.crate));

    // Counts of placed slots.
    differ("placed blocks 0-110", std::to_string(CountPlaced(r.blocks, 0, 110)), std::to_string(row.blocks));
    differ("placed spikes", std::to_string(CountPlaced(r.spikes, 0, kSpikes - 1)), std::to_string(row.spikes));
    differ("placed springs", std::to_string(CountPlaced(r.springs, 0, kSprings - 1)), std::to_string(row.springs));
    differ("placed ivy", std::to_string(CountPlaced(r.ivy, 0, kIvy - 1)), std::to_string(row.ivy));
    differ("placed donuts", std::to_string(CountPlaced(r.donuts, 0, kDonuts - 1)), std::to_string(row.donuts));
    {
        std::string lifts, want;
        for (int i = 111; i <= 120; ++i)
            if (!IsParked(r.blocks[static_cast<size_t>(i)])) lifts += (lifts.empty() ? "" : ", ") + std::to_string(i);
        for (int i : row.lifts) want += (want.empty() ? "" : ", ") + std::to_string(i);
        differ("lifts in use", lifts.empty() ? "none" : lifts, want.empty() ? "none" : want);
    }
    {
        std::string warps;
        const std::array<Pos, kWarpMembers>* pairs[] = {&r.warpA, &r.warpB, &r.warpC};
        for (int p = 0; p < 3; ++p)
            if (!IsParked((*pairs[p])[0]) && !IsParked((*pairs[p])[1])) warps += static_cast<char>('A' + p);
        differ("warp pairs in use", warps.empty() ? "none" : warps, row.warps.empty() ? "none" : row.warps);
        for (int p = 0; p < 3; ++p)
            for (int m = 0; m < kWarpMembers; ++m) {
                const Pos w = (*pairs[p])[static_cast<size_t>(m)];
                if (IsParked(w) && w.x != 1600)
                    out.push_back(std::string("warp ") + static_cast<char>('A' + p) + " member " + std::to_string(m) +
                                  " is parked at " + std::to_string(w.x) + ", warps park at 1600");
            }
    }

    // Parking: each parked slot at one of the row's values; lifts at liftPark.
    std::map<int, int> used;
    auto parked = [&](const std::string& what, Pos p, bool lift) {
        if (!IsParked(p)) return;
        used[p.x]++;
        if (lift) {
            if (p.x != row.liftPark)
                out.push_back(what + " is parked at " + std::to_string(p.x) + ", lifts park at " +
                              std::to_string(row.liftPark));
        } else if (std::find(row.parking.begin(), row.parking.end(), p.x) == row.parking.end()) {
            out.push_back(what + " is parked at " + std::to_string(p.x) + ", not one of the record's values");
        }
    };
    for (int i = 0; i < kBlocks; ++i) parked("block " + std::to_string(i), r.blocks[static_cast<size_t>(i)], i >= 111);
    for (int i = 0; i < kSpikes; ++i) parked("spike " + std::to_string(i), r.spikes[static_cast<size_t>(i)], false);
    for (int i = 0; i < kSprings; ++i) parked("spring " + std::to_string(i), r.springs[static_cast<size_t>(i)], false);
    for (int i = 0; i < kIvy; ++i) parked("ivy " + std::to_string(i), r.ivy[static_cast<size_t>(i)], false);
    for (int i = 0; i < kDonuts; ++i) parked("donut " + std::to_string(i), r.donuts[static_cast<size_t>(i)], false);
    parked("goal", r.goal, false);
    parked("drink", r.drink, false);
    parked("crate", r.crate, false);

    // Parked values stay out of view for every offset the markers allow. The
    // title and the ending never scroll.
    Reach reach{};
    if (row.reach) {
        reach = ReachOf(m0, m1);
        for (const auto& [value, count] : used)
            if (!(row.liftParkMayShow && value == row.liftPark) &&
                CanShow(value, value, -(reach.right + kStepX), reach.left + kStepX, -(reach.down + kStepY),
                        reach.up + kStepY))
                out.push_back("parking value " + std::to_string(value) + " (" + std::to_string(count) +
                              " slots) comes into view for the reach " + std::to_string(reach.left) + "/" +
                              std::to_string(reach.right) + "/" + std::to_string(reach.up) + "/" +
                              std::to_string(reach.down));
        const Reach& want = *row.reach;
        auto text = [](const Reach& x) {
            return std::to_string(x.left) + "/" + std::to_string(x.right) + "/" + std::to_string(x.up) + "/" +
                   std::to_string(x.down);
        };
        differ("reach L/R/U/D from the markers", text(reach), text(want));
    }

    // The goal's pedestal.
    if (row.playable) {
        const Pos pedestal = r.blocks[108];
        const Pos want{r.goal.x, static_cast<int16_t>(r.goal.y + 32)};
        if (!(pedestal == want))
            out.push_back("block 108 is at " + Str(pedestal) + ", the pedestal belongs at " + Str(want));
    }

    // Background and parameters.
    differ("background orientation", OrientationName(r.background.orientation),
           OrientationName(row.background.orientation));
    for (int k = 0; k <= 200; ++k) {
        const BackgroundGradient& a = r.background;
        const BackgroundGradient& b = row.background;
        if (a.red.At(k) != b.red.At(k) || a.green.At(k) != b.green.At(k) || a.blue.At(k) != b.blue.At(k)) {
            out.push_back("background band " + std::to_string(k) + " is " + std::to_string(a.red.At(k)) + "," +
                          std::to_string(a.green.At(k)) + "," + std::to_string(a.blue.At(k)) + ", the summary says " +
                          std::to_string(b.red.At(k)) + "," + std::to_string(b.green.At(k)) + "," +
                          std::to_string(b.blue.At(k)));
            break;
        }
    }
    differ("parameters", ParamsText(r.params), ParamsText(row.params));
    differ("summon command enabled", r.summonEnabled ? "yes" : "no", row.summonEnabled ? "yes" : "no");

    // Slots with a role.
    for (const SlotRole& role : row.roles) {
        for (int i = role.first; i <= role.last; ++i) {
            Pos p{};
            const size_t k = static_cast<size_t>(i);
            switch (role.table) {
                case Table::Blocks: p = r.blocks.at(k); break;
                case Table::Spikes: p = r.spikes.at(k); break;
                case Table::Springs: p = r.springs.at(k); break;
                case Table::Ivy: p = r.ivy.at(k); break;
                case Table::Donuts: p = r.donuts.at(k); break;
                case Table::WarpA: p = r.warpA.at(k); break;
                case Table::WarpB: p = r.warpB.at(k); break;
                case Table::WarpC: p = r.warpC.at(k); break;
            }
            if (IsParked(p))
                out.push_back(std::string(TableName(role.table)) + " " + std::to_string(i) + " (" + role.what +
                              ") is parked");
        }
    }
    // A crate rests on the block its support parameter names.
    for (const ParamValue& p : r.params) {
        if (p.param != Param::CrateSupport) continue;
        if (p.value < 0 || p.value >= kBlocks) {
            out.push_back("CrateSupport " + std::to_string(p.value) + " is no block slot");
            continue;
        }
        const Pos support = r.blocks[static_cast<size_t>(p.value)];
        const Pos want{r.crate.x, static_cast<int16_t>(r.crate.y + 32)};
        if (!(support == want))
            out.push_back("the crate's support, block " + std::to_string(p.value) + ", is at " + Str(support) +
                          ", it belongs under the crate at " + Str(want));
    }
    return out;
}

std::vector<std::string> CheckRecord(const StageRecord& record) {
    const StageSummary* row = SummaryFor(record);
    if (!row) return {"no summary row for " + record.name};
    return CheckRecord(record, *row);
}

}  // namespace pelo
