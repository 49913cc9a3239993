#pragma once
// Every picture of both programs, built from the sources under assets/ at
// build time and compiled in, so the game and its tools never read image files.
#include <cstdint>

namespace pelo::art {

// Pixel value of the transparent parts of the cut-out pictures (icons, help
// pictures, cursor); their alpha plane says the same thing.
inline constexpr uint32_t kKeyColour = 0x00FF00FF;

// Pixels are 0x00RRGGBB, row-major, width * height of them.
// alpha is null for the game sheets (which carry their own masks) and for
// opaque pictures; for cut-out pictures it holds 255 (drawn) or 0 (clear) per
// pixel, and clear pixels hold kKeyColour.
struct Image {
    int width = 0;
    int height = 0;
    const uint32_t* pixels = nullptr;
    const uint8_t* alpha = nullptr;
};

// Game sheets keep the names and cell layouts the drawing code relies on.
enum class Sheet : int {
    Tiles,           // 32 x 224  block tiles, column 0, rows at Y 0..192; Y 160 is the crate
    Goal,            // 64 x 64   goal: image (0,0) mask (32,0), lit image (0,32) lit mask (32,32)
    Ivy,             // 32 x 64   ivy: image (0,0) mask (0,32)
    Donut,           // 32 x 64   donut
    Spike,           // 32 x 64   spike
    Drink,           // 32 x 64   drink
    SidewaysLift,    // 32 x 64   lift (odd slots)
    UpDownLift,      // 32 x 64   lift (even slots)
    Spring,          // 64 x 64   spring: relaxed (0,0)/(0,32), compressed (32,0)/(32,32)
    Warp,            // 32 x 96   warp, three opaque frames
    Heroine,         // 192 x 96  heroine, 6 x 3 cells
    HeroineMask,     // 192 x 96  heroine masks (shared by Heroine and HeroinePowered)
    HeroinePowered,  // 192 x 96  heroine while powered up
    Logo,            // 180 x 100 title logo image
    LogoMask,        // 180 x 100 title logo mask
    Prompt,          // 220 x 60  title prompt: mask (0,0), image (0,30)
    Ending,          // 317 x 317 ending picture, opaque
    EndingOverlay,   // 316 x 632 ending overlay: image (0,0), mask (0,316)
    PanelLettering,  // 81 x 49   panel title lettering on black, opaque
    GameIcon,        // 32 x 32   the game's window icon, cut-out
    HelpIcon,        // 32 x 32   the help browser's icon, cut-out
    HelpLegend,      // 289 x 32  objects of the help's page 3 legend, opaque on white
                     //           (the top of its 289 x 57 box; the caption goes below)
    HelpBookClosed,  // 33 x 33 closed book of the topic tree, cut-out
    HelpBookOpen,    // 33 x 33 open book, cut-out
    HelpPage,        // 17 x 17   page icon of the topic tree, cut-out
    HandCursor,      // 32 x 32   black and white hand, cut-out; hot spot at kHandHotX/Y
    Count
};

// The fingertip of the hand cursor.
inline constexpr int kHandHotX = 9;
inline constexpr int kHandHotY = 1;

// The sheet's pixels; an out-of-range value gives an empty image.
const Image& Get(Sheet sheet);
// The sheet's name as the enum spells it; "?" for an out-of-range value.
const char* Name(Sheet sheet);

}  // namespace pelo::art
