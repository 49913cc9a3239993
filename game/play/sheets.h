#pragma once
// The picture sheets as pixel buffers, built once from the compiled-in art.
#include "core/pixels.h"

namespace pelo {

struct Sheets {
    PixelBuffer tiles, goal, ivy, donut, spike, drink, sidewaysLift, upDownLift, spring, warp;
    PixelBuffer heroine, heroineMask, heroinePowered, logo, logoMask, prompt, ending, endingOverlay, panelLettering;
};

const Sheets& GameSheets();

}  // namespace pelo
