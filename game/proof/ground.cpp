#include "proof/ground.h"

#include <algorithm>
#include <cstdlib>

#include "core/tuning.h"

namespace pelo::proof {
namespace {

constexpr int kWatched = 110;          // frames: the longest lift timetable
constexpr int kFarBelow = 20 * kSpan;  // out of every reach of hers

bool Standing(const GameState& s) {
    return s.PlayPhase == kPlaying && s.Dying != kTrue && s.Airborne == kFalse && s.InJump == kFalse &&
           s.OnIvy == kFalse;
}

// The block she stands on, one span under her; -1 when there is none.
int Underfoot(const GameState& s) {
    if (!Standing(s)) return -1;
    for (int i = 0; i < kBlocks; ++i)
        if (std::abs(s.BlockX[i] - s.HeroX) < kSpan && s.BlockY[i] - s.HeroY == kSpan) return i;
    return -1;
}

}  // namespace

Ground Survey(session::Session& session, const World& world) {
    using Moment = session::Session::Moment;
    const Moment start = session.Save();
    GameState& s = session.State();
    Ground ground;
    ground.moving.assign(kBlocks, false);

    // The blocks that move while the stage runs with nothing held.
    session.Hold(0);
    for (int f = 0; f < kWatched && s.Dying != kTrue && s.PlayPhase == kPlaying; ++f) {
        session.Frame(std::nullopt, false);
        const std::vector<bool> moved = world.MovedBlocks(s);
        for (size_t i = 0; i < moved.size(); ++i) {
            if (!moved[i]) continue;
            ground.moving[i] = true;
            const Place p = world.In(s, s.BlockX[i], s.BlockY[i]);
            if (std::find(ground.movingSeen.begin(), ground.movingSeen.end(), p) == ground.movingSeen.end())
                ground.movingSeen.push_back(p);
        }
    }

    // How high she jumps, with and without the drink, measured where nothing
    // but the block she stands on is near: everything else is moved far below,
    // so that no ceiling stops her and no script that follows a block takes
    // fright. Unless she can be measured, a generous guess.
    ground.rise = 4 * kSpan;
    ground.highRise = 6 * kSpan;
    session.Restore(start);
    session.Hold(0);
    for (int f = 0; f < kWatched && Underfoot(s) < 0 && s.Dying != kTrue; ++f) session.Frame(std::nullopt, false);
    if (const int under = Underfoot(s); under >= 0) {
        const int away = s.HeroY + kFarBelow;
        auto sink = [&](i16* ys, int count) {
            for (int i = 0; i < count; ++i) ys[i] = away;
        };
        const int floorY = s.BlockY[under];
        sink(s.BlockY, kBlocks);
        s.BlockY[under] = floorY;
        sink(s.SpikeY, kSpikes);
        sink(s.SpringY, kSprings);
        sink(s.IvyY, kIvy);
        for (i16* warp : {s.WarpAY, s.WarpBY, s.WarpCY}) sink(warp, kWarpMembers);
        s.CrateY = s.DrinkY = s.GoalY = away;
        const Moment bare = session.Save();
        for (bool powered : {false, true}) {
            session.Restore(bare);
            s.PoweredUp = powered ? kTrue : kFalse;
            const int from = s.HeroY;
            int top = from;
            session.Hold(session::kJ);
            for (int f = 0; f < kWatched && s.Dying != kTrue; ++f) {
                session.Frame(std::nullopt, false);
                top = std::min(top, s.HeroY - (s.BlockY[under] - floorY));  // the view may have moved the block
                if (Underfoot(s) == under) break;
            }
            if (Underfoot(s) == under) (powered ? ground.highRise : ground.rise) = from - top;
        }
    }
    session.Restore(start);
    return ground;
}

}  // namespace pelo::proof
