#pragma once
// The numbers that tune the heroine and the objects she meets, each named once.
// Distances are play-area pixels, speeds pixels per frame.
#include "core/checked.h"
#include "core/game_state.h"

namespace pelo {

// Heroine speeds (the scroller zeroes WalkStep / VertStep while the world moves instead).
constexpr int kWalkStep = 6;
constexpr int kVertStep = 10;
constexpr double kHighJump = 1.6;     // jump factor with the drink or from a spring
constexpr double kDrinkFall = 1.2;    // fall factor with the drink
constexpr double kClimbFactor = 0.5;  // climbing speed as a part of VertStep
constexpr int kRideNudge = 2;         // extra step while a lift or a script carries her
constexpr int kSwingOff = 2;          // extra step leaving the ivy sideways
constexpr int kShortHopPhase = 4;     // a tapped jump ends in this phase
constexpr int kSpan = 32;             // objects are 32 by 32: one stands 32 above the block under it

// A speed in whole pixels from a factor of another; a factor that does not
// come out whole fails the build.
consteval int WholePixels(double v) {
    const int n = static_cast<int>(v < 0 ? v - 0.5 : v + 0.5);
    if (n != v) throw "not a whole number of pixels";
    return n;
}

// Whole-pixel speeds that follow from the ones above. The scroller moves the
// world by them in place of her, and lifts travel at the walking and climbing
// speeds, so a rider keeps her place while the view follows her.
constexpr int kPushStep = WholePixels(kWalkStep / 3.0);                 // pushing the crate
constexpr int kClimbStep = WholePixels(kClimbFactor * kVertStep);       // climbing, vertical lifts
constexpr int kHighJumpAmplitude = WholePixels(kHighJump * kVertStep);  // jump curve with the drink or a spring
constexpr int kDrinkFallStep = WholePixels(kDrinkFall * kVertStep);     // falling with the drink

// Contact windows: squared per-axis distances, as the engine compares them.
constexpr long long kWithin19 = 400;     // d*d < 400: |d| <= 19
constexpr long long kWithin30 = 900;     // d*d <= 900: |d| <= 30
constexpr long long kSpikeSide = 400;    // spikes: d*d <= 400, |d| <= 20 sideways
constexpr long long kSpikeHeight = 300;  // and d*d <= 300, |d| <= 17 up or down

// Block contact (centre of block minus centre of heroine, vertically).
constexpr int kCeilingFar = -36;  // above this distance the head is free
constexpr int kCeilingNear = -5;
constexpr int kFloorNear = 12;
constexpr int kFloorFar = 36;
constexpr int kWallAbove = -14;  // wall window, vertical
constexpr int kWallBelow = 18;
constexpr int kWallSide = 10;  // a block must be more than this beside her to be a wall

// Fall-out guard.
constexpr int kFallOutY = 2000;
constexpr int kFallOutReturnY = 100;

// Donuts towards an extra life.
constexpr int kDonutsPerLife = 10;

// Where the engine parks a taken donut or drink.
constexpr int kTakenDonutX = 1200;
constexpr int kTakenDrinkX = 5200;

// The summoned spike.
constexpr int kSummonFlashTicks = 1000;  // SummonTicks below this flash the background
constexpr int kSummonRadiusStart = 120;  // it starts this far from her ...
constexpr int kSummonClosest = 3;        // ... and closes in to this

// Counters, each running from 1 (or 0) up to its top and then round again,
// or held there.
constexpr int kFrameTickTop = 1000;       // FrameTick: 1 to this
constexpr int kLiftClockATop = 50;        // LiftClockA: one lap of the lifts that run on it
constexpr int kLiftClockBTop = 110;       // LiftClockB
constexpr int kScriptClockTop = 30000;    // ScriptClock: the circling spikes' angle counter
constexpr int kAnimPhases = 3;            // AnimPhase: the status tick's three-step blink
constexpr int kClimbTicksTop = 10;        // ClimbTicks
constexpr int kTitlePoseTicks = 20;       // TitleTicks: a new demo mode after this many
constexpr int kTitlePoses = 7;            // TitlePose: 1 to this once drawn (0 before the first draw)
constexpr int kEndingTicksHeld = 20000;   // EndingTicks stops here
constexpr int kEndingOverlayTicks = 100;  // the ending's overlay shows until then
constexpr int kDeathFrames = 72;          // the death sequence's frames: the restart comes at the last
constexpr int kClearFrames = 71;          // frames on the goal before the next set-up

// A table index read from the state; one outside its table fails the
// statement like any other overflow.
inline int Slot(int index, int count) {
    if (index < 0 || index >= count) throw Overflow{};
    return index;
}

// The end of a sequence lets go of every input: a held key must be pressed again.
inline void ReleaseInputs(GameState& s) { s.RightHeld = s.LeftHeld = s.JumpHeld = s.UpHeld = s.DownHeld = kFalse; }

}  // namespace pelo
