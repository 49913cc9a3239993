// The fall measure: margins as the engine's own spike test sees them, and falls
// that pass a spike seen or unseen at take-off.
#include <gtest/gtest.h>

#include "engine/world.h"
#include "input/input.h"
#include "routes.h"

namespace pelo::routes {
namespace {

// A margin of 0 or less is exactly a touch in the game's spike step.
TEST(SpikeMargin, AgreesWithTheSpikeStep) {
    test::World w;
    w.Start(160, 160);
    for (int dx = -24; dx <= 24; ++dx)
        for (int dy = -21; dy <= 21; ++dy) {
            w.s.Dying = kFalse;
            w.s.SpikeX[0] = static_cast<int16_t>(w.s.HeroX + dx);
            w.s.SpikeY[0] = static_cast<int16_t>(w.s.HeroY + dy);
            Spikes(w.g);
            EXPECT_EQ(w.s.Dying == kTrue, SpikeMargin(dx, dy) <= 0) << dx << "," << dy;
        }
    EXPECT_EQ(SpikeMargin(-21, 0), 1);
    EXPECT_EQ(SpikeMargin(0, 18), 1);
    EXPECT_EQ(SpikeMargin(25, -20), 5);  // the axis that keeps them apart
}

// She steps right off a ledge at y 200 and drops, hands off the keys, onto a
// floor at `floorY`, with one spike beside her landing spot (or under her).
struct Case {
    const char* name;
    int floorY;
    int spikeDx;  // from the column she falls down
    int spikeY;
    Fall::End end;
    int margin;
    bool seen;
    bool breaks;
};

class Drop : public testing::TestWithParam<Case> {};

TEST_P(Drop, MeasuresTheNearestSpike) {
    const Case& c = GetParam();
    test::World w;
    if (c.floorY > kPlayArea) At(w.record.blocks, 1, 272, 900);  // the view follows her down
    w.Row(2, 2, 112, 200);                                       // the ledge, its right edge at 144
    w.Row(4, 8, 48, c.floorY);                                   // the floor
    constexpr int kColumn = 176;  // a step off the ledge, and its corner pushes her out as she drops past it
    At(w.record.spikes, 0, kColumn + c.spikeDx, c.spikeY);
    w.Start(160, 168);

    FallMeter meter(w.s);
    KeyDown(w.s, key::Right);
    w.Frame();
    meter.After(w.s);
    KeyUp(w.s, key::Right);
    for (int i = 0; i < 80; ++i) {
        w.Frame();
        meter.After(w.s);
    }
    meter.Finish();

    ASSERT_EQ(meter.Falls().size(), 1u);
    const Fall& f = meter.Falls().front();
    EXPECT_EQ(f.first, 1);
    EXPECT_EQ(f.to.x - f.from.x, kColumn - 160);
    EXPECT_GT(f.last, 10);
    EXPECT_EQ(f.end, c.end);
    EXPECT_EQ(f.nearest.spike, 0);
    EXPECT_EQ(f.nearest.margin, c.margin);
    EXPECT_EQ(f.nearestSeen, c.seen);
    EXPECT_EQ(f.Breaks(), c.breaks);
}

const Case kCases[] = {
    // A long drop: the view scrolls down to a spike that was below it at take-off.
    {"UnseenTooClose", 700, 31, 668, Fall::End::Stands, 11, false, true},
    {"UnseenClearEnough", 700, 32, 668, Fall::End::Stands, 12, false, false},
    {"UnseenOnTheWay", 700, 0, 500, Fall::End::Dies, -5, false, true},
    // A short drop in full view: the player saw it coming.
    {"SeenClose", 300, 22, 268, Fall::End::Stands, 2, true, false},
};
INSTANTIATE_TEST_SUITE_P(All, Drop, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelo::routes
