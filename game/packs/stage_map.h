#pragma once
// A Tiled map as a stage record, and a stage record as a Tiled map.
//
// The map is the world: 32-pixel tiles, at most kMaxMapTiles on a side. Each
// object's class (or its tile's) names its kind (kinds.h); the object stands
// where its picture's centre is. The view object says where the play area's
// top-left corner starts, and record coordinates are map pixels from there.
// The blocks in the map's top-left and bottom-right cells are the corner
// markers that bound scrolling, and the block right under the goal is its
// pedestal. An object may name its record slot ("slot"); the others fill
// their kind's slots in map order. Map properties: "gradient" (from-top,
// from-bottom, from-left) and the colour formulas "red", "green", "blue" of
// the background, "tiles" (the picture row its blocks show: meadow, brick,
// ice, stone or candy; meadow unless given), "summon" (false: the summon command is off), "title",
// "reason" (why the stage is as it is) and "parked" (where unused slots wait,
// written by the exporter). The start's "facing" is "right" or "left".
#include <optional>
#include <string>
#include <string_view>

#include "packs/tiled_map.h"
#include "stages/stage_record.h"

namespace pelo::packs {

struct StageMap {
    StageRecord record;  // numbered 1, named by its title or `name`
    std::string title;
    std::string reason;
    uint64_t fileHash = 0;  // of the map file's bytes, as read
};

// The stage the map describes; a map the game cannot play as it is (an
// unknown class, more objects of a kind than the engine has slots, an object
// outside the world or where she starts, a warp without its pair, no goal...)
// is refused in one line naming the file, the layer and the object.
StageMap StageFromMap(const Map& map, const std::string& fileName, const std::string& name);

// Any record as a map of the kit's classes with the kit's tileset embedded.
// It reads back to the same object tables, start, facing, background and
// summon command; the stage parameters of the game's own stages are left out.
Map MapFromStage(const StageRecord& record);

// The embedded tileset of the kit, its images in `folder` beside the map.
Tileset KitTileset(const std::string& folder);

// Colour formulas as the properties write them: "130", "250 - k", "2k/3",
// "200 - 4k/5"; a decimal factor ("0.8k") reads as its fraction.
std::string FormulaText(const Formula& f);
std::optional<Formula> ParseFormula(std::string_view text);

}  // namespace pelo::packs
