// What the play area repaints: only the blocks that changed, and all of them.
#include <gtest/gtest.h>

#include <QImage>
#include <QRegion>

#include "core/pixels.h"
#include "qt/changed_area.h"

using namespace pelo;
using namespace pelo::shell;

namespace {

// Nine blocks of 32 and a last one of 29 make up this width.
constexpr int kSide = 317;

// Compares the top-left 317 x 317 only, so a larger buffer may differ beyond it. QImage gives
// RGB32 pixels with a top byte of 0xff, so the buffer's colours must carry it too.
bool Same(const QImage& shown, const PixelBuffer& back) {
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if (shown.pixel(x, y) != back.At(x, y)) return false;
    return true;
}

// A 32 x 32 square of colour at (x, y).
void Square(PixelBuffer& b, int x, int y, uint32_t colour) { b.FillRect(x, y, x + 31, y + 31, colour); }

TEST(ChangedArea, RepaintsTheChangedBlocksOnly) {
    const uint32_t sky = Rgb(40, 80, 200);
    struct Case {
        const char* what;
        void (*change)(PixelBuffer&);
        QRegion expected;
    };
    // Columns widen to whole 32-pixel blocks while rows stay exact: a pixel at (150, 160) gives
    // columns 128 to 159 of row 160 alone, and a square over columns 40 to 71 touches the blocks
    // at 32 and 64.
    const Case cases[] = {
        {"nothing", [](PixelBuffer&) {}, QRegion()},
        {"one pixel", [](PixelBuffer& b) { b.At(150, 160) = Rgb(1, 2, 3); }, QRegion(128, 160, 32, 1)},
        {"the last pixel, in the narrow last block", [](PixelBuffer& b) { b.At(316, 316) = Rgb(1, 2, 3); },
         QRegion(288, 316, 29, 1)},
        {"outside the shown square", [](PixelBuffer& b) { b.At(319, 5) = Rgb(1, 2, 3); }, QRegion()},
        {"a sprite on a block boundary", [](PixelBuffer& b) { Square(b, 40, 100, Rgb(220, 20, 20)); },
         QRegion(32, 100, 64, 32)},
        {"two sprites at one height, far apart",
         [](PixelBuffer& b) {
             // Both squares share their rows, yet the blocks between them must stay out of the
             // region.
             Square(b, 0, 10, Rgb(220, 20, 20));
             Square(b, 256, 10, Rgb(220, 20, 20));
         },
         QRegion(0, 10, 32, 32) + QRegion(256, 10, 32, 32)},
        {"everything", [](PixelBuffer& b) { b.Fill(Rgb(0, 0, 0)); }, QRegion(0, 0, kSide, kSide)},
    };
    for (const Case& c : cases) {
        PixelBuffer back(321, 321, sky);
        QImage shown(kSide, kSide, QImage::Format_RGB32);
        // Black differs from the sky, so the first copy has the whole square to bring over.
        shown.fill(QColor(0, 0, 0));
        CopyChanges(back, shown);
        ASSERT_TRUE(Same(shown, back)) << c.what;

        // Taken before the change, because the first CopyChanges below updates the shown image and
        // would leave the second nothing to find.
        QImage looked = shown.copy();
        c.change(back);
        EXPECT_EQ(CopyChanges(back, shown), c.expected) << c.what;
        // Told that all of it may have changed, the same answer.
        EXPECT_EQ(CopyChanges(back, looked, {{0, 0, 160, 321}, {160, 0, 161, 321}}), c.expected) << c.what;
        EXPECT_TRUE(Same(shown, back)) << c.what;
        // The copy above already levelled the two, so a repeat finds no difference.
        EXPECT_TRUE(CopyChanges(back, shown).isEmpty()) << c.what;
    }
}

TEST(ChangedArea, AMovingSpriteRepaintsWhereItWasAndWhereItIs) {
    PixelBuffer back(321, 321, Rgb(40, 80, 200));
    QImage shown(kSide, kSide, QImage::Format_RGB32);
    Square(back, 100, 200, Rgb(220, 20, 20));
    CopyChanges(back, shown);
    // Painting the background colour over the old square erases it, so both places differ from the
    // image.
    Square(back, 100, 200, Rgb(40, 80, 200));
    Square(back, 104, 198, Rgb(220, 20, 20));
    const QRegion changed = CopyChanges(back, shown);
    // The old square spans columns 100 to 131 and rows 200 to 231, the new one 104 to 135 and 198
    // to 229: together 36 x 34 from (100, 198).
    EXPECT_TRUE(changed.contains(QRect(100, 198, 36, 34)));
    EXPECT_TRUE(QRegion(96, 198, 64, 34).contains(changed.boundingRect()));
    EXPECT_TRUE(Same(shown, back));
}

TEST(ChangedArea, LooksOnlyWhereTheFrameSaysItMayHaveChanged) {
    PixelBuffer back(321, 321, Rgb(40, 80, 200));
    QImage shown(kSide, kSide, QImage::Format_RGB32);
    CopyChanges(back, shown);
    Square(back, 64, 64, Rgb(220, 20, 20));
    Square(back, 224, 224, Rgb(220, 20, 20));
    // Rectangles are x, y, width, height. The first covers rows 32 to 95, just enough for the
    // square at 64; the second runs past the picture and starts below the square at 224.
    EXPECT_EQ(CopyChanges(back, shown, {{32, 32, 96, 64}, {0, 300, 400, 400}}), QRegion(64, 64, 32, 32));
    EXPECT_EQ(shown.pixel(70, 70), Rgb(220, 20, 20));
    EXPECT_EQ(shown.pixel(230, 230), Rgb(40, 80, 200));  // not looked at, not copied
}

}  // namespace
