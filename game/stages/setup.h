#pragma once
#include "core/game.h"
#include "stages/stage_record.h"

namespace pelo {

// Paints the 201 bands of a gradient into the background picture.
void PaintGradient(PixelBuffer& picture, const BackgroundGradient& gradient, int backgroundWidth);

// Applies a record to the game: wipes the old stage, repaints the background,
// places the heroine and writes every slot of every table.
void SetUpStage(Game& g, const StageRecord& record);

}  // namespace pelo
