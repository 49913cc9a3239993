#pragma once
// The catalogue's summary of every record as data: what each stage must hold
// (start, goal, markers, counts, lifts, warps, drink, crate, parking values,
// background, parameters, slots with a role). A record takes its start, goal,
// markers, drink, crate, background and parameters from its row; CheckRecord
// checks what the stage's own file adds (its counts, lifts, warps, parking,
// pedestal and roles) and what follows from the layout (where she starts and
// lands, a goal in view, the picture), for the validator test and the stage
// map tool.
#include <optional>
#include <string>
#include <vector>

#include "stages/stage_record.h"

namespace pelo {

// Which table a role or a count talks about.
enum class Table { Blocks, Spikes, Springs, Ivy, Donuts, WarpA, WarpB, WarpC };

// Slots a gimmick or a secret input addresses: each must be placed (not parked).
struct SlotRole {
    Table table;
    int first;
    int last;
    const char* what;
};

struct Reach {
    int left = 0, right = 0, up = 0, down = 0;
};

struct StageSummary {
    std::string name{};      // "stage 5", "title", "bonus A"
    int number = kNoNumber;  // value given to StageNo; kNoNumber for the bonus stages
    Pos start{};
    int facing = 0;             // 0, -1, or kNoFacing (title)
    std::optional<Pos> goal{};  // none: parked
    std::optional<Pos> marker0{}, marker1{};
    std::optional<Reach> reach{};  // none: the record never scrolls (title, ending)
    int blocks = 0;                // placed slots 0-110, markers and pedestal included
    std::vector<int> lifts{};      // lift slots in use, ascending
    int spikes = 0, springs = 0, ivy = 0, donuts = 0;
    std::string warps{};                  // pairs with both members placed, e.g. "AB"
    std::optional<Pos> drink{}, crate{};  // none: parked
    std::vector<int> parking{};           // parking values the record uses, most used first
    int liftPark = 1500;                  // where unused lifts wait
    bool liftParkMayShow = false;         // the row's own figures bring liftPark into view
    BackgroundGradient background{};
    std::vector<ParamValue> params{};
    std::vector<SlotRole> roles{};
    bool summonEnabled = true;
    bool playable = true;  // has a reachable goal on a pedestal (not title, ending)
};

// The usual parking: a small world keeps its unused objects at 500, a large
// one at 1600; unused lifts wait at 1500.
inline const std::vector<int> kSmallWorldParking = {500, 1500, 1600};
inline const std::vector<int> kLargeWorldParking = {1600, 1500};
inline const std::vector<int> kLargeWorldParkingWith5000 = {1600, 1500, 5000};

// The background several of the later stages share.
constexpr BackgroundGradient kPurpleDusk{Orientation::RowsFromBottom, Ramp(50, 1), Ramp(0, 1), Ramp(200, -1)};

// Parking values any record may use.
bool IsParkingValue(int v);
// A slot is parked when both of its coordinates hold the same parking value.
bool IsParked(Pos p);

// Scroll offsets the markers allow, derived from the record's own markers.
Reach ReachOf(Pos marker0, Pos marker1);

// Every fault of the record against its row, one line each; empty when there
// is none: counts, lifts and warps placed, the parking rule (no parked slot
// comes into view for any scroll offset the markers allow), the pedestal, the
// slot roles and the crate's support, a start in the play area and in no
// block with a floor under it, a goal the view can reach, a tile row of the
// sheet and no two blocks in one square.
std::vector<std::string> CheckRecord(const StageRecord& record, const StageSummary& row);

}  // namespace pelo
