/*
 * Reduces a game state to hash keys that tell whether two situations are alike, and tells which
 * blocks have left their starting places. The constructor records the objects' places by slot;
 * later calls convert places through block 0, which undoes the shift of the view, and compare them
 * with that record. Both sides walk the objects through ForEachObject, so its slot order ties them
 * together.
 */
#include "proof/world.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <utility>

#include "core/tuning.h"
#include "session/session.h"

namespace pelo::proof {
namespace {

struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void Mix(long long v) {
        h ^= static_cast<uint64_t>(v) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 1099511628211ull;
    }
};

// Rounds towards minus infinity for a positive b, so cells keep one size across zero: FloorDiv(-1,
// 8) is -1 and FloorDiv(-9, 8) is -2, where plain division would put -1 in cell 0.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Objects farther than this from her on both axes do not decide her next moves.
constexpr int kNear = 3 * kSpan;

bool Near(Place a, Place b) { return std::abs(a.x - b.x) <= kNear && std::abs(a.y - b.y) <= kNear; }

// Blocks, spikes, springs and warp members, in that order, by slot.
template <class F>
void ForEachObject(const GameState& s, F&& f) {
    // Blocks must stay first, since MovedBlocks indexes start_ by the bare block slot.
    for (int i = 0; i < kBlocks; ++i) f(s.BlockX[i], s.BlockY[i]);
    for (int i = 0; i < kSpikes; ++i) f(s.SpikeX[i], s.SpikeY[i]);
    for (int i = 0; i < kSprings; ++i) f(s.SpringX[i], s.SpringY[i]);
    for (int m = 0; m < kWarpMembers; ++m) {
        f(s.WarpAX[m], s.WarpAY[m]);
        f(s.WarpBX[m], s.WarpBY[m]);
        f(s.WarpCX[m], s.WarpCY[m]);
    }
}

}  // namespace

// Block 0 has not shifted yet, so raw coordinates go in as world ones. If it stood at x 100 and is
// now at 68, In maps a point at 50 to 50 - (68 - 100) = 82.
World::World(const GameState& s) : origin_{s.BlockX[0], s.BlockY[0]} {
    ForEachObject(s, [&](int x, int y) { start_.push_back({x, y}); });
}

World::Key World::KeyOf(const GameState& s, uint8_t held, int grain) const {
    Hasher k;
    const Place hero = Hero(s);
    k.Mix(FloorDiv(hero.x, grain));
    k.Mix(FloorDiv(hero.y, grain));
    for (int v : std::initializer_list<int>{s.InJump, s.Airborne, s.OnIvy, s.SpringLaunch, s.PoweredUp, s.Pushing,
                                            s.WarpALock, s.WarpBLock, s.WarpCLock, s.WarpATarget, s.WarpBTarget,
                                            s.WarpCTarget, s.Stage13Trigger, s.Stage17Lift, s.Stage21Trigger,
                                            s.Stage22Trigger, s.Stage80Trigger})
        k.Mix(v);
    const Place crate = In(s, s.CrateX, s.CrateY);
    k.Mix(FloorDiv(crate.x, grain));
    k.Mix(FloorDiv(crate.y, grain));
    size_t slot = 0;
    ForEachObject(s, [&](int x, int y) {
        const Place now = In(s, x, y), then = start_[slot++];
        // The slot was counted above even when this returns, to stay in step. The starting place
        // is tested too, so an object that has gone far from a spot near her still counts.
        if (now == then || (!Near(now, hero) && !Near(then, hero))) return;
        k.Mix(static_cast<long long>(slot));
        k.Mix(FloorDiv(now.x, grain));
        k.Mix(FloorDiv(now.y, grain));
    });
    const uint64_t coarse = k.h;

    // Raw coordinates are needed here: seen through In, block 0 never moves. The hash runs on from
    // the coarse state, so the fine key covers that as well.
    k.Mix(FloorDiv(s.BlockX[0] - origin_.x, kSpan));
    k.Mix(FloorDiv(s.BlockY[0] - origin_.y, kSpan));
    const bool rising = s.InJump == kTrue;
    // The keys whose flags the game still holds down.
    int acting = 0;
    for (const auto& [flag, key] :
         {std::pair{s.LeftHeld, session::kL}, std::pair{s.RightHeld, session::kR}, std::pair{s.UpHeld, session::kU},
          std::pair{s.DownHeld, session::kD}, std::pair{s.JumpHeld, session::kJ}})
        if (flag == kTrue) acting |= key;
    // The jump's values count as 0 unless she is rising, so leftovers of an earlier jump do not
    // split equal situations.
    for (int v : std::initializer_list<int>{rising ? int{s.JumpPhase} : 0,
                                            rising ? std::min<int>(s.JumpHoldTicks, 2) : 0,  // a tap or a hold
                                            rising ? s.FrameTick & 1 : 0,  // the phase advances on even ticks
                                            s.Facing,
                                            s.HeadFree,
                                            s.LeftFree,
                                            s.RightFree,
                                            s.WalkStep == 0,
                                            s.VertStep == 0,
                                            s.ScrollRightOk,
                                            s.ScrollLeftOk,
                                            s.ScrollUpOk,
                                            s.ScrollDownOk,
                                            s.FloorIndex,
                                            s.RidingLift,
                                            s.Ride120,
                                            s.Ride118,
                                            s.Ride116,
                                            s.WalkLocked,
                                            held & ~acting})  // held, but let go of by the game: pressed again
        k.Mix(v);
    return {coarse, k.h};
}

// Slot 0 is always false, because In maps block 0 back to origin_.
std::vector<bool> World::MovedBlocks(const GameState& s) const {
    std::vector<bool> moved(kBlocks, false);
    for (int i = 0; i < kBlocks; ++i)
        moved[static_cast<size_t>(i)] = In(s, s.BlockX[i], s.BlockY[i]) != start_[static_cast<size_t>(i)];
    return moved;
}

}  // namespace pelo::proof
