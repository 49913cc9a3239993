#pragma once
// The loop's timing: how long a frame waits, when a status tick comes beside
// the frames, and the frames-per-second caption. Times are the game's clock.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "core/game_state.h"
#include "frame/status_tick.h"

namespace pelo {

inline const std::string kCaption = "Pelloria Ver1.3C";

// Called while waiting after a frame: once more than 1000 ms have passed since
// the last refresh, gives the new window caption and starts a new count.
std::optional<std::string> RefreshFps(GameState& s, uint32_t now);

// Milliseconds still to wait before the next frame may start (0 when due):
// the frame's wait, or the current wait when a shorter one was chosen since.
uint32_t RemainingWait(const GameState& s, uint32_t now);

// The status timer's beat, kept on its 80 ms grid, but a tick that falls near
// a frame is served in that frame's wake-up rather than one of its own: up to
// half a frame's wait (and never more than kTickSlackMs) before or after it is
// due, less than the old platform's own timer granularity.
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
    uint32_t Due() const { return due_; }

private:
    // Frames come a wait apart, give or take the timer's millisecond or two.
    static int32_t Slack(uint32_t waitMs) { return static_cast<int32_t>(std::min(waitMs / 2 + 2, kTickSlackMs)); }
    int32_t Until(uint32_t now) const { return static_cast<int32_t>(due_ - now); }
    uint32_t due_ = 0;
};

}  // namespace pelo
