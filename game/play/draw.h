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

// Rows of the block tile sheet.
enum TileRow : int {
    kMeadowTiles = 0,
    kBrickTiles = 32,
    kIceTiles = 64,
    kStoneTiles = 96,
    kCandyTiles = 128,
    kCrateTile = 160,
    kSecretTiles = 192
};

// Row of the block tile sheet the blocks show, or none when no block is
// drawn: a bonus stage's flash through three tiles, else the stage's own.
std::optional<int> BlockTileRow(const GameState& s, const StageRules& rules);

// Cell of the heroine sheets for a pose, or none when nothing is drawn.
std::optional<Cell> HeroCell(int pose, int walkFrame, int climbFlip);

// Where the title's pictures and the ending's sit in the play area.
struct Placement {
    int x, y, width, height;
};
constexpr Placement kLogoPlace{70, 18, 180, 100};
constexpr Placement kPromptPlace{90, 280, 220, 30};
constexpr Placement kEndingPlace{0, 0, kPlayArea, kPlayArea};
constexpr Placement kEndingOverlayPlace{0, 0, 316, 316};

// Paints every object into the back buffer over the background copied there,
// and advances the title run.
void DrawFrame(Game& g, const Sheets& sheets);

// Where the drawing goes: the back buffer, or a larger picture (a map of the
// whole world) in which the play area's top-left corner lands at the origin
// and slots up to `farRight` are drawn. No picture draws no pixel but leaves
// the state as drawing does (for a window nobody sees).
struct DrawTarget {
    PixelBuffer* picture;
    int originX = 0;
    int originY = 0;
    int farRight = kFarRight;
    DrawList* list = nullptr;  // with no picture: the transfers are listed instead
};

// DrawFrame onto another picture: the same objects in the same order.
void DrawFrameOnto(Game& g, const Sheets& sheets, const DrawTarget& target);

// Brings the back buffer to the picture that `ops` draw over the background,
// as DrawFrame after the background's copy would, but redraws only where it
// can differ from what the back buffer shows (g.shown); sets g.changed, the
// blit counts and g.shown. The background copy is the one still pending.
// `ops` is left holding the list it replaced, for the next frame to reuse.
void RenderFrame(Game& g, DrawList& ops);

// The title's demonstration run: drifting donuts and the heroine's walk.
void AdvanceTitleRun(GameState& s);

}  // namespace pelo
