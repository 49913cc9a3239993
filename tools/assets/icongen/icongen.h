#pragma once
// The desktop icons: a drawn picture enlarged by a whole number with nearest
// neighbour, so each size stays as crisp as the picture it comes from.
#include <cstdint>
#include <vector>

#include "artgen.h"

namespace pelo::icongen {

// How many times the picture goes into a square icon of `size` pixels; 0 when
// the picture is not square or `size` is not a whole multiple of it.
int WholeScale(const artgen::Picture& picture, int size);

// 0xAARRGGBB pixels of the picture enlarged `scale` times; its clear pixels
// are fully transparent.
std::vector<uint32_t> Enlarge(const artgen::Picture& picture, int scale);

}  // namespace pelo::icongen
