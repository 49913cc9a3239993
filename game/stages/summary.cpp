/*
 * Compares a finished stage record with its catalogue row and returns the mismatches as lines of
 * text, changing nothing in either. IsParked decides whether a slot counts as used, and the
 * counts, lifts, warps, roles and the search for a floor rest on it. ReachOf turns the two marker
 * blocks into scroll distances; CanShow uses such distances to tell whether a parked object could
 * drift into view and whether the goal can be scrolled into it. Inside CheckRecord the parked
 * slots must be gone through before the view test, which reads the tally they leave.
 */
#include "stages/summary.h"

#include <algorithm>
#include <map>

#include "core/tuning.h"
#include "play/draw.h"
#include "play/scroll.h"

namespace pelo {
namespace {

// The parking values of a row, its liftPark and kWarpPark must be listed here, or their slots pass
// for placed ones. Without 1500, unused lifts at 1500,1500 would be reported as lifts in use.
constexpr int kParkingValues[] = {500, 1400, 1500, 1600, 4000, 5000, 14000};

std::string Str(Pos p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

// Both ends are included and the index is not checked, so last must stay below N.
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

// True when the rectangle of a 32 x 32 picture centred on (x, y), shifted by any
// offset of the ranges, can overlap the play area and be drawn.
bool CanShow(int x, int y, int minDX, int maxDX, int minDY, int maxDY) {
    // Drawn only while X <= kFarRight; seen only while the picture overlaps the play area.
    const int loX = x + minDX, hiX = x + maxDX;
    const int loY = y + minDY, hiY = y + maxDY;
    // Each axis asks whether two ranges overlap: the centres the offsets can reach and the centres
    // that show. Half a picture of margin lets in one that is partly visible: with a half of 16, a
    // centre at -15 still shows and one at -16 does not.
    const int half = kSpan / 2;
    const bool xOk = loX <= std::min(kFarRight, kPlayArea - 1 + half) && hiX > -half;
    const bool yOk = loY < kPlayArea + half && hiY > -half;
    return xOk && yOk;
}

}  // namespace

bool IsParkingValue(int v) {
    return std::find(std::begin(kParkingValues), std::end(kParkingValues), v) != std::end(kParkingValues);
}

// Both coordinates must agree: 500,140 is a placed object, 500,500 a parked one. So a real object
// cannot stand where X and Y are the same parking value.
bool IsParked(Pos p) { return p.x == p.y && IsParkingValue(p.x); }

// A marker inside its limit would give a negative distance; it becomes 0, no scrolling that way.
// With a kLeftLimit of 15, stage 81's marker0 at X -1016 gives the left reach of 1031 that its row
// states.
Reach ReachOf(Pos m0, Pos m1) {
    return {std::max(0, kLeftLimit - m0.x), std::max(0, m1.x - kRightLimit), std::max(0, kUpLimit - m0.y),
            std::max(0, m1.y - kDownLimit)};
}

// The checks run on after a mismatch, so one mistake can give several lines. If stage 81 left
// block 29 parked, the block count would be 81 instead of 82, the slot role would be reported as
// parked, and the crate's support would be in the wrong place.
std::vector<std::string> CheckRecord(const StageRecord& r, const StageSummary& row) {
    std::vector<std::string> out;
    auto differ = [&](const std::string& what, const std::string& is, const std::string& want) {
        if (is != want) out.push_back(what + " is " + is + ", the summary says " + want);
    };

    const Pos m0 = r.blocks[0], m1 = r.blocks[1];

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
        // The two lists are compared as text, so the order in row.lifts matters: 115, 112 would
        // differ from the 112, 115 built above.
        for (int i : row.lifts) want += (want.empty() ? "" : ", ") + std::to_string(i);
        differ("lifts in use", lifts.empty() ? "none" : lifts, want.empty() ? "none" : want);
    }
    {
        std::string warps;
        // A pair earns its letter only with both members placed. The letters come out in the order
        // A, B, C, and row.warps has to keep to it.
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
    // The slot is tallied before its value is judged, so a value the row does not allow still goes
    // through the view test below.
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
        // The left reach is the largest shift to the right and the right reach the largest to the
        // left, hence the crossed signs in the call. The most-shift constants widen the range on
        // both sides. Stage 81 has a right reach of 0, so an object parked at 1600 comes no nearer
        // in X than 1600 - kMostShiftX.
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
        // In stage 81 the goal at 80,12 wants its pedestal at 80,44, which is also the next square
        // after the upper corridor's last block at 48,44. Moving a goal means moving this slot
        // with it.
        const Pos pedestal = r.blocks[kPedestalSlot];
        const Pos want{r.goal.x, static_cast<int16_t>(r.goal.y + kSpan)};
        if (!(pedestal == want))
            out.push_back("block " + std::to_string(kPedestalSlot) + " is at " + Str(pedestal) +
                          ", the pedestal belongs at " + Str(want));
    }

    if (row.playable) {
        // Where she starts: in the play area, in no block (one she meets as
        // neither floor nor ceiling), over a floor she lands on rather than
        // falling out of the world.
        if (r.start.x < 0 || r.start.x >= kPlayArea || r.start.y < 0 || r.start.y >= kPlayArea)
            out.push_back("she starts at " + Str(r.start) + ", outside the play area");
        bool floor = false;
        for (int i = 0; i <= 110; ++i) {
            const Pos b = r.blocks[static_cast<size_t>(i)];
            if (IsParked(b) || Sq(b.x - r.start.x) >= kWithin19) continue;
            // Y grows downwards, so a positive d is a block below her. Between the two limits she
            // would be inside it, from kFloorNear on it is floor at whatever depth, and a block
            // further up is ignored. In stage 81 she starts at 268,100 and block 3 at 272,132
            // gives a d of 32. Lifts, from slot 111 on, are not counted as floor.
            const int d = b.y - r.start.y;
            if (d > kCeilingNear && d < kFloorNear)
                out.push_back("she starts inside block " + std::to_string(i) + " at " + Str(b));
            floor = floor || d >= kFloorNear;
        }
        if (!floor) out.push_back("no block lies under her start at " + Str(r.start) + ": she falls out of the world");
    }

    // A goal to reach comes into view for some scroll the markers allow.
    if (row.playable && row.reach) {
        // The range is not widened by the most-shift constants here, unlike for parked slots: the
        // goal must come into view by scrolling alone.
        if (!CanShow(r.goal.x, r.goal.y, -reach.right, reach.left, -reach.down, reach.up))
            out.push_back("the goal at " + Str(r.goal) + " never comes into view");
    }

    // The picture: a tile row of the sheet, and no two placed blocks drawn in
    // one square, where one would hide the other.
    const std::optional<int> tile = r.rules.tileRow;
    // Rows are pixel offsets into the sheet, so they go in steps of kSpan; the crate's own row is
    // excluded. A record without a tile row skips the check.
    if (tile && !(*tile >= 0 && *tile % kSpan == 0 && *tile <= kSecretTiles && *tile != kCrateTile))
        out.push_back("tile row " + std::to_string(*tile) + " is no row of block tiles");
    std::map<std::pair<int, int>, int> squares;
    for (int i = 0; i < kBlocks; ++i) {
        const Pos b = r.blocks[static_cast<size_t>(i)];
        if (IsParked(b)) continue;
        // The first block on a square keeps the entry, and later ones are reported against it:
        // slots 4, 9 and 12 on one square give the pairs 4 and 9, 4 and 12. Only identical
        // positions count, not partial overlaps.
        const auto [at, added] = squares.try_emplace({b.x, b.y}, i);
        if (!added)
            out.push_back("blocks " + std::to_string(at->second) + " and " + std::to_string(i) + " are both at " +
                          Str(b));
    }

    // Slots with a role.
    for (const SlotRole& role : row.roles) {
        for (int i = role.first; i <= role.last; ++i) {
            Pos p{};
            // A role's slot outside its table makes at() throw std::out_of_range rather than add a
            // line to the result.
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
        // This must come before the lookup below, which does not check its index. In stage 81 the
        // value 29 names the block at 112,172, one span under the crate at 112,140.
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

}  // namespace pelo
