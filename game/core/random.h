#pragma once
// The game's one pseudo-random generator: a 24-bit linear congruential
// generator of values in [0, 1). Its state is a field of the record
// (RandomState), so a record draws the same numbers wherever it is replayed;
// the title's demo relies on the sequence from the fixed first seed.
#include <cstdint>

namespace pelo {

constexpr uint32_t kRandomSeed = 0x50000u;  // the state when the program starts
constexpr uint32_t kRandomMask = 0xFFFFFFu;
constexpr uint32_t kRandomMultiplier = 0x43FD43FDu;
constexpr uint32_t kRandomIncrement = 0xC39EC3u;

// Steps the state and gives its new value as a fraction of 2^24.
inline float NextRandom(uint32_t& state) {
    state = (state * kRandomMultiplier + kRandomIncrement) & kRandomMask;
    return static_cast<float>(state) / 16777216.0f;
}

// Mixes a clock reading into the state, as re-seeding from the time of day does.
inline void SeedRandom(uint32_t& state, uint32_t clock) {
    state = (state ^ (clock * 2654435761u) ^ (clock >> 8)) & kRandomMask;
}

}  // namespace pelo
