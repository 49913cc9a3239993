// The compiled-in sheets: sizes, masks that agree with their images, and
// every cell the drawing code reads actually holds a picture.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "pelo/art.h"

namespace {

using pelo::art::Image;
using pelo::art::Sheet;

// The top byte is zero because sheet pixels carry nothing there. White with an opaque top byte
// would never equal a mask pixel.
constexpr uint32_t kWhite = 0x00FFFFFF;

// Rows are stored one after another from the top. There is no bounds check: x 32 on a sheet 32
// wide reads the first pixel of the next row, so callers must keep inside the sheet.
uint32_t At(const Image& img, int x, int y) { return img.pixels[static_cast<size_t>(y) * img.width + x]; }

struct Size {
    Sheet sheet;
    const char* name;
    int width, height;
    // Tells whether the sheet must come with an alpha plane; the other sheets must have a null
    // one.
    bool cutout;
};

// Each sheet has a row here, and a new sheet needs one too. Sizes follow the cells inside: Tiles
// is 224 high for seven tiles of 32, and EndingOverlay is 632 high for an image of 316 above its
// mask.
const Size kSizes[] = {
    {Sheet::Tiles, "Tiles", 32, 224, false},
    {Sheet::Goal, "Goal", 64, 64, false},
    {Sheet::Ivy, "Ivy", 32, 64, false},
    {Sheet::Donut, "Donut", 32, 64, false},
    {Sheet::Spike, "Spike", 32, 64, false},
    {Sheet::Drink, "Drink", 32, 64, false},
    {Sheet::SidewaysLift, "SidewaysLift", 32, 64, false},
    {Sheet::UpDownLift, "UpDownLift", 32, 64, false},
    {Sheet::Spring, "Spring", 64, 64, false},
    {Sheet::Warp, "Warp", 32, 96, false},
    {Sheet::Heroine, "Heroine", 192, 96, false},
    {Sheet::HeroineMask, "HeroineMask", 192, 96, false},
    {Sheet::HeroinePowered, "HeroinePowered", 192, 96, false},
    {Sheet::Logo, "Logo", 180, 100, false},
    {Sheet::LogoMask, "LogoMask", 180, 100, false},
    {Sheet::Prompt, "Prompt", 220, 60, false},
    {Sheet::Ending, "Ending", 317, 317, false},
    {Sheet::EndingOverlay, "EndingOverlay", 316, 632, false},
    {Sheet::PanelLettering, "PanelLettering", 81, 49, false},
    {Sheet::GameIcon, "GameIcon", 32, 32, true},
    {Sheet::HelpIcon, "HelpIcon", 32, 32, true},
    {Sheet::HelpLegend, "HelpLegend", 289, 32, false},
    {Sheet::HelpBookClosed, "HelpBookClosed", 33, 33, true},
    {Sheet::HelpBookOpen, "HelpBookOpen", 33, 33, true},
    {Sheet::HelpPage, "HelpPage", 17, 17, true},
    {Sheet::HandCursor, "HandCursor", 32, 32, true},
};

TEST(ArtSheets, EverySheetHasItsNameAndSize) {
    ASSERT_EQ(std::size(kSizes), static_cast<size_t>(Sheet::Count));
    for (const Size& s : kSizes) {
        SCOPED_TRACE(s.name);
        const Image& img = pelo::art::Get(s.sheet);
        EXPECT_STREQ(pelo::art::Name(s.sheet), s.name);
        EXPECT_EQ(img.width, s.width);
        EXPECT_EQ(img.height, s.height);
        // Stops the test here on a null pointer, because the loop below reads the pixels.
        ASSERT_NE(img.pixels, nullptr);
        EXPECT_EQ(img.alpha != nullptr, s.cutout);
        // Comparisons elsewhere in these tests use whole 32-bit values, so a stray top byte would
        // make equal colours look different.
        for (int i = 0; i < img.width * img.height; ++i) ASSERT_EQ(img.pixels[i] >> 24, 0u) << "pixel " << i;
    }
}

TEST(ArtSheets, OutOfRangeSheetIsEmptyNotACrash) {
    // One below the first sheet, the first value past the last, and one far outside. The answer is
    // a picture of width 0 with null pixels, which a caller can test for before reading.
    for (int bad : {-1, static_cast<int>(Sheet::Count), 1000}) {
        const Image& img = pelo::art::Get(static_cast<Sheet>(bad));
        EXPECT_EQ(img.width, 0);
        EXPECT_EQ(img.pixels, nullptr);
        EXPECT_STREQ(pelo::art::Name(static_cast<Sheet>(bad)), "?");
    }
}

// An image region and the mask region the game ANDs before XORing the image.
struct MaskedCell {
    const char* what;
    Sheet image;
    // Top left corner of the image region; mx and my give the same for the mask. Both regions
    // share one width and height, and may lie on the same sheet.
    int ix, iy;
    Sheet mask;
    int mx, my;
    int w, h;
};

std::vector<MaskedCell> AllMaskedCells() {
    // The mask's place differs by sheet: right of the image on Goal, below it on Ivy, and above it
    // on Prompt, whose image starts at row 30. Logo and the heroine keep theirs on a sheet of its
    // own.
    std::vector<MaskedCell> cells = {
        {"goal", Sheet::Goal, 0, 0, Sheet::Goal, 32, 0, 32, 32},
        {"goal lit", Sheet::Goal, 0, 32, Sheet::Goal, 32, 32, 32, 32},
        {"ivy", Sheet::Ivy, 0, 0, Sheet::Ivy, 0, 32, 32, 32},
        {"donut", Sheet::Donut, 0, 0, Sheet::Donut, 0, 32, 32, 32},
        {"spike", Sheet::Spike, 0, 0, Sheet::Spike, 0, 32, 32, 32},
        {"drink", Sheet::Drink, 0, 0, Sheet::Drink, 0, 32, 32, 32},
        {"lift odd", Sheet::SidewaysLift, 0, 0, Sheet::SidewaysLift, 0, 32, 32, 32},
        {"lift even", Sheet::UpDownLift, 0, 0, Sheet::UpDownLift, 0, 32, 32, 32},
        {"spring", Sheet::Spring, 0, 0, Sheet::Spring, 0, 32, 32, 32},
        {"spring pressed", Sheet::Spring, 32, 0, Sheet::Spring, 32, 32, 32, 32},
        {"logo", Sheet::Logo, 0, 0, Sheet::LogoMask, 0, 0, 180, 100},
        {"prompt", Sheet::Prompt, 0, 30, Sheet::Prompt, 0, 0, 220, 30},
        {"ending overlay", Sheet::EndingOverlay, 0, 0, Sheet::EndingOverlay, 0, 316, 316, 316},
    };
    // Six columns by three rows of poses. The normal and powered-up pictures are checked against
    // the same mask, so a change to a pose's outline has to be made in both pictures and the mask.
    for (int y = 0; y < 96; y += 32) {
        for (int x = 0; x < 192; x += 32) {
            cells.push_back({"heroine", Sheet::Heroine, x, y, Sheet::HeroineMask, x, y, 32, 32});
            cells.push_back({"heroine powered up", Sheet::HeroinePowered, x, y, Sheet::HeroineMask, x, y, 32, 32});
        }
    }
    return cells;
}

TEST(ArtSheets, ImagesAreBlackExactlyWhereMasksAreWhite) {
    for (const MaskedCell& c : AllMaskedCells()) {
        SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(c.ix) + "," + std::to_string(c.iy));
        const Image& image = pelo::art::Get(c.image);
        const Image& mask = pelo::art::Get(c.mask);
        int drawn = 0, clear = 0, coloured = 0;
        for (int y = 0; y < c.h; ++y) {
            for (int x = 0; x < c.w; ++x) {
                const uint32_t m = At(mask, c.mx + x, c.my + y);
                const uint32_t p = At(image, c.ix + x, c.iy + y);
                // A grey mask would let some bits of the background through the AND and mix them
                // with the image's bits.
                ASSERT_TRUE(m == 0 || m == kWhite) << "mask grey at " << x << "," << y;
                if (m == kWhite) {
                    // XOR with anything but black would tint the background: red 0xFF0000 over
                    // white 0xFFFFFF gives 0x00FFFF.
                    ASSERT_EQ(p, 0u) << "image shows through a clear pixel at " << x << "," << y;
                    ++clear;
                } else {
                    ++drawn;
                    // Black is allowed in drawn pixels, for outlines say, so those with a colour
                    // are counted apart. A cell of 32 by 32 needs more than 1024 / 20 = 51 of
                    // them; an all-black shape fails.
                    coloured += p != 0;
                }
            }
        }
        // Something to see, and something of the background around it.
        EXPECT_GT(coloured, c.w * c.h / 20);
        EXPECT_GT(clear, 0);
        EXPECT_GT(drawn, 0);
    }
}

// Straight-line distance between two colours in red, green and blue: 0 for equal ones, about 442
// from black to white.
double Distance(uint32_t a, uint32_t b) {
    // Converted to double before the subtraction, since a difference of unsigned values would wrap
    // instead of going negative.
    auto ch = [](uint32_t v, int s) { return static_cast<double>((v >> s) & 0xFF); };
    return std::hypot(ch(a, 16) - ch(b, 16), ch(a, 8) - ch(b, 8), ch(a, 0) - ch(b, 0));
}

// Averages each channel by itself and drops the fraction. The region must hold at least one pixel,
// as the sums are divided by its area.
uint32_t MeanColour(const Image& img, int x0, int y0, int w, int h) {
    double r = 0, g = 0, b = 0;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            const uint32_t p = At(img, x, y);
            r += (p >> 16) & 0xFF;
            g += (p >> 8) & 0xFF;
            b += p & 0xFF;
        }
    }
    const double n = static_cast<double>(w) * h;
    return (static_cast<uint32_t>(r / n) << 16) | (static_cast<uint32_t>(g / n) << 8) | static_cast<uint32_t>(b / n);
}

// Counts distinct colours in a region; a flat or blank one gives 1, which is how the tests below
// tell a picture from an empty cell.
int CountColours(const Image& img, int x0, int y0, int w, int h) {
    std::set<uint32_t> colours;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) colours.insert(At(img, x, y));
    return static_cast<int>(colours.size());
}

TEST(ArtSheets, BlockTilesAreTexturedAndClearlyDistinct) {
    const Image& tiles = pelo::art::Get(Sheet::Tiles);
    std::vector<uint32_t> means;
    for (int t = 0; t < 7; ++t) {
        SCOPED_TRACE("tile at Y " + std::to_string(t * 32));
        EXPECT_GE(CountColours(tiles, 0, t * 32, 32, 32), 4);
        means.push_back(MeanColour(tiles, 0, t * 32, 32, 32));
    }
    // The five stage groups and the hidden stages read apart by their overall
    // colour; the bonus stages flash through 32, 96 and 192.
    const int groups[] = {0, 1, 2, 3, 4, 6};
    // Tile 5, the crate at Y 160, is left out here and compared pixel by pixel below. Taking only
    // a < b checks each pair once. A limit of 40 asks for more than a slight shade: greys of 100
    // and 120 are only about 35 apart.
    for (int a : groups) {
        for (int b : groups) {
            if (a < b) { EXPECT_GT(Distance(means[a], means[b]), 40.0) << "tiles " << a * 32 << " and " << b * 32; }
        }
    }
    // The crate sits among blocks of any stage: it must differ from each of them.
    for (int t : groups) {
        // Compares pixels at the same place in both tiles rather than the means, and more than 512
        // of the 1024 must be over 60 apart. Two tiles with a similar average can still pass when
        // their patterns differ.
        int differing = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) differing += Distance(At(tiles, x, 160 + y), At(tiles, x, t * 32 + y)) > 60;
        EXPECT_GT(differing, 32 * 32 / 2) << "crate and tile " << t * 32;
    }
}

TEST(ArtSheets, OpaqueCellsHoldPictures) {
    const Image& warp = pelo::art::Get(Sheet::Warp);
    for (int f = 0; f < 3; ++f) EXPECT_GE(CountColours(warp, 0, f * 32, 32, 32), 4) << "warp frame " << f;
    // The three frames must differ, or the warp does not blink.
    for (int a = 0; a < 3; ++a) {
        for (int b = a + 1; b < 3; ++b) {
            int differing = 0;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) differing += At(warp, x, a * 32 + y) != At(warp, x, b * 32 + y);
            // Here any difference in a pixel counts, however small, so the number of changed
            // pixels is what matters.
            EXPECT_GT(differing, 100) << "warp frames " << a << " and " << b;
        }
    }
    // These sheets are opaque and have no mask to check, so a minimum number of colours stands in
    // for it and catches a blank or nearly flat picture.
    EXPECT_GE(CountColours(pelo::art::Get(Sheet::Ending), 0, 0, 317, 317), 12);
    EXPECT_GE(CountColours(pelo::art::Get(Sheet::PanelLettering), 0, 0, 81, 49), 3);
    EXPECT_GE(CountColours(pelo::art::Get(Sheet::HelpLegend), 0, 0, 289, 32), 12);
}

// Black in a mask means drawn. Pass mask coordinates: on a sheet that holds both, the image half
// would give true for its black pixels.
bool Drawn(const Image& mask, int x, int y) { return At(mask, x, y) == 0; }

TEST(ArtSheets, IvyJoinsItselfWhenStacked) {
    const Image& ivy = pelo::art::Get(Sheet::Ivy);
    // mask rows 32 (top) and 63 (bottom): the stem must pass through both at
    // touching columns, or a stacked vine shows gaps.
    int joins = 0;
    for (int x = 0; x < 32; ++x) {
        if (!Drawn(ivy, x, 63)) continue;
        // The stem may step one column sideways between two tiles and still touch at a corner. The
        // range check keeps column 31 plus 1 from reading column 0 of the next row.
        for (int dx = -1; dx <= 1; ++dx)
            if (x + dx >= 0 && x + dx < 32 && Drawn(ivy, x + dx, 32)) ++joins;
    }
    EXPECT_GT(joins, 0);
}

TEST(ArtSheets, HeroineStandsOnTheBottomRowOfHerCell) {
    // Ground poses touch the cell's bottom row, so she stands on the block
    // below rather than floating over it.
    const Image& mask = pelo::art::Get(Sheet::HeroineMask);
    // Top left corners of the cells held to this rule. Columns 96 and 128 are left out in all
    // three rows, and so is the cell at 64,64.
    const int ground[][2] = {{0, 0},   {32, 0},   {64, 0}, {160, 0}, {0, 32},  {32, 32},
                             {64, 32}, {160, 32}, {0, 64}, {32, 64}, {160, 64}};
    for (const auto& cell : ground) {
        bool touches = false;
        // One drawn pixel in row 31, the last of the cell, is enough.
        for (int x = 0; x < 32; ++x) touches = touches || Drawn(mask, cell[0] + x, cell[1] + 31);
        EXPECT_TRUE(touches) << "cell " << cell[0] << "," << cell[1];
    }
}

TEST(ArtSheets, PoweredUpHeroineLooksDifferent) {
    const Image& normal = pelo::art::Get(Sheet::Heroine);
    const Image& powered = pelo::art::Get(Sheet::HeroinePowered);
    for (int y = 0; y < 96; y += 32) {
        for (int x = 0; x < 192; x += 32) {
            // Counted afresh for every cell, so a single pose left without its powered-up colours
            // fails even if the others differ widely.
            int differing = 0;
            for (int dy = 0; dy < 32; ++dy)
                for (int dx = 0; dx < 32; ++dx) differing += At(normal, x + dx, y + dy) != At(powered, x + dx, y + dy);
            EXPECT_GT(differing, 60) << "cell " << x << "," << y;
        }
    }
}

TEST(ArtSheets, TitlePromptLettersStandOnARimTwoPixelsWide) {
    // Whatever drifts behind the prompt never comes within two pixels of a
    // letter: every pixel that near is drawn, in the letters or their dark rim.
    const Image& prompt = pelo::art::Get(Sheet::Prompt);  // mask at (0,0), image at (0,30)
    // kH is the height of each half and also the step from a mask row to its image row.
    constexpr int kW = 220, kH = 30, kRim = 2;
    int letters = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const uint32_t p = At(prompt, x, kH + y);
            const int light = ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF);
            // Letters are told from their rim by brightness: the three channels must add up to
            // 480, an average of 160. A pixel of 255, 200, 30 adds up to 485 and counts as a
            // letter.
            if (light < 3 * 160) continue;
            ++letters;
            for (int dy = -kRim; dy <= kRim; ++dy) {
                for (int dx = -kRim; dx <= kRim; ++dx) {
                    // Distance is counted in steps along rows and columns, which makes a diamond
                    // of 13 pixels: (1, 1) is two steps and is checked, (2, 1) is three and is
                    // not.
                    if (std::abs(dx) + std::abs(dy) > kRim) continue;
                    ASSERT_TRUE(Drawn(prompt, x + dx, y + dy)) << "clear at " << x + dx << "," << y + dy;
                }
            }
        }
    }
    // Without this a prompt with no bright pixels would pass, as the loop would have nothing to
    // check.
    EXPECT_GT(letters, 300);
}

// Clearness is stored twice, in the alpha plane and as the key colour, and the two must agree in
// both directions.
TEST(ArtSheets, CutOutPicturesUseTheKeyColourWhereClear) {
    for (Sheet s : {Sheet::GameIcon, Sheet::HelpIcon, Sheet::HelpBookClosed, Sheet::HelpBookOpen, Sheet::HelpPage,
                    Sheet::HandCursor}) {
        SCOPED_TRACE(pelo::art::Name(s));
        const Image& img = pelo::art::Get(s);
        ASSERT_NE(img.alpha, nullptr);
        int clear = 0, drawn = 0;
        for (int i = 0; i < img.width * img.height; ++i) {
            // Partly clear pixels are ruled out because a key colour can only say clear or drawn.
            ASSERT_TRUE(img.alpha[i] == 0 || img.alpha[i] == 255);
            if (img.alpha[i] == 0) {
                ASSERT_EQ(img.pixels[i], pelo::art::kKeyColour);
                ++clear;
            } else {
                // A drawn pixel in the key colour would vanish wherever the key alone decides what
                // is clear.
                ASSERT_NE(img.pixels[i], pelo::art::kKeyColour);
                ++drawn;
            }
        }
        EXPECT_GT(clear, 0);
        EXPECT_GT(drawn, img.width * img.height / 8);
    }
    const Image& hand = pelo::art::Get(Sheet::HandCursor);
    // The alpha plane is laid out like the pixels, row after row, so the same index serves both.
    const int hot = pelo::art::kHandHotY * hand.width + pelo::art::kHandHotX;
    EXPECT_EQ(hand.alpha[hot], 255) << "the hot spot lies on the hand";
}

}  // namespace
