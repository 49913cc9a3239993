#pragma once
// Every record of the game and the three number tables built on them.
#include <optional>

#include "stages/stage_record.h"

namespace pelo {

const StageRecord& TitleRecord();
const StageRecord& EndingRecord();
const StageRecord& BonusStageA();
const StageRecord& BonusStageB();

// The record of stage n (1-22, 80, 81), or none while that stage is not in the catalogue.
const StageRecord* FindStage(int n);

// n -> stage n for 1-22, 80, 81; anything else -> title.
const StageRecord& StageByNumber(int n);
// The same mapping, used by the death sequence.
const StageRecord& RestartTable(int n);
// n -> stage n + 1 for 1-21, 80 -> 81, anything else -> title.
const StageRecord& NextStageTable(int n);

// Builders of the regular stages, one file each; a stage not designed yet
// returns none and is played as the title.
std::optional<StageRecord> MakeStage(int n);

}  // namespace pelo
