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

// Blocks of kChangeBlock pixels of a row, joined down the rows into
// rectangles that do not overlap.
using ChangedBlocks = std::vector<QRect>;

// Copies into shown what differs in from (both compared over the area they
// share) and returns where. With `within`, looks only inside those
// rectangles (which do not overlap), where the frame said its picture may
// have changed.
ChangedBlocks CopyChangedBlocks(const PixelBuffer& from, QImage& shown, const std::vector<PixelRect>* within = nullptr);

// The same as a region.
QRegion CopyChanges(const PixelBuffer& from, QImage& shown);
QRegion CopyChanges(const PixelBuffer& from, QImage& shown, const std::vector<PixelRect>& within);

}  // namespace pelo::shell
