#include "driver/pacing.h"

namespace pelo {

std::optional<std::string> RefreshFps(GameState& s, uint32_t now) {
    if (now - static_cast<uint32_t>(s.FpsStart) <= 1000) return std::nullopt;
    std::string caption = kCaption + "   \u21D2 " + std::to_string(s.FpsFrames) + " (F/S)";
    s.FpsStart = static_cast<int32_t>(now);
    s.FpsFrames = 0;
    return caption;
}

uint32_t RemainingWait(const GameState& s, uint32_t now) {
    // A wait chosen since the frame began ends a longer one at once.
    const int32_t frameWait = std::min(s.FrameWait, s.WaitMs);
    if (frameWait <= 0) return 0;
    const uint32_t spent = now - static_cast<uint32_t>(s.FrameStart);
    const uint32_t wait = static_cast<uint32_t>(frameWait);
    return spent >= wait ? 0 : wait - spent;
}

}  // namespace pelo
