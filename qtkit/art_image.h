#pragma once
// Pictures of the art library as Qt images, for windows, icons and cursors.
#include <QCursor>
#include <QImage>
#include <QPoint>

#include "pelo/art.h"

namespace pelo::qtkit {

// The whole sheet as an ARGB32 image: clear where a cut-out picture is clear,
// opaque everywhere else. Null for a sheet that is missing.
QImage ArtImage(art::Sheet sheet);

// A cursor of a cut-out picture with its hot spot; the arrow when the picture is missing.
QCursor ArtCursor(art::Sheet sheet, QPoint hotSpot);

}  // namespace pelo::qtkit
