#pragma once
// What changed between the back buffer and the picture on the screen, so that
// only that is repainted and sent to the X server: a still picture costs
// nothing, a moving sprite only its own few blocks.
#include <vector>

#include <QImage>
#include <QRegion>

#include "core/pixels.h"

namespace pelo::shell {

// Width of the blocks that a changed row is compared and repainted in.
inline constexpr int kChangeBlock = 32;

// Copies into shown what differs in from (both compared over the area they
// share) and returns where: blocks of kChangeBlock pixels of a row, joined
// down the rows into rectangles.
QRegion CopyChanges(const PixelBuffer& from, QImage& shown);
// The same, looking only within these rectangles (which do not overlap),
// where the frame said its picture may have changed.
QRegion CopyChanges(const PixelBuffer& from, QImage& shown, const std::vector<PixelRect>& within);

}  // namespace pelo::shell
