#pragma once
// A stage is pure data: one StageRecord per screen, applied by SetUpStage.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/game_state.h"
#include "core/stage_set.h"

namespace pelo {

struct Pos {
    int16_t x = 0;
    int16_t y = 0;
    friend bool operator==(Pos, Pos) = default;
};

// One colour component of a gradient band k: a + (num / den) * k, rounded half
// to even, capped to 0..255.
struct Formula {
    int a = 0;
    int num = 0;
    int den = 1;
    int At(int k) const;
};
constexpr Formula Const(int a) { return {a, 0, 1}; }
constexpr Formula Ramp(int a, int num, int den = 1) { return {a, num, den}; }

enum class Orientation { RowsFromTop, RowsFromBottom, ColumnsFromLeft };

struct BackgroundGradient {
    Orientation orientation = Orientation::RowsFromTop;
    Formula red, green, blue;
};

// Stage parameters: variables the record writes after everything else.
enum class Param {
    ScrollDownOk,
    CrateSupport,
    Stage12SpikeStep,
    ScriptClock,
    Stage16SpikeStepAll,
    WarpATarget,
    FloorIndex,
    Stage21Trigger,
    Stage21Spike5Step,
    Stage21Spike6Step,
    Stage21Spike7Step,
    Stage21Spike8StepX,
    Stage21Spike8StepY,
    Stage21Spike9StepX,
    Stage21Spike9StepY,
    Stage21Spike10StepX,
    Stage21Spike10StepY,
    Stage22Trigger,
    Stage22SpikeStep,
    Stage80Trigger,
    Stage81SpikeStep,
    BonusDraw  // only the stage-1 record writes it
};
struct ParamValue {
    Param param;
    int16_t value;
};

constexpr int kNoNumber = -1;        // bonus records keep StageNo
constexpr int16_t kWarpPark = 1600;  // every record parks unused warp members here
constexpr int kNoFacing = 1;         // the title keeps Facing

struct StageRecord {
    std::string name;  // for tools and messages
    int number = kNoNumber;
    BackgroundGradient background;
    Pos start;
    int facing = 0;  // 0 right, -1 left, kNoFacing
    std::array<Pos, kBlocks> blocks{};
    std::array<Pos, kSpikes> spikes{};
    std::array<Pos, kSprings> springs{};
    std::array<Pos, kIvy> ivy{};
    std::array<Pos, kDonuts> donuts{};
    std::array<Pos, kWarpMembers> warpA{}, warpB{}, warpC{};
    Pos goal, drink, crate;
    std::vector<ParamValue> params;
    bool summonEnabled = true;
    // What the stage changes of the common rules, its scripts among them;
    // looked up by the number the record gives StageNo. A record made from
    // data keeps the defaults: the first tile row and no special rule.
    StageRules rules{.tileRow = 0};
};

// Writes run notation such as "2-9: X 80 to 304 step 32, Y 300" as data:
// slots first..last from (x, y) in steps of (dx, dy).
template <size_t N>
void Run(std::array<Pos, N>& table, int first, int last, int x, int y, int dx, int dy) {
    for (int i = first; i <= last; ++i, x += dx, y += dy)
        table.at(static_cast<size_t>(i)) = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
}
template <size_t N>
void At(std::array<Pos, N>& table, int slot, int x, int y) {
    table.at(static_cast<size_t>(slot)) = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
}
template <size_t N>
void Park(std::array<Pos, N>& table, int16_t value) {
    table.fill({value, value});
}

// A record with every slot parked: objects at `park`, lifts at `liftPark`,
// warps at kWarpPark.
StageRecord ParkedRecord(std::string name, int number, int16_t park, int16_t liftPark = 1500);

}  // namespace pelo
