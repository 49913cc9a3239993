// The desktop icons: whole-number enlargements only, clear parts transparent.
#include "icongen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace pelo::artgen;
using pelo::icongen::Enlarge;
using pelo::icongen::WholeScale;

// Reads a picture against a palette of two letters, R for red and G for green. A failed parse is
// recorded with its last message and gives back an empty Picture, so the caller's checks still run
// instead of dereferencing nothing.
Picture Parse(const std::string& text) {
    Palette palette;
    Errors errors;
    EXPECT_TRUE(ParsePalette("R ff0000\nG 00ff00\n", "pal", palette, errors));
    auto picture = ParsePicture(text, "p", palette, errors);
    EXPECT_TRUE(picture) << (errors.empty() ? "" : errors.back());
    return picture ? *picture : Picture{};
}

TEST(IconGen, OnlyWholeMultiplesOfASquarePicture) {
    const Picture square = Parse("size 2 2\npixels\nRG\n.R\n");
    const Picture wide = Parse("size 2 1\npixels\nRG\n");
    // The cases hold references, so the pictures they name must outlive the table.
    struct Case {
        const Picture& picture;
        int size;
        int scale;
    } cases[] = {
        {square, 2, 1}, {square, 16, 8}, {square, 3, 0},  // 1.5 times would blur or drop pixels
        {square, 1, 0},                                   // smaller than the drawing
        {square, 0, 0}, {square, -4, 0}, {wide, 4, 0},
    };
    // The scale is the asked size over the side when that divides evenly, 16 / 2 = 8, and 0 for
    // any size that can't be made.
    for (const Case& c : cases) EXPECT_EQ(WholeScale(c.picture, c.size), c.scale) << c.size;
}

TEST(IconGen, EnlargesPixelsIntoSolidBlocks) {
    const Picture picture = Parse("size 2 2\npixels\nRG\n.R\n");
    const uint32_t red = 0xFFFF0000, green = 0xFF00FF00, clear = 0;
    const std::vector<uint32_t> want = {
        red,   red,   red,   green, green, green,  //
        red,   red,   red,   green, green, green,  //
        red,   red,   red,   green, green, green,  //
        clear, clear, clear, red,   red,   red,    //
        clear, clear, clear, red,   red,   red,    //
        clear, clear, clear, red,   red,   red,
    };
    // Pixel (x, y) of the result comes from (x / 3, y / 3): column 2 of row 3 takes pixel (0, 1),
    // which is clear.
    EXPECT_EQ(Enlarge(picture, 3), want);
    EXPECT_EQ(Enlarge(picture, 1), (std::vector<uint32_t>{red, green, clear, red}));
}

}  // namespace
