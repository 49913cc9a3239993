/*
 * Makes the fonts and pictures the windows use: named fonts get fallback faces and a fixed pixel
 * size, and raw pixel arrays are copied row by row into QImages that own their memory.
 */
#include "shell/look.h"

#include <cmath>

#include <QFontDatabase>
#include <QIcon>

namespace pelo::shell {

void InstallFontSubstitutes() {
    static bool done = false;
    if (done) return;
    done = true;
    const QStringList gothic{QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")};
    QFont::insertSubstitutions(kGothic, gothic);
    QFont::insertSubstitutions(kPop, gothic);
    QFont::insertSubstitutions(kAmericana, {QStringLiteral("DejaVu Serif"), QStringLiteral("IPAPGothic")});
}

QFont PointFont(const QString& family, double points, bool bold, bool italic) {
    QFont font(family);
    // A point is 1/72 inch, so 9 points become 12 pixels and 15.75 become 21, whatever the
    // screen's own resolution.
    font.setPixelSize(static_cast<int>(std::nearbyint(points * 96.0 / 72.0)));
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

QImage SheetImage(const PixelBuffer& sheet, int x, int y, int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    // A region may reach past the sheet: pixels outside it are skipped below and stay black.
    image.fill(Qt::black);
    for (int row = 0; row < h; ++row) {
        if (y + row < 0 || y + row >= sheet.height) continue;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int col = 0; col < w; ++col) {
            if (x + col < 0 || x + col >= sheet.width) continue;
            line[col] = sheet.At(x + col, y + row) | kOpaque;
        }
    }
    return image;
}

QImage ArtImage(art::Sheet sheet) {
    const art::Image& art = art::Get(sheet);
    QImage image(art.width, art.height, QImage::Format_ARGB32);
    for (int y = 0; y < art.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < art.width; ++x) {
            const size_t i = static_cast<size_t>(y) * art.width + x;
            // A picture without an alpha table is fully opaque.
            const uint32_t alpha = art.alpha ? art.alpha[i] : 255u;
            // Fully clear pixels lose their colour too.
            line[x] = alpha ? (art.pixels[i] & 0x00FFFFFFu) | (alpha << 24) : 0u;
        }
    }
    return image;
}

}  // namespace pelo::shell
