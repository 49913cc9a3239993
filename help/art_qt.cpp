/*
 * Turns sheets of the shared picture library into Qt images and a mouse cursor. Both public
 * functions go through ToImage, whose null image stands for a missing sheet; Picture passes it on,
 * while HandCursor falls back to the arrow.
 */
#include "art_qt.h"

#include <QPixmap>

#include "pelo/art.h"

namespace pelo::help {
namespace {

// Copies a sheet into an ARGB image; a sheet with an alpha plane keeps it.
QImage ToImage(const art::Image& art) {
    if (art.width <= 0 || art.height <= 0 || art.pixels == nullptr) return {};
    QImage image(art.width, art.height, QImage::Format_ARGB32);
    for (int y = 0; y < art.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < art.width; ++x) {
            const size_t i = static_cast<size_t>(y) * static_cast<size_t>(art.width) + static_cast<size_t>(x);
            const uint32_t alpha = art.alpha != nullptr ? art.alpha[i] : 0xffu;
            // The top byte of the source pixel is masked off so that it cannot mix with the alpha:
            // 0x00336699 with alpha 0x80 becomes 0x80336699. Without an alpha plane each pixel is
            // opaque.
            row[x] = (alpha << 24) | (art.pixels[i] & 0x00ffffffu);
        }
    }
    return image;
}

art::Sheet SheetOf(HelpPicture picture) {
    switch (picture) {
        case HelpPicture::Icon: return art::Sheet::HelpIcon;
        case HelpPicture::Legend: return art::Sheet::HelpLegend;
        case HelpPicture::BookClosed: return art::Sheet::HelpBookClosed;
        case HelpPicture::BookOpen: return art::Sheet::HelpBookOpen;
        case HelpPicture::Page: return art::Sheet::HelpPage;
    }
    // Reached only by a value outside the enum's names.
    return art::Sheet::HelpIcon;
}

}  // namespace

QImage Picture(HelpPicture picture) { return ToImage(art::Get(SheetOf(picture))); }

QCursor HandCursor() {
    const QImage hand = ToImage(art::Get(art::Sheet::HandCursor));
    if (hand.isNull()) return QCursor(Qt::ArrowCursor);
    return QCursor(QPixmap::fromImage(hand), art::kHandHotX, art::kHandHotY);
}

}  // namespace pelo::help
