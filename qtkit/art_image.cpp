/*
 * Builds a QImage from an art sheet pixel by pixel, then cursors from that image; a missing sheet
 * becomes a null image, which the cursor code answers with the plain arrow.
 */
#include "qtkit/art_image.h"

#include <QPixmap>

namespace pelo::qtkit {

QImage ArtImage(art::Sheet sheet) {
    const art::Image& art = art::Get(sheet);
    if (art.width <= 0 || art.height <= 0 || art.pixels == nullptr) return {};
    QImage image(art.width, art.height, QImage::Format_ARGB32);
    for (int y = 0; y < art.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < art.width; ++x) {
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(art.width) + static_cast<size_t>(x);
            const uint32_t alpha = art.alpha != nullptr ? art.alpha[i] : 0xFFu;
            // A fully clear pixel loses its colour and becomes 0; otherwise alpha 0xFF with
            // 0x123456 gives 0xFF123456.
            line[x] = alpha != 0 ? (alpha << 24) | (art.pixels[i] & 0x00FFFFFFu) : 0u;
        }
    }
    return image;
}

QCursor ArtCursor(art::Sheet sheet, QPoint hotSpot) {
    const QImage picture = ArtImage(sheet);
    if (picture.isNull()) return QCursor(Qt::ArrowCursor);
    return QCursor(QPixmap::fromImage(picture), hotSpot.x(), hotSpot.y());
}

}  // namespace pelo::qtkit
