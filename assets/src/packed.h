#pragma once
// Run-length packed sheets, as written by pelo-artgen and unpacked by art.cpp.
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "pelo/art.h"

namespace pelo::art::packed {

struct PackedSheet {
    Sheet sheet;
    const char* name;
    int width;
    int height;
    bool cutout;           // top byte of each value is the alpha
    const uint32_t* runs;  // pairs of (count, value)
    size_t runValues;      // number of uint32_t in runs
};

extern const PackedSheet kSheets[];
extern const size_t kSheetCount;

}  // namespace pelo::art::packed
