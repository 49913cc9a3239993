#include "stages/summary.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "core/tuning.h"
#include "play/draw.h"
#include "play/scroll.h"
#include "stages/catalogue.h"

namespace pelo {
namespace {

constexpr int kParkingValues[] = {500, 1400, 1500, 1600, 4000, 5000, 14000};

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
    // Drawn only while X <= kFarRight; seen only while the picture overlaps the play area.
    const int loX = x + minDX, hiX = x + maxDX;
    const int loY = y + minDY, hiY = y + maxDY;
    const int half = kSpan / 2;
    const bool xOk = loX <= std::min(kFarRight, kPlayArea - 1 + half) && hiX > -half;
    const bool yOk = loY < kPlayArea + half && hiY > -half;
    return xOk && yOk;
}

}  // namespace

const std::vector<StageSummary>& StageSummaries() {
    static const std::vector<StageSummary> all = [] {
        std::vector<StageSummary> rows;
        for (const StageEntry& e : Catalogue()) rows.push_back(e.row);
        return rows;
    }();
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
    return {std::max(0, kLeftLimit - m0.x), std::max(0, m1.x - kRightLimit), std::max(0, kUpLimit - m0.y),
            std::max(0, m1.y - kDownLimit)};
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
                if (IsParked(w) && w.x != kWarpPark)
                    out.push_back(std::string("warp ") + static_cast<char>('A' + p) + " member " + std::to_string(m) +
                                  " is parked at " + std::to_string(w.x) + ", warps park at " +
                                  std::to_string(kWarpPark));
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
                CanShow(value, value, -(reach.right + kMostShiftX), reach.left + kMostShiftX,
                        -(reach.down + kMostShiftY), reach.up + kMostShiftY))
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
        const Pos pedestal = r.blocks[kPedestalSlot];
        const Pos want{r.goal.x, static_cast<int16_t>(r.goal.y + kSpan)};
        if (!(pedestal == want))
            out.push_back("block " + std::to_string(kPedestalSlot) + " is at " + Str(pedestal) +
                          ", the pedestal belongs at " + Str(want));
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
        const Pos want{r.crate.x, static_cast<int16_t>(r.crate.y + kSpan)};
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
