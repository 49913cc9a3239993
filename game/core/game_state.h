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
// One list gives the struct, the JSON dump, field lookup by name, equality
// and the hash. It is grouped by region: the world, the heroine, the
// sequences, the stage scripts, and the shell with its settings. Its order is
// the one the hash and the JSON follow, which every recorded checkpoint
// depends on, so a region may come in more than one run of it; a new field
// goes at the end of its region's last run.
// clang-format off

// The world: the stage's objects (tables and single ones) ...
#define PELO_WORLD_OBJECTS(X, A)                                                      \
    A(i16, BlockX, kBlocks) A(i16, BlockY, kBlocks)                                   \
    A(i16, SpikeX, kSpikes) A(i16, SpikeY, kSpikes)                                   \
    A(i16, SpringX, kSprings) A(i16, SpringY, kSprings) A(i16, SpringPressed, kSprings) \
    A(i16, IvyX, kIvy) A(i16, IvyY, kIvy)                                             \
    A(i16, DonutX, kDonuts) A(i16, DonutY, kDonuts)                                   \
    A(i16, WarpAX, kWarpMembers) A(i16, WarpAY, kWarpMembers)                         \
    A(i16, WarpBX, kWarpMembers) A(i16, WarpBY, kWarpMembers)                         \
    A(i16, WarpCX, kWarpMembers) A(i16, WarpCY, kWarpMembers)                         \
    X(i16, GoalX) X(i16, GoalY) X(i16, DrinkX) X(i16, DrinkY)                         \
    X(i16, CrateX) X(i16, CrateY) X(i16, CrateSupport) X(i16, SummonX) X(i16, SummonY)
// ... and where the frame logic found them: object minus heroine.
#define PELO_WORLD_CONTACT(X, A)                                                      \
    A(i16, BlockDX, kBlocks) A(i16, BlockDY, kBlocks)                                 \
    A(i16, SpikeDX, kSpikes) A(i16, SpikeDY, kSpikes)                                 \
    A(i16, SpringDX, kSprings) A(i16, SpringDY, kSprings)                             \
    A(i16, IvyDX, kIvy) A(i16, IvyDY, kIvy)                                           \
    X(i16, CrateDX) X(i16, CrateDY)
// The heroine: where she is, how she moves and what she touches ...
#define PELO_HEROINE(X, A)                                                            \
    X(i16, HeroX) X(i16, HeroY) X(i16, Facing) X(i16, WalkStep) X(i16, VertStep)      \
    X(i16, Pose) X(i16, WalkFrame) X(i16, ClimbFlip) X(i16, ClimbTicks)               \
    X(i16, InJump) X(i16, JumpPhase) X(i16, JumpHoldTicks)                            \
    X(i16, SpringLaunch) X(i16, SpringIndex)                                          \
    X(i16, HeadFree) X(i16, Airborne) X(i16, LeftFree) X(i16, RightFree)              \
    X(i16, FloorIndex) X(i16, CeilingIndex) X(i16, WallIndex)                         \
    X(i16, OnIvy) X(i16, IvyIndex) X(i16, PoweredUp) X(uint8_t, Pushing)              \
    X(i16, WalkLocked) X(i16, RidingLift) X(i16, RiddenLift) X(i16, LiftRising)       \
    X(i16, Ride120) X(i16, Ride118) X(i16, Ride116) X(i16, WasAirborne)
// The sequences: a death or a clear under way ...
#define PELO_SEQUENCE_RUN(X, A)                                                       \
    X(i16, Dying) X(i16, GoalReached) X(i16, GoalLit) X(i16, SequenceTicks)
// ... the heroine's held inputs ...
#define PELO_HEROINE_INPUTS(X, A)                                                     \
    X(i16, RightHeld) X(i16, LeftHeld) X(i16, UpHeld) X(i16, DownHeld) X(i16, JumpHeld)
// ... the world's motion: lifts, warps, the summoned spike and the view ...
#define PELO_WORLD_MOTION(X, A)                                                       \
    X(i16, LiftClockA) X(i16, LiftClockB)                                             \
    X(i16, Lift120State) X(i16, Lift118State) X(i16, Lift116State)                    \
    X(i16, WarpALock) X(i16, WarpBLock) X(i16, WarpCLock)                             \
    X(i16, WarpATarget) X(i16, WarpBTarget) X(i16, WarpCTarget)                       \
    X(i16, SpikeSummoned) X(i16, SummonTicks) X(i16, SummonRadius)                    \
    X(i16, ScrollRightOk) X(i16, ScrollLeftOk) X(i16, ScrollUpOk) X(i16, ScrollDownOk) \
    X(i16, HeroRising) X(i16, HeroSinking) X(i16, FrameTick)
// ... the run of a game: phase, stage, lives and donuts, the title's and the
// ending's counters, the slow animation and the sound lock ...
#define PELO_SEQUENCE_PROGRESS(X, A)                                                  \
    X(i16, PlayPhase) X(i16, StageNo) X(i16, PendingStage) X(uint8_t, BonusDraw)      \
    X(i16, Lives) X(i16, DonutCount) X(i16, BonusLivesTaken) X(i16, AnimPhase)        \
    X(i16, TitlePose) X(i16, TitleTicks) X(i16, EndingTicks)                          \
    X(i16, SoundLock) X(i16, SoundLockTicks)                                          \
    X(i16, BackgroundWidth) X(i16, WaitDialogRequested)
// ... the stage scripts' own variables ...
#define PELO_STAGE_SCRIPTS(X, A)                                                      \
    X(i16, ScriptClock) A(i16, Stage16SpikeStep, kStage16Steps) X(i16, Stage12SpikeStep) \
    X(i16, Stage13Trigger) X(i16, Stage17Lift) X(i16, Stage21Trigger)                 \
    X(i16, Stage21Spike5Step) X(i16, Stage21Spike6Step) X(i16, Stage21Spike7Step)     \
    X(i16, Stage21Spike8StepX) X(i16, Stage21Spike8StepY)                             \
    X(i16, Stage21Spike9StepX) X(i16, Stage21Spike9StepY)                             \
    X(i16, Stage21Spike10StepX) X(i16, Stage21Spike10StepY)                           \
    X(i16, Stage22Trigger) X(i16, Stage22SpikeStep) X(i16, Stage80Trigger)            \
    X(i16, Stage81SpikeStep)
// ... and the shell with its settings: the frame loop's clock readings, the
// settings, the song, the generator and the heroine's last sheet.
#define PELO_SHELL(X, A)                                                              \
    X(int32_t, FpsFrames) X(int32_t, FpsStart) X(int32_t, FrameStart) X(int32_t, FrameWait) \
    X(int32_t, WaitMs) X(i16, InputMode) X(int32_t, MusicHandle)                     \
    X(uint32_t, RandomState, kRandomSeed) X(uint8_t, HeroDrawnPowered)

#define PELO_STATE_FIELDS(X, A)                                                       \
    PELO_WORLD_OBJECTS(X, A) PELO_WORLD_CONTACT(X, A) PELO_HEROINE(X, A)              \
    PELO_SEQUENCE_RUN(X, A) PELO_HEROINE_INPUTS(X, A) PELO_WORLD_MOTION(X, A)         \
    PELO_SEQUENCE_PROGRESS(X, A) PELO_STAGE_SCRIPTS(X, A) PELO_SHELL(X, A)
// clang-format on

struct GameState {
#define PELO_FIELD(type, name, ...) type name{__VA_ARGS__};
#define PELO_ARRAY(type, name, count) type name[count]{};
    PELO_STATE_FIELDS(PELO_FIELD, PELO_ARRAY)
#undef PELO_FIELD
#undef PELO_ARRAY
};

// Only PlayPhase 0 lets the play logic and the keys' presses act.
inline bool Playing(const GameState& s) { return s.PlayPhase == kPlaying; }

// InputMode: the joystick, or anything else for the keyboard (the joystick
// switch writes kKeyboardMode back).
constexpr int kJoystickMode = 2;
constexpr int kKeyboardMode = 1;
inline bool JoystickSelected(const GameState& s) { return s.InputMode == kJoystickMode; }

bool operator==(const GameState& a, const GameState& b);

// The whole record as one JSON object keyed by field name.
std::string ToJson(const GameState& s);

// A hash of every field, for checkpoints of recorded runs.
uint64_t StateHash(const GameState& s);

// Reads a field by name ("HeroX", "BlockX[1]"); false when there is no such field.
bool ReadField(const GameState& s, const std::string& name, long long& value);

}  // namespace pelo
