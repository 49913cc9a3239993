#pragma once
// A small 24-bit linear congruential generator of values in [0, 1): the same
// sequence in every run until it is re-seeded, as the title's demo relies on.
#include <cstdint>

namespace pelo {

class Random {
public:
    explicit Random(uint32_t seed = 0x50000u) : state_(seed & kMask) {}

    float Next() {
        state_ = (state_ * 0x43FD43FDu + 0xC39EC3u) & kMask;
        return static_cast<float>(state_) / 16777216.0f;
    }

    // Mixes the clock into the state, as re-seeding from the time of day does.
    void Seed(uint32_t clock) { state_ = (state_ ^ (clock * 2654435761u) ^ (clock >> 8)) & kMask; }

    uint32_t State() const { return state_; }

private:
    static constexpr uint32_t kMask = 0xFFFFFFu;
    uint32_t state_;
};

}  // namespace pelo
