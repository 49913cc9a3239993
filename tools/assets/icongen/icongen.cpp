/*
 * Fits a drawn picture to an icon: WholeScale finds the factor, and Enlarge repeats each source
 * pixel that many times both ways.
 */
#include "icongen.h"

namespace pelo::icongen {

int WholeScale(const artgen::Picture& picture, int size) {
    // The width test comes first because it keeps zero out of the modulo. A 32 x 32 picture gives
    // 3 for size 96 and 0 for size 48.
    if (picture.width <= 0 || picture.width != picture.height || size <= 0 || size % picture.width != 0) return 0;
    return size / picture.width;
}

std::vector<uint32_t> Enlarge(const artgen::Picture& picture, int scale) {
    const int side = picture.width * scale;
    std::vector<uint32_t> out(static_cast<size_t>(side) * picture.height * scale);
    for (int y = 0; y < picture.height * scale; ++y) {
        for (int x = 0; x < side; ++x) {
            const char c = picture.At(x / scale, y / scale);
            // A character without a colour holds -1 and so turns clear, just like '.'.
            const int32_t rgb = c == '.' ? -1 : picture.palette.rgb[static_cast<unsigned char>(c)];
            out[static_cast<size_t>(y) * side + x] = rgb < 0 ? 0u : 0xFF000000u | static_cast<uint32_t>(rgb);
        }
    }
    return out;
}

}  // namespace pelo::icongen
