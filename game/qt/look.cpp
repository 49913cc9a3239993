/*
 * Copies a rectangle of a sheet into a new image, leaving whatever falls outside the sheet black.
 */
#include "qt/look.h"

namespace pelo::shell {

QImage SheetImage(const PixelBuffer& sheet, int x, int y, int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::black);
    for (int row = 0; row < h; ++row) {
        if (y + row < 0 || y + row >= sheet.height) continue;
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int col = 0; col < w; ++col) {
            // With x = -2, columns 0 and 1 stay black.
            if (x + col < 0 || x + col >= sheet.width) continue;
            line[col] = sheet.At(x + col, y + row) | kOpaque;
        }
    }
    return image;
}

}  // namespace pelo::shell
