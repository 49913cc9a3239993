#pragma once
// A frame's picture as the list of transfers that make it. Two frames' lists
// tell where their pictures can differ, so a frame redraws only there.
#include <cstdint>
#include <vector>

#include "core/pixels.h"

namespace pelo {

struct DrawOp {
    const PixelBuffer* src;
    int x, y, width, height;  // where in the picture
    int sx, sy;               // from where in src
    Rop rop;
    friend bool operator==(const DrawOp&, const DrawOp&) = default;
};
using DrawList = std::vector<DrawOp>;

// What the back buffer's play area shows, as the drawing that made it over
// the background of a given version.
struct ShownDrawing {
    DrawList ops;
    uint64_t backgroundVersion = 0;
    bool valid = false;  // false once anything else wrote the back buffer
    // Landing the last transfers beyond the play area changed no pixel there.
    bool settledBeyond = false;
};

}  // namespace pelo
