#pragma once
// Fonts, colours and pictures of the game's windows. Sizes are pixels at 96
// dots per inch, as the windows were laid out.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include "core/pixels.h"
#include "pelo/art.h"

namespace pelo::shell {

// The fonts the windows name, mapped once onto installed faces.
inline const QString kGothic = QStringLiteral("ＭＳ Ｐゴシック");
inline const QString kPop = QStringLiteral("HG創英角ポップ体");
inline const QString kAmericana = QStringLiteral("Americana BT");
void InstallFontSubstitutes();

// A named font at a point size, held at the pixel size it had at 96 dpi.
QFont PointFont(const QString& family, double points, bool bold = false, bool italic = false);

inline const QColor kFaceGrey(192, 192, 192);
inline const QColor kBlue(0, 0, 255);
inline const QColor kDarkRed(192, 0, 0);

// A region of a picture sheet as an opaque image.
QImage SheetImage(const PixelBuffer& sheet, int x, int y, int w, int h);
// A cut-out picture of the art library (icons) with its transparency.
QImage ArtImage(art::Sheet sheet);

}  // namespace pelo::shell
