// The status tick's beat beside the frames: when a tick rides on a frame's
// wake-up and when it rings on its own timer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "driver/pacing.h"

namespace pelo {
namespace {

// Simulates the window's two timers over ten seconds of a given frame wait:
// frames a wait apart (each a millisecond late every third time), the tick's
// own timer only when no frame served it.
struct BeatRun {
    int ticks = 0, ownWakeUps = 0;
    int worstOffset = 0;  // furthest a tick was served from its place on the 80 ms grid
};
BeatRun RunBeat(uint32_t waitMs, uint32_t pauseFrom = 0, uint32_t pauseTo = 0) {
    TickBeat beat;
    beat.Start(0);
    BeatRun run;
    uint32_t nextFrame = waitMs, timerAt = beat.TimerDelay(0, waitMs), frames = 0;
    auto serve = [&](uint32_t now) {
        ++run.ticks;
        const int grid = static_cast<int>((now + kStatusTickMs / 2) / kStatusTickMs * kStatusTickMs);
        run.worstOffset = std::max(run.worstOffset, std::abs(static_cast<int>(now) - grid));
        beat.Served(now);
        timerAt = now + beat.TimerDelay(now, waitMs);
    };
    for (uint32_t now = 1; now <= 10000; ++now) {
        const bool paused = now >= pauseFrom && now < pauseTo;
        if (now == timerAt) {
            ++run.ownWakeUps;
            serve(now);
        }
        if (now == nextFrame) {
            nextFrame += waitMs + (++frames % 3 == 0);
            if (paused) continue;
            const auto at = beat.ServedAtFrame(now, waitMs);
            if (at != TickBeat::AtFrame::No) serve(now);
        }
    }
    return run;
}

TEST(TickBeat, TicksShareTheFramesWakeUpsAndKeepTheirBeat) {
    const struct {
        uint32_t waitMs;
        int maxOwnWakeUps, maxOffset;
    } cases[] = {
        {33, 0, 18},     // the shipped wait: every tick rides on a frame
        {20, 0, 12},     // frames closer than the slack
        {1, 125, 2},     // frames every millisecond: no slack needed
        {100, 125, 20},  // frames rarer than ticks: the slack is capped
    };
    for (const auto& c : cases) {
        const BeatRun run = RunBeat(c.waitMs);
        EXPECT_NEAR(run.ticks, 10000 / static_cast<int>(kStatusTickMs), 1) << "wait " << c.waitMs;
        EXPECT_LE(run.ownWakeUps, c.maxOwnWakeUps) << "wait " << c.waitMs;
        EXPECT_LE(run.worstOffset, c.maxOffset) << "wait " << c.waitMs;
    }
}

TEST(TickBeat, WhileFramesStopTheTickKeepsItsBeatAndNeverBunches) {
    // Frames stop for two seconds (a message box): the tick's own timer keeps the beat.
    const BeatRun run = RunBeat(33, 3000, 5000);
    EXPECT_NEAR(run.ticks, 125, 1);
    EXPECT_GE(run.ownWakeUps, 24);
    // Served half a second late (the whole program held up): one tick, then
    // the beat goes on from there rather than catching up at once.
    TickBeat beat;
    beat.Start(0);
    beat.Served(500);
    EXPECT_EQ(beat.ServedAtFrame(500, 33), TickBeat::AtFrame::No);
    EXPECT_EQ(beat.TimerDelay(500, 33), kStatusTickMs + 18);
}

}  // namespace
}  // namespace pelo
