#pragma once
// The stages in play: the records a game sets up, and what each stage changes
// of the common rules. The original game is the built-in set
// (stages/catalogue.h), with its stages' scripts and special rules; a set made
// from maps has records with none of them.
#include <optional>
#include <stdexcept>

#include "core/game_state.h"

namespace pelo {

struct StageRecord;  // stages/stage_record.h: the data of one screen

// A stage script: a gimmick that works on fixed slots of the tables.
using StageScript = void (*)(GameState&);

// What one stage changes of the common rules. The frame looks them up by the
// number in play (StageNo), so a bonus stage, which keeps the number of the
// stage cleared before it, plays by that stage's rules.
struct StageRules {
    // Row of the block tile sheet its blocks show; none: no block is drawn.
    std::optional<int> tileRow{};
    // Secret inputs, by the block she stands on (FloorIndex): Down and Jump
    // held on the first give ten lives once a game; Up and Jump on the
    // second, with no donut taken, ask for the stage select, and a jump from
    // the second is silent.
    std::optional<int> tenLivesBlock{};
    std::optional<int> stageSelectBlock{};
    // A lift slot that runs its timetable wherever it is placed (the others
    // stand still once placed far to the right).
    std::optional<int> liftRunningAnywhere{};
    // The stage's own platform carries her up: the view rises with it as it
    // does with a rising lift.
    bool (*carriesUp)(const GameState&) = nullptr;
    // Scripts, by where in the frame they run:
    StageScript afterWarps = nullptr;          // right after the warps, while playing (a bonus stage too)
    StageScript afterFallOutGuard = nullptr;   // after the fall-out guard, in any phase (a bonus stage too)
    StageScript endOfFrame = nullptr;          // last, while the stage itself is played (not a bonus stage)
    StageScript endOfFrameAnyPhase = nullptr;  // after that, in any phase (not a bonus stage)
};

class StageSet {
public:
    virtual ~StageSet() = default;
    virtual const StageRecord& Title() const = 0;
    virtual const StageRecord& Ending() const = 0;
    // The record played as stage n, or none (the title and the ending are no stages).
    virtual const StageRecord* Stage(int n) const = 0;
    // Clearing stage n leads to the ending.
    virtual bool IsLast(int n) const = 0;
    // What follows a clear of stage n (not the last) with the bonus draw
    // `draw`: the next stage, or a bonus stage.
    virtual const StageRecord& AfterClear(int n, int draw) const = 0;
    // Where a death on stage n leads with lives left.
    virtual const StageRecord& AfterDeath(int n) const = 0;
    // The rules of whatever is played under number n.
    virtual const StageRules& RulesOf(int n) const = 0;
};

// Stage n, or the title when the set has no such stage.
inline const StageRecord& StageOrTitle(const StageSet& set, int n) {
    const StageRecord* stage = set.Stage(n);
    return stage ? *stage : set.Title();
}

// A game asked for its stages before any were given to it.
struct NoStageSet : std::logic_error {
    NoStageSet() : std::logic_error("the game has no set of stages") {}
};

}  // namespace pelo
