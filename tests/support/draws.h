#pragma once
// Choosing what the game's generator gives next, for tests of the draws: the
// state that steps to a wanted number, found by running the step backwards.
#include <cmath>
#include <cstdint>

#include "core/random.h"

namespace pelo::test {

// The multiplier's inverse modulo 2^32 (Newton's iteration; it is odd).
constexpr uint32_t InverseMultiplier() {
    uint32_t inv = kRandomMultiplier;
    for (int i = 0; i < 5; ++i) inv *= 2u - kRandomMultiplier * inv;
    return inv;
}
static_assert(kRandomMultiplier * InverseMultiplier() == 1u);

// A state whose next number is `value` (rounded down to the generator's 2^-24 grid).
inline uint32_t StateBeforeDraw(double value) {
    const auto next = static_cast<uint32_t>(std::floor(value * 16777216.0)) & kRandomMask;
    return ((next - kRandomIncrement) * InverseMultiplier()) & kRandomMask;
}

}  // namespace pelo::test
