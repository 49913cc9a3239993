// The quiet period of the frequent effects.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "core/effects.h"
#include "stages/catalogue.h"

namespace pelo {
namespace {

class Recorder : public SoundOut {
public:
    std::vector<int32_t> calls;
    void PlayEffect(int32_t n) override { calls.push_back(n); }
    std::vector<int32_t> Take() { return std::exchange(calls, {}); }
};

TEST(SoundLock, HoldsBackLandingAndDonutForFourTicks) {
    Recorder host;
    Game g = BuiltInGame();
    Connect(g, host);
    g.s.SoundLock = kFalse;
    g.s.SoundLockTicks = 1;
    for (int n = kLandingSound; n <= kSummonWarning; ++n) PlayEffect(g, static_cast<Effect>(n));
    EXPECT_EQ(host.Take().size(), 10u);

    SetSoundLock(g.s);
    for (int n = kLandingSound; n <= kSummonWarning; ++n) PlayEffect(g, static_cast<Effect>(n));
    const std::vector<int32_t> heard = host.Take();
    EXPECT_EQ(heard.size(), 8u);
    EXPECT_EQ(heard.front(), 2);

    // Set between two ticks: ends on the 4th tick, so 240 to 320 ms later.
    TickSoundLock(g.s);
    TickSoundLock(g.s);
    SetSoundLock(g.s);  // setting again does not restart the count
    TickSoundLock(g.s);
    EXPECT_EQ(g.s.SoundLock, kTrue);
    TickSoundLock(g.s);
    EXPECT_EQ(g.s.SoundLock, kFalse);
    EXPECT_EQ(g.s.SoundLockTicks, 1);
    EXPECT_TRUE(EffectWanted(g.s, kDonutSound));

    // Ticks while clear count nothing.
    TickSoundLock(g.s);
    EXPECT_EQ(g.s.SoundLockTicks, 1);
}

}  // namespace
}  // namespace pelo
