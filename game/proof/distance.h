#pragma once
// How far the heroine is from a place of the world, in frames, as a guide for
// the search: a grid over the world's blocks as they stand at the start,
// walked from the place outwards at her walking, falling and climbing speeds.
// She may only rise where something holds her up within reach below: a block
// to jump from, a spring, ivy, a place where a moving block was seen, or the
// crate anywhere along its floor. It is an estimate, never a rule: the game
// itself decides where she can go.
#include <vector>

#include "core/game_state.h"
#include "proof/ground.h"

namespace pelo::proof {

class DistanceMap {
public:
    // The grid over the world as it stands at the start, whose coordinates
    // are the world's own, measured towards `to`. `powered`: she jumps as
    // high from a block as from a spring.
    DistanceMap(const GameState& start, const Ground& ground, Place to, bool powered);
    // Frames from `from` to the place; cells cut off from it, and places
    // outside the world, are far but still finite.
    double From(Place from) const;
    // Whether the place can be reached from `from` by the grid's reckoning.
    bool Reaches(Place from) const { return From(from) < unreached_; }

    static constexpr int kCell = 8;  // pixels on a side

private:
    int Index(Place p) const;
    size_t Cell(int column, int row) const { return static_cast<size_t>(row) * columns_ + column; }
    int x0_ = 0, y0_ = 0, columns_ = 0, rows_ = 0;
    std::vector<float> frames_;
    float unreached_ = 0;
};

}  // namespace pelo::proof
