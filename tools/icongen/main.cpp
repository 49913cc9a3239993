// pelo-icongen ASSETS_DIR PICTURE SIZE OUT.png: writes one size of a desktop
// icon from a picture under assets/, enlarged by a whole number.
#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>

#include "icongen.h"
#include "png.h"

// Nothing is written until the size, the palette and the picture have all proved good. Exit status
// 2 means a bad command line, 1 a picture that cannot be read, scaled or written.
int main(int argc, char** argv) {
    int size = 0;
    // argv[3] is read only when the argument count is right; otherwise the text is empty and the
    // parse fails.
    const std::string_view sizeArg = argc == 5 ? argv[3] : "";
    const auto [end, ec] = std::from_chars(sizeArg.data(), sizeArg.data() + sizeArg.size(), size);
    // The whole argument must be digits: "48px" stops at the p, short of the end, and is refused.
    if (argc != 5 || ec != std::errc{} || end != sizeArg.data() + sizeArg.size() || size <= 0) {
        std::fprintf(stderr, "usage: pelo-icongen ASSETS_DIR PICTURE SIZE OUT.png\n");
        return 2;
    }
    pelo::artgen::Errors errors;
    std::optional<pelo::artgen::Picture> picture;
    // Without a palette the picture stays empty, so one test below covers both failures.
    if (const auto palette = pelo::artgen::LoadPalette(argv[1], errors))
        picture = pelo::artgen::LoadPicture(argv[1], argv[2], *palette, errors);
    for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    if (!picture) return 1;

    const int scale = pelo::icongen::WholeScale(*picture, size);
    if (scale == 0) {
        std::fprintf(stderr, "%s (%dx%d) does not go a whole number of times into a %d px icon\n", argv[2],
                     picture->width, picture->height, size);
        return 1;
    }
    if (!pelo::WritePng(argv[4], size, size, pelo::icongen::Enlarge(*picture, scale), pelo::PngChannels::Rgba)) {
        std::fprintf(stderr, "%s: cannot write\n", argv[4]);
        return 1;
    }
    return 0;
}
