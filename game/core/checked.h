#pragma once
// The game's 16-bit fields never hold a wrapped value: a store that does not
// fit throws Overflow, and the caller's guard abandons the statement or step,
// exactly like a failing statement of the frame loop.
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>

namespace pelo {

struct Overflow : std::exception {
    const char* what() const noexcept override { return "16-bit overflow"; }
};

// A signed 16-bit field. Reads convert to int16_t; every store is range-checked.
class i16 {
public:
    constexpr i16() = default;
    constexpr i16(int value) : value_(Fit(value)) {}  // NOLINT: implicit on purpose
    i16(double) = delete;                             // real values go through Round() first

    constexpr operator int16_t() const { return value_; }  // NOLINT

    constexpr i16& operator=(int value) {
        value_ = Fit(value);
        return *this;
    }
    i16& operator=(double) = delete;
    constexpr i16& operator+=(int d) { return *this = int{value_} + d; }
    constexpr i16& operator-=(int d) { return *this = int{value_} - d; }
    constexpr i16& operator++() { return *this += 1; }
    constexpr i16& operator--() { return *this -= 1; }

private:
    static constexpr int16_t Fit(long long value) {
        if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
            throw Overflow{};
        return static_cast<int16_t>(value);
    }
    int16_t value_ = 0;
};
static_assert(sizeof(i16) == 2);

// Rounds to the nearest integer, halves to even; a value outside 32 bits
// (or not a number) fails like any other overflow.
inline int Round(double value) {
    const double r = std::nearbyint(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) throw Overflow{};
    return static_cast<int>(r);
}

// Squared distance in 64 bits: coordinate differences reach 65535.
constexpr long long Sq(long long d) { return d * d; }

// Runs one statement or step; a failure abandons it and reports false.
template <class F>
bool Guarded(F&& step) {
    try {
        step();
        return true;
    } catch (const Overflow&) { return false; }
}

}  // namespace pelo
