#pragma once
// The world as the search sees it: places in the world's own coordinates (as
// they were when the search began, whatever the view has done since), and
// what of a situation decides what can happen next.
#include <cstdint>
#include <vector>

#include "core/game_state.h"

namespace pelo::proof {

struct Place {
    int x = 0;
    int y = 0;
    bool operator==(const Place&) const = default;
};

class World {
public:
    explicit World(const GameState& start);

    Place Hero(const GameState& s) const { return In(s, s.HeroX, s.HeroY); }
    // A point of the play area in `s`, in the world's coordinates.
    Place In(const GameState& s, int x, int y) const {
        return {x - (s.BlockX[0] - origin_.x), y - (s.BlockY[0] - origin_.y)};
    }

    // A situation in two grains. The coarse key: her place to `grain` pixels,
    // how she moves, the crate, what the stage's scripts and the warps have
    // done, and the objects near her that are not where they started. Left
    // out: the clock, the counters of pictures and sounds, donuts, and far
    // objects that move on their own. The fine key adds what seldom matters:
    // the view, the jump's phase, the sides she is free on, the block she
    // last stood on, the rides, and keys held that no longer act.
    struct Key {
        uint64_t coarse = 0;
        uint64_t fine = 0;
    };
    Key KeyOf(const GameState& s, uint8_t held, int grain) const;

    // The block slots that are not where they stood at the start.
    std::vector<bool> MovedBlocks(const GameState& s) const;

private:
    Place origin_;              // block 0 at the start
    std::vector<Place> start_;  // blocks, spikes, springs and warp members by slot, at the start
};

}  // namespace pelo::proof
