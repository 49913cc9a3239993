// pelo-contact OUT.png: every picture sheet at 3x with its cell grid, then
// the masked pictures as the game composes them (AND mask, XOR image) over a
// stage-like background, at 1x and 3x, so each can be judged at play size,
// and the title and the ending as the game draws them.
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "canvas.h"
#include "cli.h"
#include "frame/frame.h"
#include "pelo/art.h"
#include "play/draw.h"
#include "play/panel.h"
#include "stages/catalogue.h"
#include "stages/setup.h"

namespace {

const pelo::ToolHelp kTool = {"pelo-contact", "usage: pelo-contact OUT.png\n",
                              "Writes a contact sheet of the art: every picture sheet at 3x with its cell grid,\n"
                              "the masked pictures as the game composes them (AND mask, XOR image) over a\n"
                              "stage-like background at 1x and 3x, and the title and the ending as the game\n"
                              "draws them, so each picture can be judged at play size.\n"};

using pelo::EndingRecord;
using pelo::Game;
using pelo::GameSheets;
using pelo::kEndingOverlayPlace;
using pelo::kEndingPlace;
using pelo::kLogoPlace;
using pelo::kPanelDonutIcon;
using pelo::kPanelHeroIcon;
using pelo::kPanelLetteringPlace;
using pelo::kPanelPlace;
using pelo::kPlayArea;
using pelo::kPromptPlace;

using pelo::art::Image;
using pelo::art::Sheet;
using pelo::contact::Canvas;

// Colours are 0x00RRGGBB, as Canvas stores them: kGrid is red 255, green 64, blue 160.
constexpr uint32_t kPaper = 0x2E2A3A;
constexpr uint32_t kInk = 0xF0F0F0;
constexpr uint32_t kGrid = 0xFF40A0;
constexpr int kMaxWidth = 2000;
constexpr int kGap = 18;

// 5x7 capitals, digits and a few signs: enough to label the sheets.
const char* Glyph(char c) {
    // Each glyph is 35 characters, seven rows of five from the top, where 1 is ink. The array's
    // size must match the entries: a larger one would end in null strings, and the last entry is
    // the fallback for unknown characters, so the space stays last.
    static const std::array<std::pair<char, const char*>, 48> font = {{
        {'A', "01110100011000111111100011000110001"}, {'B', "11110100011000111110100011000111110"},
        {'C', "01110100011000010000100001000101110"}, {'D', "11110100011000110001100011000111110"},
        {'E', "11111100001000011110100001000011111"}, {'F', "11111100001000011110100001000010000"},
        {'G', "01110100011000010111100011000101111"}, {'H', "10001100011000111111100011000110001"},
        {'I', "01110001000010000100001000010001110"}, {'J', "00111000100001000010000101001001100"},
        {'K', "10001100101010011000101001001010001"}, {'L', "10000100001000010000100001000011111"},
        {'M', "10001110111010110101100011000110001"}, {'N', "10001110011010110011100011000110001"},
        {'O', "01110100011000110001100011000101110"}, {'P', "11110100011000111110100001000010000"},
        {'Q', "01110100011000110001101011001001101"}, {'R', "11110100011000111110101001001010001"},
        {'S', "01111100001000001110000010000111110"}, {'T', "11111001000010000100001000010000100"},
        {'U', "10001100011000110001100011000101110"}, {'V', "10001100011000110001100010101000100"},
        {'W', "10001100011000110101101011010101010"}, {'X', "10001100010101000100010101000110001"},
        {'Y', "10001100010101000100001000010000100"}, {'Z', "11111000010001000100010001000011111"},
        {'0', "01110100011001110101110011000101110"}, {'1', "00100011000010000100001000010001110"},
        {'2', "01110100010000100010001000100011111"}, {'3', "11111000100010000010000011000101110"},
        {'4', "00010001100101010010111110001000010"}, {'5', "11111100001111000001000011000101110"},
        {'6', "00110010001000011110100011000101110"}, {'7', "11111000010001000100010000100001000"},
        {'8', "01110100011000101110100011000101110"}, {'9', "01110100011000101111000010001001100"},
        {'_', "00000000000000000000000000000011111"}, {'-', "00000000000000011111000000000000000"},
        {'(', "00010001000100001000010000010000010"}, {')', "01000001000001000010000100010001000"},
        {'.', "00000000000000000000000000110001100"}, {',', "00000000000000000000001100010001000"},
        {':', "00000011000110000000011000110000000"}, {'/', "00001000010001000100010001000010000"},
        {'+', "00000001000010011111001000010000000"}, {'x', "00000100010101000100010101000100000"},
        {'=', "00000000001111100000111110000000000"}, {' ', "00000000000000000000000000000000000"},
    }};
    // Lower-case letters share the capitals' shapes, except x, which has a smaller glyph of its
    // own for sizes such as 64x32.
    if (c >= 'a' && c <= 'z' && c != 'x') c = static_cast<char>(c - 'a' + 'A');
    for (const auto& [ch, bits] : font) {
        if (ch == c) return bits;
    }
    return font.back().second;
}

void Text(Canvas& cv, int x, int y, const std::string& s, uint32_t colour) {
    for (char c : s) {
        const char* g = Glyph(c);
        // The index gives both coordinates: character 7 falls in column 2 of row 1.
        for (int i = 0; i < 35; ++i) {
            if (g[i] == '1') cv.Set(x + i % 5, y + i / 5, colour);
        }
        x += 6;
    }
}

// Flow layout: boxes go left to right and wrap at kMaxWidth.
struct Flow {
    int x = kGap, y = kGap, rowHeight = 0;
    struct Item {
        int x, y;
    };
    Item Place(int w, int h) {
        // Wraps when the box would cross the right margin at 1982: a box 300 wide at x 1700 would
        // end at 2000, so it moves to x 18 of the next row. The second test lets a box too wide
        // for any row stay at the start of its row instead of leaving an empty one.
        if (x + w > kMaxWidth - kGap && x > kGap) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        Item at{x, y};
        x += w + kGap;
        rowHeight = std::max(rowHeight, h);
        return at;
    }
    void NewRow() {
        // Does nothing at the start of a row, so two calls running add no blank space. Afterwards
        // y lies one gap below the finished row.
        if (x > kGap) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
    }
};

// The grid's spacing in the sheet's own pixels, before scaling.
struct Cells {
    int w, h;
};

// Both sizes must be above zero, because DrawSheet steps its grid lines by them and would
// otherwise never finish. A sheet not named here gets the 32 by 32 cell.
Cells CellsOf(Sheet s) {
    switch (s) {
        case Sheet::Logo:
        case Sheet::LogoMask: return {kLogoPlace.width, kLogoPlace.height};
        case Sheet::Prompt: return {kPromptPlace.width, kPromptPlace.height};
        case Sheet::Ending: return {kEndingPlace.width, kEndingPlace.height};
        case Sheet::EndingOverlay: return {kEndingOverlayPlace.width, kEndingOverlayPlace.height};
        case Sheet::PanelLettering: return {kPanelLetteringPlace.width, kPanelLetteringPlace.height};
        case Sheet::HelpLegend: return {289, 32};
        case Sheet::HelpBookClosed:
        case Sheet::HelpBookOpen: return {33, 33};
        case Sheet::HelpPage: return {17, 17};
        default: return {32, 32};
    }
}

// Squares are 6 output pixels wide at any scale: (0,0) gives the light shade, (6,0) the dark one
// and (6,6) the light one again.
uint32_t Checker(int x, int y) { return ((x / 6 + y / 6) % 2) ? 0x9C9CA8 : 0xC8C8D0; }

// One sheet at `scale`, cut-out sheets over a checkerboard, grid lines on top.
void DrawSheet(Canvas& cv, int ox, int oy, const Image& img, int scale, Cells cells) {
    for (int y = 0; y < img.height * scale; ++y) {
        for (int x = 0; x < img.width * scale; ++x) {
            const size_t i = static_cast<size_t>(y / scale) * img.width + x / scale;
            uint32_t p = img.pixels[i];
            // A sheet without an alpha array is drawn whole; with one, only fully clear pixels
            // show the checkerboard, and partly clear ones keep their colour.
            if (img.alpha && img.alpha[i] == 0) p = Checker(x, y);
            cv.Set(ox + x, oy + y, p);
        }
    }
    // The equal sign adds the closing line: a 64-pixel sheet with 32-pixel cells gets lines at 0,
    // 32 and 64. At 3x the second falls on column 95, the last one of the first cell.
    for (int gx = 0; gx <= img.width; gx += cells.w) {
        for (int y = -2; y < img.height * scale + 2; ++y) cv.Set(ox + gx * scale - 1, oy + y, kGrid);
    }
    for (int gy = 0; gy <= img.height; gy += cells.h) {
        for (int x = -2; x < img.width * scale + 2; ++x) cv.Set(ox + x, oy + gy * scale - 1, kGrid);
    }
}

// The game's masked draw: AND with the mask, XOR with the image.
void Masked(Canvas& dst, int dx, int dy, const Image& image, int ix, int iy, const Image& mask, int mx, int my, int w,
            int h) {
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int tx = dx + x, ty = dy + y;
            // Skips targets outside the canvas before touching the sheets. The source rectangles
            // are not clipped, so callers must keep both inside their images.
            if (tx < 0 || ty < 0 || tx >= dst.width || ty >= dst.height) continue;
            const uint32_t m = mask.pixels[static_cast<size_t>(my + y) * mask.width + mx + x];
            const uint32_t p = image.pixels[static_cast<size_t>(iy + y) * image.width + ix + x];
            // Where the mask is white and the image black, the background stays: 0x5096DC &
            // 0xFFFFFF ^ 0 is 0x5096DC. Where the mask is black, the image's colour replaces it.
            // An image pixel that is not black under a white mask would invert bits of the
            // background.
            dst.Set(tx, ty, (dst.Get(tx, ty) & m) ^ p);
        }
    }
}

void Opaque(Canvas& dst, int dx, int dy, const Image& image, int ix, int iy, int w, int h) {
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            dst.Set(dx + x, dy + y, image.pixels[static_cast<size_t>(iy + y) * image.width + ix + x]);
        }
    }
}

// For sheets that hold picture and mask together: ix, iy is the picture's cell and mx, my the
// mask's.
void Sprite(Canvas& dst, int dx, int dy, Sheet s, int ix, int iy, int mx, int my) {
    const Image& img = pelo::art::Get(s);
    Masked(dst, dx, dy, img, ix, iy, img, mx, my, 32, 32);
}

// Both looks share one mask sheet and read it at the picture's own cell, so their poses must sit
// in the same places as in HeroineMask.
void Hero(Canvas& dst, int dx, int dy, Sheet look, int cx, int cy) {
    Masked(dst, dx, dy, pelo::art::Get(look), cx, cy, pelo::art::Get(Sheet::HeroineMask), cx, cy, 32, 32);
}

// A stage-like frame the size of the play area: gradient sky, every block tile, every object.
Canvas Scene() {
    Canvas cv(kPlayArea, kPlayArea, 0);
    for (int y = 0; y < kPlayArea; ++y) {
        const int k = y * 200 / kPlayArea;
        // k runs from 0 to at most 199, so the sky goes from 80,150,220 at the top to 179,199,253
        // at the bottom and no channel passes 255.
        const uint32_t c = (static_cast<uint32_t>(80 + k / 2) << 16) | (static_cast<uint32_t>(150 + k / 4) << 8) |
                           static_cast<uint32_t>(std::min(255, 220 + k / 6));
        for (int x = 0; x < kPlayArea; ++x) cv.Set(x, y, c);
    }
    const Image& tiles = pelo::art::Get(Sheet::Tiles);
    // Tiles are stacked down their sheet: tile 3 is read from y 96 and lands at x 100. Two more
    // copies of the first tile then fill columns 7 and 8.
    for (int t = 0; t < 7; ++t) { Opaque(cv, 4 + t * 32, 285, tiles, 0, t * 32, 32, 32); }
    Opaque(cv, 4 + 7 * 32, 285, tiles, 0, 0, 32, 32);
    Opaque(cv, 4 + 8 * 32, 285, tiles, 0, 0, 32, 32);
    // row of heroine poses, normal then powered up
    const std::array<std::pair<int, int>, 18> cells = {{{0, 0},
                                                        {32, 0},
                                                        {64, 0},
                                                        {96, 0},
                                                        {128, 0},
                                                        {160, 0},
                                                        {0, 32},
                                                        {32, 32},
                                                        {64, 32},
                                                        {96, 32},
                                                        {128, 32},
                                                        {160, 32},
                                                        {0, 64},
                                                        {32, 64},
                                                        {64, 64},
                                                        {96, 64},
                                                        {128, 64},
                                                        {160, 64}}};
    // Nine poses to a row, 34 pixels apart: pose 10 lands at 38,38. The powered-up copies start 72
    // lower, below the two normal rows, which take 68.
    for (size_t i = 0; i < cells.size(); ++i) {
        const int x = 4 + static_cast<int>(i % 9) * 34, y = 4 + static_cast<int>(i / 9) * 34;
        Hero(cv, x, y, Sheet::Heroine, cells[i].first, cells[i].second);
        Hero(cv, x, y + 72, Sheet::HeroinePowered, cells[i].first, cells[i].second);
    }
    // objects
    int x = 4;
    const int y = 148;
    // The goal keeps its masks in the right-hand column; the other sheets here keep them one cell
    // below the picture.
    Sprite(cv, x, y, Sheet::Goal, 0, 0, 32, 0);
    x += 34;
    Sprite(cv, x, y, Sheet::Goal, 0, 32, 32, 32);
    x += 34;
    Sprite(cv, x, y, Sheet::Donut, 0, 0, 0, 32);
    x += 34;
    Sprite(cv, x, y, Sheet::Spike, 0, 0, 0, 32);
    x += 34;
    Sprite(cv, x, y, Sheet::Drink, 0, 0, 0, 32);
    x += 34;
    Sprite(cv, x, y, Sheet::Spring, 0, 0, 0, 32);
    x += 34;
    Sprite(cv, x, y, Sheet::Spring, 32, 0, 32, 32);
    x += 34;
    const Image& warp = pelo::art::Get(Sheet::Warp);
    // Warp pictures are copied whole, without a mask, so the sky does not show through them.
    for (int f = 0; f < 3; ++f) { Opaque(cv, 4 + f * 34, 190, warp, 0, f * 32, 32, 32); }
    Sprite(cv, 110, 190, Sheet::SidewaysLift, 0, 0, 0, 32);
    Sprite(cv, 144, 190, Sheet::UpDownLift, 0, 0, 0, 32);
    // Three cells at y 189, 221 and 253 join into one strand that ends at 285, where the tile row
    // begins.
    for (int k = 0; k < 3; ++k) Sprite(cv, 280, 189 + k * 32, Sheet::Ivy, 0, 0, 0, 32);
    // the heroine on a lift, climbing the ivy, and standing beside the goal
    Sprite(cv, 190, 253, Sheet::SidewaysLift, 0, 0, 0, 32);
    // Standing on something means 32 pixels higher: the lift is at 253 and she is at 221. What is
    // drawn later lies in front, so she comes after the lift and the ivy.
    Hero(cv, 190, 221, Sheet::Heroine, 32, 64);
    Hero(cv, 270, 205, Sheet::Heroine, 64, 64);
    Sprite(cv, 230, 253, Sheet::Goal, 0, 0, 32, 0);
    Hero(cv, 110, 253, Sheet::Heroine, 160, 0);
    Sprite(cv, 140, 253, Sheet::Spike, 0, 0, 0, 32);
    Sprite(cv, 40, 253, Sheet::Donut, 0, 0, 0, 32);
    Opaque(cv, 70, 253, tiles, 0, 160, 32, 32);
    return cv;
}

// A frame exactly as the game draws it, cut to the play area.
Canvas GameFrame(Game& g) {
    // Running the frame changes the game, so each caller passes a fresh one. The picture is then
    // read from its back buffer.
    RunFrame(g, GameSheets());
    Canvas cv(kPlayArea, kPlayArea, 0);
    for (int y = 0; y < kPlayArea; ++y)
        for (int x = 0; x < kPlayArea; ++x) cv.Set(x, y, g.backBuffer.At(x, y) & 0xFFFFFF);
    return cv;
}

// The title's first frame after start-up.
Canvas Title() {
    Game g = pelo::BuiltInGame();
    StartUp(g);
    return GameFrame(g);
}

// The ending's first frame, its overlay over the picture.
Canvas Ending() {
    Game g = pelo::BuiltInGame();
    StartUp(g);
    // Comes after StartUp and before the frame, so that the ending's record is the one drawn and
    // not the title.
    SetUpStage(g, EndingRecord());
    return GameFrame(g);
}

void Opaque(Canvas& dst, const pelo::Placement& at, Sheet s, pelo::Cell cell) {
    Opaque(dst, at.x, at.y, pelo::art::Get(s), cell.x, cell.y, at.width, at.height);
}

// The status panel's pictures where the window shows them.
Canvas Panel() {
    Canvas cv(kPanelPlace.width, kPanelPlace.height, 0);
    Opaque(cv, kPanelLetteringPlace, Sheet::PanelLettering, {0, 0});
    Opaque(cv, kPanelHeroIcon.place, Sheet::Heroine, kPanelHeroIcon.cell);
    Opaque(cv, kPanelDonutIcon.place, Sheet::Donut, kPanelDonutIcon.cell);
    return cv;
}

void Scaled(Canvas& dst, int ox, int oy, const Canvas& src, int scale) {
    for (int y = 0; y < src.height * scale; ++y)
        for (int x = 0; x < src.width * scale; ++x) dst.Set(ox + x, oy + y, src.Get(x / scale, y / scale));
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args;
    if (const auto stop = pelo::ReadOperands(kTool, argc, argv, 1, 1, "give one output file", args)) return *stop;
    constexpr int kScale = 3;
    // Seven rows of lettering and five of space above each picture.
    constexpr int kLabel = 12;

    // First pass places everything, second pass draws into a canvas of the right height.
    struct Entry {
        Sheet sheet;
        Flow::Item at;
    };
    std::vector<Entry> entries;
    Flow flow;
    // Walks the enum by number, so the sheets must run without gaps from 0 to Count.
    for (int s = 0; s < static_cast<int>(Sheet::Count); ++s) {
        const Image& img = pelo::art::Get(static_cast<Sheet>(s));
        // At least 100 wide, so that a narrow sheet still has room for a label of 16 letters at 6
        // pixels each.
        const int w = std::max(img.width * kScale, 100);
        entries.push_back({static_cast<Sheet>(s), flow.Place(w, img.height * kScale + kLabel)});
    }
    flow.NewRow();
    const Canvas scene = Scene(), title = Title(), ending = Ending(), panel = Panel();
    const auto sceneAt1 = flow.Place(kPlayArea, kPlayArea + kLabel);
    const auto titleAt = flow.Place(kPlayArea, kPlayArea + kLabel);
    const auto endingAt = flow.Place(kPlayArea, kPlayArea + kLabel);
    const auto panelAt = flow.Place(kPanelPlace.width, kPanelPlace.height + kLabel);
    flow.NewRow();
    const auto sceneAt3 = flow.Place(kPlayArea * kScale, kPlayArea * kScale + kLabel);
    flow.NewRow();

    // The last NewRow has moved y one gap below the lowest row, which makes it the sheet's height
    // with its bottom margin.
    Canvas cv(kMaxWidth, flow.y, kPaper);
    for (const Entry& e : entries) {
        const Image& img = pelo::art::Get(e.sheet);
        char label[96];
        std::snprintf(label, sizeof label, "%s %dx%d", pelo::art::Name(e.sheet), img.width, img.height);
        Text(cv, e.at.x, e.at.y, label, kInk);
        // A sheet with no pixels keeps its label and its place but is not drawn.
        if (img.pixels) DrawSheet(cv, e.at.x, e.at.y + kLabel, img, kScale, CellsOf(e.sheet));
    }
    Text(cv, sceneAt1.x, sceneAt1.y, "OBJECTS AS DRAWN, 1X", kInk);
    Scaled(cv, sceneAt1.x, sceneAt1.y + kLabel, scene, 1);
    Text(cv, titleAt.x, titleAt.y, "TITLE, 1X", kInk);
    Scaled(cv, titleAt.x, titleAt.y + kLabel, title, 1);
    Text(cv, endingAt.x, endingAt.y, "ENDING, 1X", kInk);
    Scaled(cv, endingAt.x, endingAt.y + kLabel, ending, 1);
    Text(cv, panelAt.x, panelAt.y, "PANEL", kInk);
    Scaled(cv, panelAt.x, panelAt.y + kLabel, panel, 1);
    Text(cv, sceneAt3.x, sceneAt3.y, "OBJECTS AS DRAWN, 3X", kInk);
    Scaled(cv, sceneAt3.x, sceneAt3.y + kLabel, scene, kScale);

    // WritePng for a canvas gives no reason, so the message can name only the file. A failed write
    // exits with 1, apart from the 2 of a bad command line.
    if (!pelo::contact::WritePng(args[0], cv)) {
        std::fprintf(stderr, "pelo-contact: cannot write %s\n", args[0].c_str());
        return 1;
    }
    return 0;
}
