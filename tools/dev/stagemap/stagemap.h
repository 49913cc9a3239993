#pragma once
// Renders the whole world of a stage record, not only the view, with the real
// picture sheets: start, goal, corner markers and every slot number marked.
#include <string>
#include <vector>

#include "core/pixels.h"
#include "stages/stage_record.h"

namespace pelo::stagemap {

struct Map {
    PixelBuffer image;
    std::vector<std::string> notes;  // objects placed too far away to draw, and the like
};

Map Render(const StageRecord& record, int scale);

// 8-bit RGB PNG, deflated.
bool WritePng(const std::string& path, const PixelBuffer& image);

}  // namespace pelo::stagemap
