#pragma once
#include <cstdint>

#include "core/game.h"

namespace pelo {

// The status timer's period, in milliseconds.
constexpr uint32_t kStatusTickMs = 80;

// One tick of the 80 ms status timer: panel, command states, slow animation
// counters, the summon warning and the end of the sound lock.
void StatusTick(Game& g);

}  // namespace pelo
