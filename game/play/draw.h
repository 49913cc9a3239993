#pragma once
#include <optional>

#include "core/game.h"
#include "play/sheets.h"

namespace pelo {

// Slots right of this are not drawn at all (those from the play area's edge
// to here are transferred and clipped away).
constexpr int kFarRight = 349;

// The block under the goal, drawn a second time over the heroine.
constexpr int kPedestalSlot = 108;

struct Cell {
    int x, y;
    friend bool operator==(Cell, Cell) = default;
};

// Row of the block tile sheet for this stage, or none when no block is drawn.
std::optional<int> BlockTileRow(const GameState& s);

// Cell of the heroine sheets for a pose, or none when nothing is drawn.
std::optional<Cell> HeroCell(int pose, int walkFrame, int climbFlip);

// Paints every object into the back buffer over the background copied there,
// and advances the title run.
void DrawFrame(Game& g, const Sheets& sheets);

// The title's demonstration run: drifting donuts and the heroine's walk.
void AdvanceTitleRun(GameState& s);

}  // namespace pelo
