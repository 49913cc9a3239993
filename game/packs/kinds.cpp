/*
 * Holds the one table of placeable kinds and derives the kit's tile list from it. Kinds() builds
 * the table on its first call and keeps it until the program ends, so the references and pointers
 * that InfoOf and KindByClass give into it stay good. InfoOf finds a row by its position and
 * KindByClass by its class name, while KitTiles() walks the rows in order to build a list of its
 * own, also once.
 */
#include "packs/kinds.h"

#include "core/game_state.h"
#include "play/draw.h"

namespace pelo::packs {
namespace {

// Both ends count: Range(0, 3) gives 0, 1, 2, 3, so the callers pass a table's size less one.
std::vector<int> Range(int first, int last) {
    std::vector<int> slots;
    for (int i = first; i <= last; ++i) slots.push_back(i);
    return slots;
}

// Ordinary blocks fill every block slot without a role of its own: not the
// corner markers, not the goal's pedestal, not the lifts.
std::vector<int> PlainBlockSlots() {
    std::vector<int> slots;
    // Slots 0 and 1 are the markers and 111 to 120 are shared out among the lift rows below.
    for (int i = 2; i <= 110; ++i)
        if (i != kPedestalSlot) slots.push_back(i);
    return slots;
}

}  // namespace

const std::vector<KindInfo>& Kinds() {
    // The rows must stand in the order of the Kind enum, because InfoOf uses the enum value as an
    // index. A kind added to one needs its place in the other.
    static const std::vector<KindInfo> kinds = {
        {Kind::Block, "block", Table::Blocks, PlainBlockSlots(),
         "a solid block; the blocks in the map's top-left and bottom-right cells bound the view, and one stands "
         "under the goal"},
        {Kind::LiftAcross,
         "lift-across",
         Table::Blocks,
         {120, 116},
         "a lift that goes 150 pixels right and back every 50 frames"},
        {Kind::LiftAcrossFar,
         "lift-across-far",
         Table::Blocks,
         {118},
         "a lift that goes 330 pixels right and back every 110 frames"},
        {Kind::LiftRise,
         "lift-rise",
         Table::Blocks,
         {119},
         "a lift that rises 265 pixels and comes back down every 110 frames"},
        {Kind::LiftSink,
         "lift-sink",
         Table::Blocks,
         {117},
         "a lift that sinks 115 pixels and comes back up every 50 frames"},
        {Kind::LiftBob,
         "lift-bob",
         Table::Blocks,
         {115},
         "a lift that sinks 40 pixels, rises 120 and sinks 80 again every 50 frames"},
        {Kind::LiftStillAcross,
         "lift-still-across",
         Table::Blocks,
         {112, 114},
         "a block that looks like a lift going across and never moves"},
        {Kind::LiftStillUpDown,
         "lift-still-updown",
         Table::Blocks,
         {111, 113},
         "a block that looks like a lift going up and down and never moves"},
        {Kind::Spike, "spike", Table::Spikes, Range(0, kSpikes - 1), "touching it costs a life"},
        {Kind::Spring, "spring", Table::Springs, Range(0, kSprings - 1), "landing on it throws her up in a high jump"},
        {Kind::Ivy, "ivy", Table::Ivy, Range(0, kIvy - 1), "she climbs it up and down; stack pieces 32 pixels apart"},
        {Kind::Donut, "donut", Table::Donuts, Range(0, kDonuts - 1), "ten of them give a life"},
        {Kind::WarpA, "warp-a", Table::WarpA, Range(0, kWarpMembers - 1),
         "touching one of the two puts her on the other"},
        {Kind::WarpB, "warp-b", Table::WarpB, Range(0, kWarpMembers - 1), "a second pair of warps"},
        {Kind::WarpC, "warp-c", Table::WarpC, Range(0, kWarpMembers - 1), "a third pair of warps"},
        {Kind::Drink, "drink", Table::Drink, {0}, "raises her jump until the stage ends or restarts"},
        {Kind::Goal, "goal", Table::Goal, {0}, "entering it clears the stage; it stands on a block"},
        {Kind::Crate, "crate", Table::Crate, {0}, "she pushes it along and stands on it; it stands on a block"},
        {Kind::Start, "start", Table::None, {0}, "where she starts, facing right or left"},
        {Kind::View,
         "view",
         Table::None,
         {0},
         "a rectangle: where the play area starts (centred on the start when there is none)"},
    };
    return kinds;
}

// Kind::Block is 0 and gives the first row, Kind::View is 19 and gives the last.
const KindInfo& InfoOf(Kind kind) { return Kinds()[static_cast<size_t>(kind)]; }

// The match is exact, case included; an unknown class gives null, so callers must test the result.
const KindInfo* KindByClass(std::string_view cls) {
    for (const KindInfo& k : Kinds())
        if (k.cls == cls) return &k;
    return nullptr;
}

const std::vector<KitTile>& KitTiles() {
    // A tile's position here is its id, so a row inserted into the table shifts the ids of the
    // tiles after it.
    static const std::vector<KitTile> tiles = [] {
        std::vector<KitTile> out;
        for (const KindInfo& k : Kinds()) {
            if (k.kind == Kind::View) continue;
            if (k.kind == Kind::Start) {
                out.push_back({k.kind, "start.png", "right"});
                out.push_back({k.kind, "start-left.png", "left"});
                continue;
            }
            out.push_back({k.kind, std::string(k.cls) + ".png", {}});
        }
        return out;
    }();
    return tiles;
}

}  // namespace pelo::packs
