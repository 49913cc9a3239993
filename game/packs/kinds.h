#pragma once
// Every kind of thing a stage map places, by its Tiled class: which table of
// the stage record it fills and with which slots, and what a designer reads
// about it. The map reader, the exporter, the kit's tileset and project file
// all come from this one table.
#include <string>
#include <string_view>
#include <vector>

namespace pelo::packs {

enum class Kind {
    Block,
    LiftAcross,
    LiftAcrossFar,
    LiftRise,
    LiftSink,
    LiftBob,
    LiftStillAcross,
    LiftStillUpDown,
    Spike,
    Spring,
    Ivy,
    Donut,
    WarpA,
    WarpB,
    WarpC,
    Drink,
    Goal,
    Crate,
    Start,
    View
};

// The record table a kind's slots belong to.
enum class Table { Blocks, Spikes, Springs, Ivy, Donuts, WarpA, WarpB, WarpC, Goal, Drink, Crate, None };

struct KindInfo {
    Kind kind;
    std::string_view cls;  // the Tiled class
    Table table;
    std::vector<int> slots;  // filled in this order by objects without a "slot"
    std::string_view about;  // what it is, for the kit
};

const std::vector<KindInfo>& Kinds();
const KindInfo& InfoOf(Kind kind);
const KindInfo* KindByClass(std::string_view cls);

// The block slots with a role, found by place when no object claims them.
inline constexpr int kTopLeftMarker = 0;
inline constexpr int kBottomRightMarker = 1;

// The tiles of the kit's tileset, in the order of their ids: one for each
// kind but the view, and the start once more facing left.
struct KitTile {
    Kind kind;
    std::string image;        // file name in the kit's tiles folder
    std::string_view facing;  // the start's: "right" or "left"
};
const std::vector<KitTile>& KitTiles();

// The parking value of a map that names none: out of view and out of reach
// for every scroll a map of kMaxMapTiles allows, and still a 16-bit value
// after the farthest of them.
inline constexpr int kMapParking = 14000;

}  // namespace pelo::packs
