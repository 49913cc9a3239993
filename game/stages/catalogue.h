#pragma once
// Every record of the game, each registered once with everything that belongs
// to it, and the number tables built on them.
#include <string>
#include <vector>

#include "core/game.h"
#include "core/stage_set.h"
#include "stages/stage_record.h"
#include "stages/summary.h"

namespace pelo {

// One record of the game as its own file states it: the summary row it must
// match, and the record (built from the row: name, number, start, facing,
// goal and its pedestal, corner markers, drink, crate, background,
// parameters and parking come from there), with its tile and, for some
// stages, scripts and rules of their own.
struct StageEntry {
    StageSummary row;
    StageRecord record;
};

// The original game's stages: the catalogue below as a set, with its
// stages' scripts and special rules.
const StageSet& BuiltInStages();

// A game that plays the built-in stages.
inline Game BuiltInGame() {
    Game g;
    g.stages = &BuiltInStages();
    return g;
}

// Every entry: the title, the stages in order of number, the ending, bonus A
// and bonus B.
const std::vector<StageEntry>& Catalogue();

// The last stage of the ordinary run: clearing it leads to the ending.
constexpr int kLastStage = 22;

const StageRecord& TitleRecord();
const StageRecord& EndingRecord();
const StageRecord& BonusStageA();
const StageRecord& BonusStageB();

// The record of stage n (1-22, 80, 81), or null for any other number.
const StageRecord* FindStage(int n);

// n -> stage n for 1-22, 80, 81; anything else -> title.
const StageRecord& StageByNumber(int n);
// The same mapping, used by the death sequence.
const StageRecord& RestartTable(int n);
// n -> stage n + 1 while both are stages (1-21, 80), anything else -> title.
const StageRecord& NextStageTable(int n);

// Every row, in the catalogue's order: title, 1-22, 80, 81, the ending and
// both bonus stages.
const std::vector<StageSummary>& StageSummaries();

// The row for a stage number (0 title, 24 ending), or null.
const StageSummary* SummaryFor(int number);
// The row for a record, found by its number, or by name for the bonus stages.
const StageSummary* SummaryFor(const StageRecord& record);

// A record against its own row (CheckRecord in summary.h).
std::vector<std::string> CheckRecord(const StageRecord& record);

// A record with every slot parked at the row's first parking value (lifts at
// its lift parking, warps at kWarpPark) and the row's own fields filled in:
// the corner markers (blocks 0 and 1) and, where there is a goal to reach,
// its pedestal under it. Each stage's builder starts from it and places the
// rest of its objects.
StageRecord RecordFromRow(const StageSummary& row);

}  // namespace pelo
