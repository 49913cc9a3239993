#pragma once
#include <algorithm>
#include <cstdint>

#include "core/game.h"

namespace pelo {

// The status timer's period, in milliseconds.
constexpr uint32_t kStatusTickMs = 80;

// One tick of the 80 ms status timer: panel, command states, slow animation
// counters, the summon warning and the end of the sound lock.
void StatusTick(Game& g);

// The status timer's beat, kept on its 80 ms grid, but a tick that falls near
// a frame is served in that frame's wake-up rather than one of its own: up to
// half a frame's wait (and never more than kTickSlackMs) before or after it is
// due, less than the old platform's own timer granularity. Times are the
// game's clock.
class TickBeat {
public:
    static constexpr uint32_t kTickSlackMs = 20;
    enum class AtFrame { No, Before, After };

    void Start(uint32_t now) { due_ = now + kStatusTickMs; }
    // Whether a frame starting now serves the tick: before it (it is due), after it
    // (it falls due within the slack), or not at all.
    AtFrame ServedAtFrame(uint32_t now, uint32_t waitMs) const {
        const int32_t until = Until(now);
        if (until <= 0) return AtFrame::Before;
        return until <= Slack(waitMs) ? AtFrame::After : AtFrame::No;
    }
    // How long the tick's own timer waits: until no frame can serve it any more.
    uint32_t TimerDelay(uint32_t now, uint32_t waitMs) const {
        return static_cast<uint32_t>(std::max<int32_t>(0, Until(now) + Slack(waitMs)));
    }
    // The tick was served now: the next is due a period after this one, or a
    // period from now once a whole period was missed (a timer skips, it never bunches).
    void Served(uint32_t now) {
        due_ += kStatusTickMs;
        if (Until(now) <= 0) due_ = now + kStatusTickMs;
    }

private:
    // Frames come a wait apart, give or take the timer's millisecond or two.
    static int32_t Slack(uint32_t waitMs) { return static_cast<int32_t>(std::min(waitMs / 2 + 2, kTickSlackMs)); }
    int32_t Until(uint32_t now) const { return static_cast<int32_t>(due_ - now); }
    uint32_t due_ = 0;
};

}  // namespace pelo
