#pragma once
// The picture sheets as pixel buffers, built once from the compiled-in art.
#include "core/pixels.h"

namespace pelo {

struct Sheets {
    PixelBuffer Picture5, Doa, Bou, Donat, Toge, Wain, idou, Tateidou, Bane, NazoB;
    PixelBuffer sati0, sati1, sati2, dailogo0, dailogo1, Picture9, End_Pic, Picture8, Picture6;
};

const Sheets& GameSheets();

}  // namespace pelo
