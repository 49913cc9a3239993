// pelo-icongen ASSETS_DIR PICTURE SIZE OUT.png: writes one size of a desktop
// icon from a picture under assets/, enlarged by a whole number.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli.h"
#include "icongen.h"
#include "number.h"
#include "png.h"

namespace {

// Makes one icon in a fixed order: operands, palette, picture, scale, PNG. Each step needs the
// result of the one before, so the first failure ends the run, and the output is not touched until
// the scale is known to be whole.
constexpr pelo::ToolHelp kTool{"pelo-icongen", "usage: pelo-icongen ASSETS_DIR PICTURE SIZE OUT.png\n",
                               "Writes PICTURE (a drawn picture under ASSETS_DIR) as a square SIZE x SIZE\n"
                               "PNG with transparency, each pixel enlarged by the same whole number.\n"};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args;
    if (const auto stop = pelo::ReadOperands(kTool, argc, argv, 4, 4, "give ASSETS_DIR PICTURE SIZE OUT.png", args))
        return *stop;
    int size = 0;
    // With sizes of zero and below refused here, a scale of 0 further down can only come from the
    // picture's own dimensions.
    if (!pelo::ParseNumber(args[2], size) || size <= 0)
        return pelo::CommandLineError(kTool, "SIZE must be a whole number above 0: " + args[2]);
    pelo::artgen::Errors errors;
    std::optional<pelo::artgen::Picture> picture;
    // The picture is parsed against the shared palette; without one it stays empty, so the single
    // test below covers both failures.
    if (const auto palette = pelo::artgen::LoadPalette(argv[1], errors))
        picture = pelo::artgen::LoadPicture(argv[1], argv[2], *palette, errors);
    for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    if (!picture) return 1;

    const int scale = pelo::icongen::WholeScale(*picture, size);
    // A picture that is not square also ends here, and the message shows both its sides.
    if (scale == 0) {
        std::fprintf(stderr, "%s (%dx%d) does not go a whole number of times into a %d px icon\n", argv[2],
                     picture->width, picture->height, size);
        return 1;
    }
    // Past the check, the picture's side times scale equals size, so Enlarge returns exactly size
    // x size pixels: a 16 x 16 picture at size 48 has scale 3 and fills 48 x 48.
    if (!pelo::WritePng(argv[4], size, size, pelo::icongen::Enlarge(*picture, scale), pelo::PngChannels::Rgba)) {
        std::fprintf(stderr, "%s: cannot write\n", argv[4]);
        return 1;
    }
    return 0;
}
