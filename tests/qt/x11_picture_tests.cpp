// The play area's frames sent straight to the X server are the very pixels
// its paint event draws: each a whole block at every zoom, and only inside
// the rectangles that changed.
#include <gtest/gtest.h>

#include <vector>

#include <QImage>
#include <QRegion>

#include "core/game.h"
#include "core/pixels.h"
#include "qt/play_area.h"
#include "qt/x11_picture.h"
#include "qt/zoom.h"
#include "support/qt_environment.h"

using namespace pelo;
using namespace pelo::shell;

namespace {

TEST(X11Picture, ZoomedRectsAreWhatThePlayAreaPaints) {
    // No two neighbours alike, so a block shifted by one pixel shows.
    PixelBuffer back(321, 321, 0);
    for (int y = 0; y < back.height; ++y)
        for (int x = 0; x < back.width; ++x) back.At(x, y) = Rgb((x * 7) & 255, (y * 5) & 255, (x ^ y) & 255);
    PlayArea area(nullptr);
    area.Show(back);
    ASSERT_EQ(area.DirectFrames(), 0) << "offscreen, Qt paints";

    const uint32_t untouched = 0xff123456;
    const QRegion cases[] = {
        QRegion(150, 160, 1, 1),                             // one pixel
        QRegion(288, 0, 29, kPlayArea),                      // the narrow last block column
        QRegion(0, 10, 32, 32) + QRegion(256, 300, 32, 17),  // apart, one at the bottom
        QRegion(0, 0, kPlayArea, kPlayArea),                 // all of it
        QRegion(300, 300, 40, 40),                           // partly past the picture
    };
    for (int zoom = kMinZoom; zoom <= kMaxZoom; ++zoom) {
        ZoomWindow(&area, zoom);
        const QImage painted = area.grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(painted.size(), QSize(321, 321) * zoom);
        const int side = kPlayArea * zoom;
        for (const QRegion& rects : cases) {
            std::vector<uint32_t> out(static_cast<size_t>(side) * static_cast<size_t>(side), untouched);
            ZoomRects(area.Shown(), {rects.begin(), rects.end()}, zoom, out.data(), side);
            int wrong = 0;
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) {
                    const uint32_t got =
                        out[static_cast<size_t>(y) * static_cast<size_t>(side) + static_cast<size_t>(x)];
                    const bool inside = rects.contains(QPoint(x / zoom, y / zoom));
                    const uint32_t want =
                        inside ? painted.pixel(x + PlayArea::kBorder * zoom, y + PlayArea::kBorder * zoom) : untouched;
                    wrong += (got | 0xff000000u) != want;
                }
            EXPECT_EQ(wrong, 0) << "zoom " << zoom << ", rects " << rects.boundingRect().x() << ","
                                << rects.boundingRect().y();
        }
    }
}

}  // namespace
