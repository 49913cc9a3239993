/*
 * Paints one frame from back to front: DrawFrameOnto goes through the object tables of the game
 * state in a fixed order and hands the pictures to Painter, whose drawing calls all end in
 * Transfer. Depending on the target, Transfer blits, records the transfer in a list, or does
 * neither. The order of the steps is the layering, so moving one changes what covers what. Drawing
 * also writes state: it remembers the heroine's sheet and, on the title stage, moves the run on
 * one step per call.
 */
#include "play/draw.h"

#include "core/tuning.h"

namespace pelo {
namespace {

// The collision code seats her kSpan from a block's centre, so with pictures of that same size the
// two meet edge to edge.
constexpr int kCell = kSpan;
constexpr int kHalf = kCell / 2;  // an object's coordinate is its picture's centre

struct Painter {
    Game& g;
    const Sheets& sh;
    const DrawTarget& t;

    // Is a slot at this x drawn at all?
    bool Near(int x) const { return x <= t.farRight; }
    // Takes play area coordinates and adds the target's origin here, once for all callers. A
    // listed transfer keeps a pointer to src, so the sheet must outlive the list. Only real blits
    // are counted.
    void Transfer(int x, int y, int w, int h, const PixelBuffer& src, int sx, int sy, Rop rop) {
        if (t.picture == nullptr) {
            if (t.list) t.list->push_back({&src, t.originX + x, t.originY + y, w, h, sx, sy, rop});
            return;
        }
        g.blits += 1;
        g.blitPixels += Blit(*t.picture, t.originX + x, t.originY + y, w, h, src, sx, sy, rop);
    }
    void Opaque(int x, int y, int w, int h, const PixelBuffer& src, int sx, int sy) {
        Transfer(x, y, w, h, src, sx, sy, Rop::Copy);
    }
    void Masked(int x, int y, int w, int h, const PixelBuffer& image, int ix, int iy, const PixelBuffer& mask, int mx,
                int my) {
        // The mask must go first. Where it is all ones the background survives and a zero image
        // pixel leaves it alone: 5A and FF xor 00 is 5A. Where it is zero the background is
        // cleared and the image lands unchanged: 5A and 00 xor 3C is 3C.
        Transfer(x, y, w, h, mask, mx, my, Rop::And);
        Transfer(x, y, w, h, image, ix, iy, Rop::Xor);
    }
    void Masked(const Placement& at, const PixelBuffer& image, int ix, int iy, const PixelBuffer& mask, int mx,
                int my) {
        Masked(at.x, at.y, at.width, at.height, image, ix, iy, mask, mx, my);
    }
    // A 32 x 32 object at its centre, image above its mask in the sheet.
    void Object(int cx, int cy, const PixelBuffer& sheet, int col = 0) {
        Masked(cx - kHalf, cy - kHalf, kCell, kCell, sheet, col, 0, sheet, col, kCell);
    }
};

void DrawBlock(Painter& p, const GameState& s, int slot, int row) {
    if (!p.Near(s.BlockX[slot])) return;
    p.Opaque(s.BlockX[slot] - kHalf, s.BlockY[slot] - kHalf, kCell, kCell, p.sh.tiles, 0, row);
}

}  // namespace

std::optional<int> BlockTileRow(const GameState& s, const StageRules& rules) {
    // From kFirstBonusDraw upward, phases 1 to 3 override the stage's row; any other phase shows
    // it, even when it is none.
    if (s.BonusDraw >= kFirstBonusDraw) {
        switch (s.AnimPhase) {
            case 1: return kBrickTiles;
            case 2: return kStoneTiles;
            case 3: return kSecretTiles;
            default: break;  // falls through to the stage's own row
        }
    }
    return rules.tileRow;
}

std::optional<Cell> HeroCell(int pose, int walkFrame, int climbFlip) {
    // clang-format off
    switch (pose) {
        case 0: return Cell{0, 64};
        case 1: return Cell{128, 0};
        case 2: {
            static constexpr Cell right[] = {{0, 0}, {32, 0}, {64, 0}, {160, 0}, {32, 64}};
            // Keeps the index inside the five cells; any other frame leaves her undrawn. Frame 4
            // is the one RidingPicture sets.
            if (walkFrame < 0 || walkFrame > 4) return std::nullopt;
            return right[walkFrame];
        }
        case 3: return Cell{128, 32};
        case 4: {
            static constexpr Cell left[] = {{0, 32}, {32, 32}, {64, 32}, {160, 32}, {160, 64}};
            if (walkFrame < 0 || walkFrame > 4) return std::nullopt;
            return left[walkFrame];
        }
        case 5: return Cell{96, 0};
        case 6: return Cell{96, 32};
        case 7: return climbFlip == 1 ? Cell{64, 64} : Cell{96, 64};
        case 8: return Cell{128, 64};
        default: return std::nullopt;
    }
    // clang-format on
}

void AdvanceTitleRun(GameState& s) {
    for (int i = 0; i < kDonuts; ++i) {
        // Each donut slides down a diagonal, and the wrap keeps x + y unchanged: (4, 200) moves to
        // (-4, 208) and re-enters at (316, -112).
        s.DonutX[i] -= 8;
        s.DonutY[i] += 8;
        if (s.DonutX[i] < 0) {
            s.DonutX[i] += 320;
            s.DonutY[i] -= 320;
        }
    }
    switch (s.TitlePose) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 7: {
            // Poses 1, 3 and 7 run right, 2 and 4 left; 3 and 4 take 4 pixels a call, the others
            // 7.
            const bool right = s.TitlePose == 1 || s.TitlePose == 3 || s.TitlePose == 7;
            if (right) {
                s.HeroX += s.TitlePose == 3 ? 4 : 7;
                if (s.HeroX > kPlayAreaControl) s.HeroX = -20;
                s.Pose = 2;
                s.RightHeld = kTrue;
                s.LeftHeld = kFalse;
            } else {
                s.HeroX -= s.TitlePose == 4 ? 4 : 7;
                if (s.HeroX < -20) s.HeroX = kPlayAreaControl + 20;
                s.Pose = 4;
                s.RightHeld = kFalse;
                s.LeftHeld = kTrue;
            }
            break;
        }
        case 5:
        case 6:
            s.Pose = 0;
            s.RightHeld = kFalse;
            s.LeftHeld = kFalse;
            break;
        // Any other pose leaves her and the held flags as they were, though the donuts have
        // already moved.
        default: break;
    }
}

void DrawFrame(Game& g, const Sheets& sh) {
    DrawFrameOnto(g, sh, {&g.backBuffer});
    // Nothing here records what was painted, so the shown picture is marked invalid and the whole
    // play area is reported as changed.
    g.shown.valid = false;
    g.shown.settledBeyond = false;
    g.changed = {{0, 0, kPlayArea, kPlayArea}};
}

void DrawFrameOnto(Game& g, const Sheets& sh, const DrawTarget& target) {
    GameState& s = g.s;
    Painter p{g, sh, target};
    // Reset on each call, so the counts cover one drawing and stay zero when the target has no
    // picture.
    g.blits = g.blitPixels = 0;

    // The goal.
    p.Masked(s.GoalX - kHalf, s.GoalY - kHalf, kCell, kCell, sh.goal, 0, 0, sh.goal, 32, 0);
    // Ivy and donuts.
    for (int i = 0; i < kIvy; ++i)
        if (p.Near(s.IvyX[i])) p.Object(s.IvyX[i], s.IvyY[i], sh.ivy);
    for (int i = 0; i < kDonuts; ++i)
        if (p.Near(s.DonutX[i])) p.Object(s.DonutX[i], s.DonutY[i], sh.donut);
    // Blocks.
    const std::optional<int> row = BlockTileRow(s, g.Rules());
    // Slots from 111 on have lift pictures of their own and are drawn even when there is no tile
    // row; these blocks and the pedestal are not.
    if (row)
        for (int i = 0; i <= 110; ++i) DrawBlock(p, s, i, *row);
    // Lifts: odd slots horizontal pictures, even slots vertical ones.
    for (int i = 111; i <= 120; ++i)
        if (p.Near(s.BlockX[i])) p.Object(s.BlockX[i], s.BlockY[i], i % 2 ? sh.sidewaysLift : sh.upDownLift);
    // Springs, relaxed or compressed.
    for (int i = 0; i < kSprings; ++i) {
        if (!p.Near(s.SpringX[i])) continue;
        // A value that is neither flag draws no spring.
        if (s.SpringPressed[i] == kFalse)
            p.Object(s.SpringX[i], s.SpringY[i], sh.spring, 0);
        else if (s.SpringPressed[i] == kTrue)
            p.Object(s.SpringX[i], s.SpringY[i], sh.spring, 32);
    }
    // The drink.
    if (p.Near(s.DrinkX)) p.Object(s.DrinkX, s.DrinkY, sh.drink);
    // The heroine; a PoweredUp value other than a flag keeps last frame's sheet.
    if (s.PoweredUp == kTrue)
        s.HeroDrawnPowered = 1;
    else if (s.PoweredUp == kFalse)
        s.HeroDrawnPowered = 0;
    // One cell addresses both the picture and the mask, so the two heroine sheets and the mask
    // sheet must share a layout.
    if (const auto cell = HeroCell(s.Pose, s.WalkFrame, s.ClimbFlip))
        p.Masked(s.HeroX - kHalf, s.HeroY - kHalf, kCell, kCell, s.HeroDrawnPowered ? sh.heroinePowered : sh.heroine,
                 cell->x, cell->y, sh.heroineMask, cell->x, cell->y);
    // The goal's pedestal again, over her.
    if (row) DrawBlock(p, s, kPedestalSlot, *row);
    // Spikes and the summoned spike.
    for (int i = 0; i < kSpikes; ++i)
        if (p.Near(s.SpikeX[i])) p.Object(s.SpikeX[i], s.SpikeY[i], sh.spike);
    if (s.SpikeSummoned == kTrue) p.Object(s.SummonX, s.SummonY, sh.spike);
    // Warp members blink with AnimPhase.
    if (s.AnimPhase >= 1 && s.AnimPhase <= 3) {
        // Phases 1, 2 and 3 read the warp sheet from rows 0, 32 and 64; outside them no warp
        // member is drawn.
        const int frame = (s.AnimPhase - 1) * kCell;
        const i16* xs[] = {s.WarpAX, s.WarpBX, s.WarpCX};
        const i16* ys[] = {s.WarpAY, s.WarpBY, s.WarpCY};
        for (int pair = 0; pair < 3; ++pair)
            for (int m = 0; m < kWarpMembers; ++m)
                if (p.Near(xs[pair][m]))
                    p.Opaque(xs[pair][m] - kHalf, ys[pair][m] - kHalf, kCell, kCell, sh.warp, 0, frame);
    }
    // The crate, hidden once it lies at or beyond the bottom-right marker.
    if (s.CrateX < s.BlockX[1]) p.Opaque(s.CrateX - kHalf, s.CrateY - kHalf, kCell, kCell, sh.tiles, 0, kCrateTile);
    // The lit goal over her.
    if (s.GoalLit == kTrue) p.Masked(s.GoalX - kHalf, s.GoalY - kHalf, kCell, kCell, sh.goal, 0, 32, sh.goal, 32, 32);
    // Title: advance the run, then logo and prompt.
    if (s.StageNo == kTitleStage) {
        // Runs after the donuts and the heroine are painted, so the new positions first show in
        // the next drawing.
        Guarded([&] { AdvanceTitleRun(s); });
        p.Masked(kLogoPlace, sh.logo, 0, 0, sh.logoMask, 0, 0);
        // This sheet is laid out the other way round from Object's: the mask is on top and the
        // image starts 30 rows down.
        p.Masked(kPromptPlace, sh.prompt, 0, kPromptPlace.height, sh.prompt, 0, 0);
    }
    // Ending picture and, for its first 100 ticks, the overlay.
    if (s.StageNo == kEndingStage) {
        // An opaque copy over the whole play area, so it hides everything painted before it.
        p.Opaque(kEndingPlace.x, kEndingPlace.y, kEndingPlace.width, kEndingPlace.height, sh.Ending(), 0, 0);
        if (s.EndingTicks < kEndingOverlayTicks)
            p.Masked(kEndingOverlayPlace, sh.EndingOverlay(), 0, 0, sh.EndingOverlay(), 0, kEndingOverlayPlace.height);
    }
}

}  // namespace pelo
