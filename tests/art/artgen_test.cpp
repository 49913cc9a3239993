// The art builder: how sources become sheets, and that bad sources are
// reported with a place instead of crashing or building a wrong sheet.
#include "artgen.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using namespace pelo::artgen;

// Knows just R (red) and G (green). Pictures in these tests that use another character must bring
// their own 'colour' line, or are meant to fail.
Palette TwoColours() {
    Palette p;
    Errors e;
    EXPECT_TRUE(ParsePalette("# test\nR ff0000 red\nG 00ff00\n", "pal", p, e));
    return p;
}

// A tiny build in memory: pictures by name, one manifest.
struct Build {
    std::map<std::string, Picture> pictures;
    Manifest manifest;
    Errors errors;

    // ASSERT_TRUE leaves only this function, so after a bad picture the calling test still goes
    // on, without that picture.
    void Add(const std::string& name, const std::string& text) {
        auto pic = ParsePicture(text, name, TwoColours(), errors);
        ASSERT_TRUE(pic) << (errors.empty() ? "" : errors.back());
        pictures[name] = *pic;
    }
    // Composes only the first sheet of the manifest. Bad manifest text ends here with nullopt,
    // before a sheet is looked up; at(0) would throw if a manifest parsed well but listed none.
    std::optional<Composed> Run(const std::string& manifestText) {
        if (!ParseManifest(manifestText, "sheets.txt", manifest, errors)) return std::nullopt;
        // Hands out pointers into the map, which stay valid while the Build lives and the entry is
        // not removed. An unknown name adds the "missing" error that the bad-sheet test looks for.
        PictureSource source = [this](const std::string& n) -> const Picture* {
            auto it = pictures.find(n);
            if (it == pictures.end()) {
                errors.push_back(n + ": missing");
                return nullptr;
            }
            return &it->second;
        };
        return Compose(manifest.sheets.at(0), manifest, source, errors);
    }
};

// Three wide and two high, with no symmetry, so that a flip or a shifted row shows up in the
// pixels.
const char* kArrow = "size 3 2\npixels\nR..\nRG.\n";

TEST(ArtGen, ImageAndMaskComeFromOnePicture) {
    Build b;
    b.Add("arrow", kArrow);
    auto sheet = b.Run("sheet S 3 4\nimage arrow 0 0\nmask arrow 0 2\n");
    ASSERT_TRUE(sheet) << b.errors.front();
    // The sheet is 3 by 4: the image fills rows 0 and 1, the mask rows 2 and 3. The second source
    // line here holds the last image row and the first mask row.
    const std::vector<uint32_t> want = {
        0xFF0000, 0x000000, 0x000000,                                // image: black where clear
        0xFF0000, 0x00FF00, 0x000000, 0x000000, 0xFFFFFF, 0xFFFFFF,  // mask: black under the picture, white where clear
        0x000000, 0x000000, 0xFFFFFF,
    };
    EXPECT_EQ(sheet->pixels, want);
}

TEST(ArtGen, FlipRemapOpaqueAndCutout) {
    Build b;
    b.Add("arrow", kArrow);
    b.Add("dot", "size 1 1\ncolour Z 123456\npixels\nZ\n");
    auto sheet = b.Run(
        "remap swap R=G G=R\n"
        "sheet S 3 2 fill 0000ff\nopaque arrow 0 0 flip remap swap\n");
    ASSERT_TRUE(sheet);
    // The top row "R.." flips to "..R" and remaps to "..G"; the bottom row "RG." becomes ".GR",
    // then ".RG". Clear cells keep the blue fill.
    const std::vector<uint32_t> flipped = {0x0000FF, 0x0000FF, 0x00FF00, 0x0000FF, 0xFF0000, 0x00FF00};
    EXPECT_EQ(sheet->pixels, flipped);

    // A separate Build, so that this sheet is the first of its own manifest and sheets.at(0) finds
    // it.
    Build c;
    c.Add("dot", "size 1 1\ncolour Z 123456\npixels\nZ\n");
    auto cut = c.Run("sheet C 2 1 cutout\nover dot 1 0\n");
    ASSERT_TRUE(cut);
    // The pixel that nothing covers stays wholly 0, while the dot at column 1 gets alpha 0xFF.
    EXPECT_EQ(cut->pixels, (std::vector<uint32_t>{0x00000000, 0xFF123456}));  // alpha in the top byte
}

TEST(ArtGen, BadPicturesAreReportedWithTheirPlace) {
    const struct {
        const char* why;
        const char* text;
        const char* says;
    } cases[] = {
        {"no size", "pixels\nR\n", "no 'size'"},
        {"zero size", "size 0 3\npixels\n", "expected 'size W H'"},
        {"huge size", "size 99999 1\npixels\n", "expected 'size W H'"},
        {"size not a number", "size 3x 2\npixels\n", "expected 'size W H'"},
        {"short row", "size 3 2\npixels\nR..\nR.\n", "p:4: row 1 has 2 characters"},
        {"missing row", "size 3 2\npixels\nR..\n", "only 1 of 2 rows"},
        {"unknown character", "size 3 1\npixels\nRQ.\n", "'Q' at column 1 has no colour"},
        {"control character", "size 2 1\npixels\nR\x01\n", "has no colour"},
        {"text after the rows", "size 1 1\npixels\nR\nR\n", "text after the last row"},
        {"colour for '.'", "size 1 1\ncolour . 000000\npixels\nR\n", "'.' is transparent"},
        {"bad colour", "size 1 1\ncolour Z 12345g\npixels\nR\n", "bad colour"},
        {"unknown word", "size 1 1\nwibble\npixels\nR\n", "unknown word 'wibble'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        Errors errors;
        EXPECT_FALSE(ParsePicture(c.text, "p", TwoColours(), errors));
        // Stops before front() is called on an empty list. Only the first error is compared, so a
        // parser that reports further ones after it still passes.
        ASSERT_FALSE(errors.empty());
        EXPECT_NE(errors.front().find(c.says), std::string::npos) << errors.front();
    }
}

TEST(ArtGen, BadSheetListsAreReported) {
    // The arrow is 3 by 2, so it fills the sheet exactly and a shift of one column no longer fits.
    // In "far place" the column is the largest 32-bit int, where adding the picture's width would
    // overflow.
    const struct {
        const char* why;
        const char* manifest;
        const char* says;
    } cases[] = {
        {"placement outside the sheet", "sheet S 3 2\nimage arrow 1 0\n", "does not fit"},
        {"negative place", "sheet S 3 2\nimage arrow -1 0\n", "does not fit"},
        {"far place", "sheet S 3 2\nimage arrow 2147483647 0\n", "does not fit"},
        {"unknown remap", "sheet S 3 2\nimage arrow 0 0 remap nope\n", "no remap named 'nope'"},
        {"remap to a colourless character", "remap r R=Q\nsheet S 3 2\nimage arrow 0 0 remap r\n", "without a colour"},
        {"missing picture", "sheet S 3 2\nimage ghost 0 0\n", "ghost: missing"},
        {"placement before a sheet", "image arrow 0 0\n", "before any 'sheet'"},
        {"unknown option", "sheet S 3 2\nimage arrow 0 0 sideways\n", "unknown placement option"},
        {"sheet twice", "sheet S 3 2\nsheet S 3 2\n", "listed twice"},
        {"bad sheet size", "sheet S 3\n", "expected 'sheet NAME W H"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A fresh Build for each case keeps errors of the case before out of errors.front().
        Build b;
        b.Add("arrow", kArrow);
        EXPECT_FALSE(b.Run(c.manifest));
        ASSERT_FALSE(b.errors.empty());
        EXPECT_NE(b.errors.front().find(c.says), std::string::npos) << b.errors.front();
    }
}

TEST(ArtGen, EmittedSourcePacksRuns) {
    Composed c;
    c.name = "Donut";
    c.width = 4;
    c.height = 1;
    // Three equal pixels and a single one must come out as two runs, each written as a count and a
    // value: 3 times 7, then 1 time 9.
    c.pixels = {7, 7, 7, 9};
    const std::string cpp = EmitCpp({c});
    EXPECT_NE(cpp.find(" 3,0x00000007, 1,0x00000009,"), std::string::npos) << cpp;
    EXPECT_NE(cpp.find("{Sheet::Donut, \"Donut\", 4, 1, false, kDonut"), std::string::npos) << cpp;
}

TEST(ArtGen, SourcesWithWindowsLineEndsRead) {
    Errors errors;
    auto pic = ParsePicture("size 2 1\r\npixels\r\nRG\r\n", "p", TwoColours(), errors);
    ASSERT_TRUE(pic);
    // The carriage return must not be taken for a cell: "RG" fits the declared width of 2, and a
    // third character would not.
    EXPECT_EQ(pic->cells, "RG");
}

}  // namespace
