#pragma once
// Pictures of the game's sheets for its windows. Fonts, colours and the art
// library's own pictures are the Qt helpers both programs share (qtkit).
#include <QImage>

#include "core/pixels.h"

namespace pelo::shell {

// A region of a picture sheet as an opaque image.
QImage SheetImage(const PixelBuffer& sheet, int x, int y, int w, int h);

}  // namespace pelo::shell
