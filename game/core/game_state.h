#pragma once
// The one record of all game state. Field names, widths and meanings are the
// game's own; every 16-bit field is an i16 (checked on store).
#include <cstdint>
#include <string>

#include "core/checked.h"
#include "core/random.h"

namespace pelo {

// Table sizes.
constexpr int kBlocks = 121;  // 0-120; 111-120 are lifts
constexpr int kSpikes = 41;
constexpr int kSprings = 21;
constexpr int kIvy = 21;
constexpr int kDonuts = 31;
constexpr int kWarpMembers = 2;
constexpr int kStage16Steps = 19;

// Flag values.
constexpr int kTrue = -1;
constexpr int kFalse = 0;
constexpr uint8_t kPushing = 255;

// PlayPhase values.
enum Phase : int16_t {
    kPlaying = 0,
    kClearing = 1,
    kDyingPhase = 2,
    kTitle = 3,
    kPaused = 4,
    kStageSelect = 7,
    kQuitting = 8
};

// Stage numbers with a meaning of their own.
constexpr int kTitleStage = 0;
constexpr int kEndingStage = 24;
constexpr int kNoPendingStage = 50;

// The draw after a clear (BonusDraw) gives 1 to kDraws: below kFirstBonusDraw
// the next stage, up to kLastBonusADraw bonus A, above it bonus B.
constexpr int kDraws = 50;
constexpr int kFirstBonusDraw = 45;  // BonusDraw at or above: a bonus stage is in play
constexpr int kLastBonusADraw = 47;
constexpr int kFirstBonusBDraw = kLastBonusADraw + 1;

// X(type, name[, initial]) for a scalar, A(type, name, count) for an array.
// One list gives the struct, the JSON dump, field lookup by name and equality.
// clang-format off
#define PELO_STATE_FIELDS(X, A)                                                        \
    /* object tables */                                                               \
    A(i16, BlockX, kBlocks) A(i16, BlockY, kBlocks)                                   \
    A(i16, SpikeX, kSpikes) A(i16, SpikeY, kSpikes)                                   \
    A(i16, SpringX, kSprings) A(i16, SpringY, kSprings) A(i16, SpringPressed, kSprings) \
    A(i16, IvyX, kIvy) A(i16, IvyY, kIvy)                                             \
    A(i16, DonutX, kDonuts) A(i16, DonutY, kDonuts)                                   \
    A(i16, WarpAX, kWarpMembers) A(i16, WarpAY, kWarpMembers)                         \
    A(i16, WarpBX, kWarpMembers) A(i16, WarpBY, kWarpMembers)                         \
    A(i16, WarpCX, kWarpMembers) A(i16, WarpCY, kWarpMembers)                         \
    /* single objects */                                                              \
    X(i16, GoalX) X(i16, GoalY) X(i16, DrinkX) X(i16, DrinkY)                         \
    X(i16, CrateX) X(i16, CrateY) X(i16, CrateSupport) X(i16, SummonX) X(i16, SummonY) \
    /* scratch tables of the frame logic: object minus heroine */                     \
    A(i16, BlockDX, kBlocks) A(i16, BlockDY, kBlocks)                                 \
    A(i16, SpikeDX, kSpikes) A(i16, SpikeDY, kSpikes)                                 \
    A(i16, SpringDX, kSprings) A(i16, SpringDY, kSprings)                             \
    A(i16, IvyDX, kIvy) A(i16, IvyDY, kIvy)                                           \
    X(i16, CrateDX) X(i16, CrateDY)                                                   \
    /* heroine */                                                                     \
    X(i16, HeroX) X(i16, HeroY) X(i16, Facing) X(i16, WalkStep) X(i16, VertStep)      \
    X(i16, Pose) X(i16, WalkFrame) X(i16, ClimbFlip) X(i16, ClimbTicks)               \
    X(i16, InJump) X(i16, JumpPhase) X(i16, JumpHoldTicks)                            \
    X(i16, SpringLaunch) X(i16, SpringIndex)                                          \
    X(i16, HeadFree) X(i16, Airborne) X(i16, LeftFree) X(i16, RightFree)              \
    X(i16, FloorIndex) X(i16, CeilingIndex) X(i16, WallIndex)                         \
    X(i16, OnIvy) X(i16, IvyIndex) X(i16, PoweredUp) X(uint8_t, Pushing)              \
    X(i16, WalkLocked) X(i16, RidingLift) X(i16, RiddenLift) X(i16, LiftRising)       \
    X(i16, Ride120) X(i16, Ride118) X(i16, Ride116) X(i16, WasAirborne)               \
    X(i16, Dying) X(i16, GoalReached) X(i16, GoalLit) X(i16, SequenceTicks)           \
    /* held inputs */                                                                 \
    X(i16, RightHeld) X(i16, LeftHeld) X(i16, UpHeld) X(i16, DownHeld) X(i16, JumpHeld) \
    /* contact and motion of the world */                                             \
    X(i16, LiftClockA) X(i16, LiftClockB)                                             \
    X(i16, Lift120State) X(i16, Lift118State) X(i16, Lift116State)                    \
    X(i16, WarpALock) X(i16, WarpBLock) X(i16, WarpCLock)                             \
    X(i16, WarpATarget) X(i16, WarpBTarget) X(i16, WarpCTarget)                       \
    X(i16, SpikeSummoned) X(i16, SummonTicks) X(i16, SummonRadius)                    \
    X(i16, ScrollRightOk) X(i16, ScrollLeftOk) X(i16, ScrollUpOk) X(i16, ScrollDownOk) \
    X(i16, HeroRising) X(i16, HeroSinking) X(i16, FrameTick)                          \
    /* progress and counters */                                                       \
    X(i16, PlayPhase) X(i16, StageNo) X(i16, PendingStage) X(uint8_t, BonusDraw)      \
    X(i16, Lives) X(i16, DonutCount) X(i16, BonusLivesTaken) X(i16, AnimPhase)        \
    X(i16, TitlePose) X(i16, TitleTicks) X(i16, EndingTicks)                          \
    X(i16, SoundLock) X(i16, SoundLockTicks)                                          \
    X(i16, BackgroundWidth) X(i16, WaitDialogRequested)                               \
    /* stage scripts */                                                               \
    X(i16, ScriptClock) A(i16, Stage16SpikeStep, kStage16Steps) X(i16, Stage12SpikeStep) \
    X(i16, Stage13Trigger) X(i16, Stage17Lift) X(i16, Stage21Trigger)                 \
    X(i16, Stage21Spike5Step) X(i16, Stage21Spike6Step) X(i16, Stage21Spike7Step)     \
    X(i16, Stage21Spike8StepX) X(i16, Stage21Spike8StepY)                             \
    X(i16, Stage21Spike9StepX) X(i16, Stage21Spike9StepY)                             \
    X(i16, Stage21Spike10StepX) X(i16, Stage21Spike10StepY)                           \
    X(i16, Stage22Trigger) X(i16, Stage22SpikeStep) X(i16, Stage80Trigger)            \
    X(i16, Stage81SpikeStep)                                                          \
    /* frame loop and settings */                                                     \
    X(int32_t, FpsFrames) X(int32_t, FpsStart) X(int32_t, FrameStart) X(int32_t, FrameWait) \
    X(int32_t, WaitMs) X(i16, InputMode) X(int32_t, MusicHandle)                     \
    /* what the next frame also depends on: the generator, the heroine's sheet */    \
    X(uint32_t, RandomState, kRandomSeed) X(uint8_t, HeroDrawnPowered)
// clang-format on

struct GameState {
#define PELO_FIELD(type, name, ...) type name{__VA_ARGS__};
#define PELO_ARRAY(type, name, count) type name[count]{};
    PELO_STATE_FIELDS(PELO_FIELD, PELO_ARRAY)
#undef PELO_FIELD
#undef PELO_ARRAY
};

bool operator==(const GameState& a, const GameState& b);

// The whole record as one JSON object keyed by field name.
std::string ToJson(const GameState& s);

// A hash of every field, for checkpoints of recorded runs.
uint64_t StateHash(const GameState& s);

// Reads a field by name ("HeroX", "BlockX[1]"); false when there is no such field.
bool ReadField(const GameState& s, const std::string& name, long long& value);

}  // namespace pelo
