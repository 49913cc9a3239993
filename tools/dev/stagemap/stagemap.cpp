/*
 * Turns one stage record into a labelled picture of its whole world, plus notes on the objects
 * left out. Render collects the placed objects, works out the area the view can reach, and sizes
 * an image around both. It then sets the record up in a scratch game and lets the game's own
 * drawing code paint onto that image. The result is enlarged, and frames, rulers, slot numbers and
 * a legend go on top at full resolution, so the text stays the same size at each scale. World
 * coordinates put the start view's top-left corner at (0, 0), and objects are placed by their
 * centres.
 */
#include "stagemap.h"

#include <algorithm>
#include <array>
#include <climits>
#include <map>

#include "frame/frame.h"
#include "play/draw.h"
#include "play/sheets.h"
#include "png.h"
#include "stages/catalogue.h"
#include "stages/setup.h"
#include "stages/summary.h"

namespace pelo::stagemap {
namespace {

// A letter and a number: "A0", "M1". Appended, not prepended: GCC 12 warns
// falsely of an overlap when a literal is added in front of a temporary.
std::string Tag(char letter, int n) {
    std::string tag(1, letter);
    tag += std::to_string(n);
    return tag;
}

constexpr int kCell = 32;
constexpr int kView = kPlayArea;
constexpr int kMargin = 40;    // empty world shown around the reachable area
// Measured from the edges of the reachable area, not from the start view. With no scrolling the
// left edge is 0, so an object at X -640 is still drawn and one at -641 is only listed.
constexpr int kFarAway = 640;  // objects further out than this are listed, not drawn
// In world pixels, so it grows with the scale: 14 image pixels at scale 1, 56 at scale 4.
constexpr int kRuler = 14;     // coordinate rulers on the top and left edges

// Label colours, one per kind of object.
constexpr uint32_t kBlockInk = Rgb(255, 255, 255);
// The last legend line in Render names these colours in words, so a changed colour needs a changed
// legend. Drink and crate have no ink of their own and borrow the spring's and the block's.
constexpr uint32_t kLiftInk = Rgb(80, 230, 255);
constexpr uint32_t kSpikeInk = Rgb(255, 90, 60);
constexpr uint32_t kSpringInk = Rgb(120, 255, 120);
constexpr uint32_t kIvyInk = Rgb(200, 255, 80);
constexpr uint32_t kDonutInk = Rgb(255, 220, 60);
constexpr uint32_t kWarpInk = Rgb(255, 110, 255);
constexpr uint32_t kStartInk = Rgb(255, 255, 0);
constexpr uint32_t kGoalInk = Rgb(0, 255, 128);
constexpr uint32_t kMarkerInk = Rgb(255, 0, 255);
constexpr uint32_t kViewInk = Rgb(255, 255, 0);
constexpr uint32_t kReachInk = Rgb(0, 200, 255);
constexpr uint32_t kOutside = Rgb(36, 36, 44);

// A 3 x 5 font: five rows of three bits per glyph.
const std::map<char, const char*>& Font() {
    // Each string has to hold 15 characters, because Text reads up to index 14 without looking at
    // the length. Only upper-case letters need an entry, since Text converts before it looks up.
    static const std::map<char, const char*> font = {
        {'0', "111101101101111"}, {'1', "010110010010111"}, {'2', "111001111100111"}, {'3', "111001111001111"},
        {'4', "101101111001001"}, {'5', "111100111001111"}, {'6', "111100111101111"}, {'7', "111001010010010"},
        {'8', "111101111101111"}, {'9', "111101111001111"}, {'-', "000000111000000"}, {',', "000000000010100"},
        {'/', "001001010100100"}, {':', "000010000010000"}, {'.', "000000000000010"}, {' ', "000000000000000"},
        {'(', "010100100100010"}, {'<', "001010100010001"}, {'>', "100010001010100"}, {')', "010001001001010"},
        {'=', "000111000111000"}, {'+', "000010111010000"}, {'A', "010101111101101"}, {'B', "110101110101110"},
        {'C', "011100100100011"}, {'D', "110101101101110"}, {'E', "111100110100111"}, {'F', "111100110100100"},
        {'G', "011100101101011"}, {'H', "101101111101101"}, {'I', "111010010010111"}, {'J', "001001001101010"},
        {'K', "101101110101101"}, {'L', "100100100100111"}, {'M', "101111111101101"}, {'N', "110101101101101"},
        {'O', "010101101101010"}, {'P', "110101110100100"}, {'Q', "010101101110011"}, {'R', "110101110101101"},
        {'S', "011100010001110"}, {'T', "111010010010010"}, {'U', "101101101101111"}, {'V', "101101101101010"},
        {'W', "101101111111101"}, {'X', "101101010101101"}, {'Y', "101101010010010"}, {'Z', "111001010100111"},
    };
    return font;
}

// Drops pixels outside the image. Text and Frame rely on this and do no clipping themselves, so
// labels and boxes may hang over an edge.
void Dot(PixelBuffer& b, int x, int y, uint32_t c) {
    if (x >= 0 && y >= 0 && x < b.width && y < b.height) b.At(x, y) = c;
}

// Text with a black outline so it reads on any tile; lower case is drawn as upper.
void Text(PixelBuffer& b, int x, int y, const std::string& text, uint32_t ink) {
    const auto& font = Font();
    // Outline first, ink second. The outline of one pixel covers its eight neighbours, so in a
    // single pass it would black out ink already laid in the same glyph.
    for (int pass = 0; pass < 2; ++pass) {
        int cx = x;
        for (char ch : text) {
            if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
            const auto it = font.find(ch);
            // A character missing from the font shows as a solid block, so it is noticed and the
            // text keeps its width.
            const char* glyph = it == font.end() ? "111111111111111" : it->second;
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col) {
                    if (glyph[row * 3 + col] != '1') continue;
                    if (pass == 0) {
                        for (int dy = -1; dy <= 1; ++dy)
                            for (int dx = -1; dx <= 1; ++dx) Dot(b, cx + col + dx, y + row + dy, kBlack);
                    } else {
                        Dot(b, cx + col, y + row, ink);
                    }
                }
            // Three columns of glyph and one of gap, the same pitch TextWidth counts with.
            cx += 4;
        }
    }
}
// The last character has no gap after it: "144" is 3 * 4 - 1 = 11 pixels wide.
int TextWidth(const std::string& text) { return static_cast<int>(text.size()) * 4 - 1; }

// Both corners are inclusive and extra thickness grows inwards, so the outer size stays the same.
// Dashes are 4 pixels on and 4 off, counted from the image's edge rather than the frame's corner,
// so frames that share an edge have their dashes in the same places.
void Frame(PixelBuffer& b, int x1, int y1, int x2, int y2, uint32_t c, int thick = 1, bool dashed = false) {
    for (int t = 0; t < thick; ++t) {
        for (int x = x1; x <= x2; ++x) {
            if (dashed && (x / 4) % 2) continue;
            Dot(b, x, y1 + t, c);
            Dot(b, x, y2 - t, c);
        }
        for (int y = y1; y <= y2; ++y) {
            if (dashed && (y / 4) % 2) continue;
            Dot(b, x1 + t, y, c);
            Dot(b, x2 - t, y, c);
        }
    }
}

// Takes each channel to three fifths, rounding down: 255 becomes 153.
uint32_t Dim(uint32_t c) {
    const int r = (c >> 16) & 255, g = (c >> 8) & 255, bl = c & 255;
    return Rgb(r * 3 / 5, g * 3 / 5, bl * 3 / 5);
}

// Parked slots stay off the map, as the game keeps them out of view.
template <size_t N>
void Hide(const std::array<Pos, N>& table, i16* xs) {
    // The record's table and the state's array share slot numbers, so xs needs at least N entries.
    // Moving X alone is enough: 32767 lies far to the right of a map whose width is capped near
    // 6000.
    for (size_t i = 0; i < N; ++i)
        if (IsParked(table[i])) xs[i] = INT16_MAX;
}

// Tests the record's positions but changes the state's, so it has to run after SetUpStage and
// before the frame is drawn.
void HideParked(GameState& s, const StageRecord& r) {
    Hide(r.blocks, s.BlockX);
    Hide(r.spikes, s.SpikeX);
    Hide(r.springs, s.SpringX);
    Hide(r.ivy, s.IvyX);
    Hide(r.donuts, s.DonutX);
    Hide(r.warpA, s.WarpAX);
    Hide(r.warpB, s.WarpBX);
    Hide(r.warpC, s.WarpCX);
    if (IsParked(r.goal)) s.GoalX = INT16_MAX;
    if (IsParked(r.drink)) s.DrinkX = INT16_MAX;
    if (IsParked(r.crate)) s.CrateX = INT16_MAX;
}

struct Object {
    Pos at;
    // The order matters: the kinds table in Render is indexed by these values.
    enum Kind { Block, Lift, Spike, Spring, Ivy, Donut, Warp, Goal, Drink, Crate } kind;
    std::string label;
};

}  // namespace

// The scale is clamped here as well as checked in main, so another caller passing 9 gets a picture
// at scale 4.
Map Render(const StageRecord& r, int scale) {
    Map map;
    scale = std::clamp(scale, 1, 4);
    const StageSummary* row = SummaryFor(r);

    // Everything placed, labelled by slot.
    std::vector<Object> objects;
    // Parked slots are dropped here, so a number missing from the map means an unused slot, not a
    // drawing error.
    auto add = [&](Pos p, Object::Kind kind, std::string label) {
        if (!IsParked(p)) objects.push_back({p, kind, std::move(label)});
    };
    // Lifts share the block table: slots from 111 up are lifts, and slot 111 is labelled "L111".
    // Slots 0 and 1 are also the corner markers, which get a second mark further down.
    for (int i = 0; i < kBlocks; ++i)
        add(r.blocks[static_cast<size_t>(i)], i >= 111 ? Object::Lift : Object::Block, std::to_string(i));
    for (int i = 0; i < kSpikes; ++i) add(r.spikes[static_cast<size_t>(i)], Object::Spike, std::to_string(i));
    for (int i = 0; i < kSprings; ++i) add(r.springs[static_cast<size_t>(i)], Object::Spring, std::to_string(i));
    for (int i = 0; i < kIvy; ++i) add(r.ivy[static_cast<size_t>(i)], Object::Ivy, std::to_string(i));
    for (int i = 0; i < kDonuts; ++i) add(r.donuts[static_cast<size_t>(i)], Object::Donut, std::to_string(i));
    for (int m = 0; m < kWarpMembers; ++m) {
        add(r.warpA[static_cast<size_t>(m)], Object::Warp, Tag('A', m));
        add(r.warpB[static_cast<size_t>(m)], Object::Warp, Tag('B', m));
        add(r.warpC[static_cast<size_t>(m)], Object::Warp, Tag('C', m));
    }
    add(r.goal, Object::Goal, "GOAL");
    add(r.drink, Object::Drink, "DRINK");
    add(r.crate, Object::Crate, "CRATE");

    // The area the view can show: the start view widened by the markers' reach.
    Reach reach{};
    // A reach needs a summary row that says so and both corner markers placed. Otherwise all four
    // distances stay 0 and the reachable area is just the start view.
    const bool scrolls = row && row->reach && !IsParked(r.blocks[0]) && !IsParked(r.blocks[1]);
    if (scrolls) reach = ReachOf(r.blocks[0], r.blocks[1]);
    // The reach is four distances from the start view, so left and up are negated: a left reach of
    // 64 puts the edge at X -64.
    const int viewX1 = -reach.left, viewY1 = -reach.up;
    const int viewX2 = kView - 1 + reach.right, viewY2 = kView - 1 + reach.down;

    int minX = viewX1 - kMargin, minY = viewY1 - kMargin, maxX = viewX2 + kMargin, maxY = viewY2 + kMargin;
    std::vector<Object> drawn;
    for (const Object& o : objects) {
        const bool far = o.at.x < viewX1 - kFarAway || o.at.x > viewX2 + kFarAway || o.at.y < viewY1 - kFarAway ||
                         o.at.y > viewY2 + kFarAway;
        const char* kinds[] = {"block", "lift", "spike", "spring", "ivy", "donut", "warp", "goal", "drink", "crate"};
        // Skipped before the bounds below are widened, so that one distant object cannot stretch
        // the picture.
        if (far) {
            map.notes.push_back(std::string(kinds[o.kind]) + " " + o.label + " at " + std::to_string(o.at.x) + "," +
                                std::to_string(o.at.y) + " lies far outside the view's reach; not drawn");
            continue;
        }
        // 16 is half a tile and 8 a little air, so an object at X 500 needs the map to run from
        // 476 to 524.
        minX = std::min(minX, o.at.x - 16 - 8);
        minY = std::min(minY, o.at.y - 16 - 8);
        maxX = std::max(maxX, o.at.x + 16 + 8);
        maxY = std::max(maxY, o.at.y + 16 + 8);
        drawn.push_back(o);
    }
    // Keep the image within reason for the PNG.
    maxX = std::min(maxX, minX + 6000);
    // The cap keeps the left and top edges and cuts at the right and bottom. Later drawing has to
    // allow for coordinates beyond the image.
    maxY = std::min(maxY, minY + 6000);
    // Puts world column minX just right of the ruler. With nothing reaching past the margin, minX
    // is -40, ox is 54, and world X 0 lands in image column 54.
    const int ox = kRuler - minX, oy = kRuler - minY;  // world -> image at scale 1
    const int w = maxX - minX + 1 + kRuler, h = maxY - minY + 1 + kRuler;

    PixelBuffer world(w, h, kOutside);

    // The record set up as the game sets it up, from a fresh start.
    Game scratch = BuiltInGame();
    StartUp(scratch);
    // A record without a number of its own gives the state no stage number, so both fields are
    // filled in before SetUpStage runs.
    if (r.number == kNoNumber) {
        scratch.s.StageNo = 1;  // a bonus record keeps the number it was drawn from
        scratch.s.BonusDraw = kFirstBonusDraw;
    }
    Guarded([&] { SetUpStage(scratch, r); });

    // Background: the stage's gradient, stretched over the reachable area.
    const PixelBuffer& gradient = scratch.background;
    for (int y = viewY1; y <= viewY2; ++y)
        for (int x = viewX1; x <= viewX2; ++x) {
            // Maps the width of the area onto the gradient's kView columns. Without scrolling this
            // is one to one; an area twice as wide shows each column twice.
            const int gx = std::clamp((x - viewX1) * kView / std::max(1, viewX2 - viewX1 + 1), 0, kView - 1);
            const int gy = std::clamp((y - viewY1) * kView / std::max(1, viewY2 - viewY1 + 1), 0, kView - 1);
            const int ix = x + ox, iy = y + oy;
            // Needed because the size cap may have cut off part of the reachable area.
            if (ix >= 0 && iy >= 0 && ix < w && iy < h) world.At(ix, iy) = gradient.At(gx, gy);
        }
    // The layout grid: cell edges at X = 32i and Y = 32j - 4.
    for (int y = kRuler; y < h; ++y)
        for (int x = kRuler; x < w; ++x) {
            const int wx = x - ox, wy = y - oy;
            // The offset of 4 puts horizontal edges at Y -4, 28, 60, so cell centres lie at X 16,
            // 48 and Y 12, 44. The rulers below count from the same centres.
            const bool edge = ((wx % kCell) + kCell) % kCell == 0 || (((wy + 4) % kCell) + kCell) % kCell == 0;
            // Darkens every other pixel along the edge, which gives a dotted line that lets the
            // background through. The grid goes down before the objects, so they are drawn over
            // it.
            if (edge && ((wx + wy) & 1)) world.At(x, y) = Dim(world.At(x, y)) & 0xFFFFFFFFu;
        }

    // Objects, drawn by the game itself onto the map, the view's corner at the world's (0, 0).
    scratch.s.AnimPhase = 1;  // warps show their first picture
    HideParked(scratch.s, r);
    const DrawTarget target{&world, ox, oy, maxX};
    Guarded([&] { DrawFrameOnto(scratch, GameSheets(), target); });

    // Scale up, then draw the marks and labels at full resolution.
    PixelBuffer img(w * scale, h * scale, kOutside);
    // Plain pixel repetition: at scale 3, image columns 0 to 2 all read world column 0.
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) img.At(x, y) = world.At(x / scale, y / scale);
    // Gives the first image column of a world pixel; its last is X(wx + 1) - 1. With ox 54 and
    // scale 2, world 0 covers columns 108 and 109.
    auto X = [&](int wx) { return (wx + ox) * scale; };
    auto Y = [&](int wy) { return (wy + oy) * scale; };
    const int half = 16 * scale;

    // The view at the start and everything the markers let it reach.
    Frame(img, X(viewX1), Y(viewY1), X(viewX2 + 1) - 1, Y(viewY2 + 1) - 1, kReachInk, 1, true);
    // Drawn after the reach frame, so where the two share an edge yellow covers blue. Without
    // scrolling they coincide and only yellow is left.
    Frame(img, X(0), Y(0), X(kView) - 1, Y(kView) - 1, kViewInk, 1, true);

    // Rulers: centre coordinates of every other grid cell.
    for (int y = 0; y < kRuler * scale; ++y)
        for (int x = 0; x < img.width; ++x) img.At(x, y) = kBlack;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < kRuler * scale; ++x) img.At(x, y) = kBlack;
    // Division rounds towards zero, which for a negative minX finds the first label inside the
    // map: -100 gives -116 / 64 = -1, so labels start at -48 and go on to 16 and 80.
    for (int cx = ((minX - 16) / 64) * 64 + 16; cx <= maxX; cx += 64) {
        const std::string t = std::to_string(cx);
        // Leaves out a label that would run into the corner where the two rulers meet.
        if (X(cx) - TextWidth(t) / 2 > kRuler * scale) Text(img, X(cx) - TextWidth(t) / 2, 4, t, kBlockInk);
    }
    for (int cy = ((minY - 12) / 64) * 64 + 12; cy <= maxY; cy += 64) {
        const std::string t = std::to_string(cy);
        // The column of characters is centred on cy with 6 pixels to a line: "144" starts 9 pixels
        // above it, then 3 above, then 3 below.
        if (Y(cy) > kRuler * scale + 4) {
            // Written downwards, one character per line, as the ruler is narrow.
            for (size_t i = 0; i < t.size(); ++i)
                Text(img, 4, Y(cy) - static_cast<int>(t.size()) * 3 + static_cast<int>(i) * 6, std::string(1, t[i]),
                     kBlockInk);
        }
    }

    // Slot numbers in the top-left corner of each object, coloured by kind.
    for (const Object& o : drawn) {
        // With the 1 added again in the calls below, text starts two pixels inside the tile, so
        // its outline stays within the tile too.
        const int x = X(o.at.x) - half + 1, y = Y(o.at.y) - half + 1;
        switch (o.kind) {
            case Object::Block: Text(img, x + 1, y + 1, o.label, kBlockInk); break;
            case Object::Lift: Text(img, x + 1, y + 1, "L" + o.label, kLiftInk); break;
            case Object::Spike: Text(img, x + 1, y + 1, o.label, kSpikeInk); break;
            case Object::Spring: Text(img, x + 1, y + 1, o.label, kSpringInk); break;
            case Object::Ivy: Text(img, x + 1, y + 1, o.label, kIvyInk); break;
            case Object::Donut: Text(img, x + 1, y + 1, o.label, kDonutInk); break;
            case Object::Warp: Text(img, x + 1, y + 1, o.label, kWarpInk); break;
            case Object::Goal:
                Frame(img, X(o.at.x) - half, Y(o.at.y) - half, X(o.at.x) + half - 1, Y(o.at.y) + half - 1, kGoalInk, 2);
                Text(img, X(o.at.x) - half, Y(o.at.y) - half - 8, "GOAL", kGoalInk);
                break;
            case Object::Drink: Text(img, x + 1, y + 1, "DRINK", kSpringInk); break;
            case Object::Crate: Text(img, x + 1, y + 1, "CRATE", kBlockInk); break;
        }
    }
    // Corner markers, the start.
    for (int m = 0; m < 2; ++m) {
        // Read straight from the record, so a marker listed as too far away still comes through
        // here; Dot then drops whatever falls outside the image.
        const Pos p = r.blocks[static_cast<size_t>(m)];
        if (IsParked(p)) continue;
        Frame(img, X(p.x) - half, Y(p.y) - half, X(p.x) + half - 1, Y(p.y) + half - 1, kMarkerInk, 2);
        // Placed at the bottom left, as the top left already holds the block's slot number.
        Text(img, X(p.x) - half + 2, Y(p.y) + half - 8, Tag('M', m), kMarkerInk);
    }
    Frame(img, X(r.start.x) - half, Y(r.start.y) - half, X(r.start.x) + half - 1, Y(r.start.y) + half - 1, kStartInk,
          2);
    // The arrow is on the side the player faces: -1 points left, and any other value points right.
    Text(img, X(r.start.x) - half, Y(r.start.y) - half - 8, r.facing == -1 ? "<START" : "START>", kStartInk);

    // A legend in a strip under the map.
    std::vector<std::string> legend = {r.name};
    legend.push_back("START " + std::to_string(r.start.x) + "," + std::to_string(r.start.y) + "  GOAL " +
                     std::to_string(r.goal.x) + "," + std::to_string(r.goal.y));
    if (scrolls)
        legend.push_back("REACH L/R/U/D " + std::to_string(reach.left) + "/" + std::to_string(reach.right) + "/" +
                         std::to_string(reach.up) + "/" + std::to_string(reach.down) +
                         "  (YELLOW: START VIEW, BLUE: REACH)");
    legend.push_back("NUMBERS: WHITE BLOCK, L LIFT, RED SPIKE, GREEN SPRING, LIME IVY, YELLOW DONUT, PINK WARP");
    // Eight pixels a line plus six of padding: four lines add 38 pixels. The legend is not scaled,
    // and a line wider than the map is cut at the right edge.
    PixelBuffer full(img.width, img.height + 8 * static_cast<int>(legend.size()) + 6, kBlack);
    Blit(full, 0, 0, img.width, img.height, img, 0, 0, Rop::Copy);
    int ly = img.height + 4;
    for (const std::string& line : legend) {
        Text(full, 4, ly, line, kBlockInk);
        ly += 8;
    }
    img = std::move(full);

    map.image = std::move(img);
    return map;
}

bool WritePng(const std::string& path, const PixelBuffer& image) {
    // The pelo:: is needed: inside this namespace the plain name finds this two-argument function
    // first.
    return pelo::WritePng(path, image.width, image.height, image.pixels);
}

}  // namespace pelo::stagemap
