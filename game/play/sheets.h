#pragma once
// The picture sheets as pixel buffers, built once from the compiled-in art.
#include "core/pixels.h"

namespace pelo {

struct Sheets {
    PixelBuffer tiles, goal, ivy, donut, spike, drink, sidewaysLift, upDownLift, spring, warp;
    PixelBuffer heroine, heroineMask, heroinePowered, logo, logoMask, prompt, panelLettering;
    // The ending's two pictures hold two thirds of all the sheets' pixels:
    // built at their first use, not at start-up.
    const PixelBuffer& Ending() const;
    const PixelBuffer& EndingOverlay() const;
};

const Sheets& GameSheets();

}  // namespace pelo
