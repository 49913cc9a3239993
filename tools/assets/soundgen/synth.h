#pragma once
// The game's ten effects, synthesised from scratch: square, triangle and sine
// voices with pitch sweeps and soft envelopes, in an 8-bit-era manner.
#include <string>
#include <vector>

namespace pelo::soundgen {

constexpr int EffectRate = 22050;

struct EffectSound {
    std::string name;            // short file-name-friendly label
    std::vector<float> samples;  // mono, EffectRate, peak below 1
};

// Effects 1..10 in archive order: landing, jump, extra life, donut, spring,
// warp, drink, pushing, death, summon warning.
std::vector<EffectSound> SynthesiseEffects();

}  // namespace pelo::soundgen
