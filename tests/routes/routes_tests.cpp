// The flight measure: margins as the engine's own spike test sees them, and
// flights (drops, jumps, spring throws) that pass a spike seen or unseen at
// take-off.
#include <gtest/gtest.h>

#include "input/input.h"
#include "routes.h"
#include "support/world.h"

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
    Flight::End end;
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

    FlightMeter meter(w.s);
    KeyDown(w.s, key::Right);
    w.Frame();
    meter.After(w.s);
    KeyUp(w.s, key::Right);
    for (int i = 0; i < 80; ++i) {
        w.Frame();
        meter.After(w.s);
    }
    meter.Finish();

    ASSERT_EQ(meter.Flights().size(), 1u);
    const Flight& f = meter.Flights().front();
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
    {"UnseenTooClose", 700, 31, 668, Flight::End::Stands, 11, false, true},
    {"UnseenClearEnough", 700, 32, 668, Flight::End::Stands, 12, false, false},
    {"UnseenOnTheWay", 700, 0, 500, Flight::End::Dies, -5, false, true},
    // A short drop in full view: the player saw it coming.
    {"SeenClose", 300, 22, 268, Flight::End::Stands, 2, true, false},
};
INSTANTIATE_TEST_SUITE_P(All, Drop, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// In view means any of the spike's picture shows, 32 pixels about its centre.
TEST(InView, AnyOfThePictureShows) {
    EXPECT_TRUE(InView(-15, 100));
    EXPECT_FALSE(InView(-16, 100));
    EXPECT_TRUE(InView(kPlayArea + 15, 100));
    EXPECT_FALSE(InView(kPlayArea + 16, 100));
    EXPECT_TRUE(InView(100, -15));
    EXPECT_FALSE(InView(100, kPlayArea + 16));
}

// She drops from (160, 60) onto a spring at (160, 140) in a world whose view
// may go up, and the spring throws her up past the top of the view, where one
// spike hangs, and again each time she comes down on it.
struct Throw {
    const char* name;
    int spikeDx;  // from the column she rises in
    int spikeY;   // in the play area at take-off: above it unless 0 or more
    Flight::End end;
    int margin;
    bool seen;
};

class SpringThrow : public testing::TestWithParam<Throw> {};

TEST_P(SpringThrow, GoesOnFromTheDropThatMetTheSpring) {
    const Throw& c = GetParam();
    test::World w;
    At(w.record.blocks, 0, 16, -900);  // the view may go up
    w.Block(2, 160, 172);              // under the spring
    At(w.record.springs, 0, 160, 140);
    constexpr int kSlot = 7;
    At(w.record.spikes, kSlot, 160 + c.spikeDx, c.spikeY);
    w.Start(160, 60);

    FlightMeter meter(w.s, &w.record);
    for (int i = 0; i < 60 && w.s.Dying != kTrue; ++i) {
        w.Frame();
        meter.After(w.s);
    }
    meter.Finish();

    // A spring is not ground: one flight from the picture she dropped from.
    ASSERT_EQ(meter.Flights().size(), 1u);
    const Flight& f = meter.Flights().front();
    EXPECT_EQ(f.kind, Flight::Kind::Drop);
    EXPECT_EQ(f.from, (Pos{160, 60}));
    EXPECT_GE(f.throws, 1);
    EXPECT_EQ(f.end, c.end);
    EXPECT_EQ(f.nearest.spike, kSlot);
    EXPECT_EQ(f.nearest.margin, c.margin);
    EXPECT_EQ(f.nearestSeen, c.seen);

    // The problem names the spike where the record has it.
    const bool breaks = !c.seen && c.margin < kUnseenClearance;
    const std::vector<Problem> problems = Problems({meter.Flights(), {}});
    ASSERT_EQ(problems.size(), breaks ? 1u : 0u);
    if (breaks) {
        const Problem& p = problems.front();
        EXPECT_EQ(p.spike, kSlot);
        EXPECT_EQ(p.at, (Pos{static_cast<int16_t>(160 + c.spikeDx), static_cast<int16_t>(c.spikeY)}));
        EXPECT_TRUE(p.placed);
        EXPECT_EQ(p.takeOff, 1);
        EXPECT_EQ(p.frame, f.unseen.frame);
        EXPECT_GT(p.frame, 5);  // on the throw, not the drop
        EXPECT_EQ(p.margin, c.margin);
    }
}

const Throw kThrows[] = {
    // Straight up into a spike she could not see.
    {"IntoAnUnseenSpike", 0, -16, Flight::End::Dies, -5, false},
    // The same with its lowest row showing: she saw it and went anyway.
    {"IntoASpikeJustShowing", 0, -15, Flight::End::Dies, -6, true},
    // Past an unseen spike beside the throw, up and down on the spring.
    {"PastAnUnseenSpikeTooClose", 31, -40, Flight::End::Unfinished, 11, false},
    {"PastAnUnseenSpikeClearEnough", 32, -40, Flight::End::Unfinished, 12, false},
};
INSTANTIATE_TEST_SUITE_P(All, SpringThrow, testing::ValuesIn(kThrows),
                         [](const testing::TestParamInfo<Throw>& info) { return std::string(info.param.name); });

// A jump across a gap runs from the picture she stood in to her landing:
// with the view following her right, a spike beyond the play area's edge at
// take-off waits beside the landing spot.
TEST(Jump, LandsBesideASpikeBeyondTheEdge) {
    test::World w;
    At(w.record.blocks, 1, 900, 300);  // the view may go right
    w.Row(2, 4, 96, 300);              // take-off floor, to 192
    w.Row(6, 4, 320, 300);             // landing floor, from 320
    At(w.record.spikes, 0, 334, 268);  // on the landing floor, its picture just past the edge
    w.Start(192, 268);

    FlightMeter meter(w.s, &w.record);
    KeyDown(w.s, key::Right);
    KeyDown(w.s, key::Space);
    for (int i = 0; i < 40; ++i) {
        w.Frame();
        meter.After(w.s);
    }
    meter.Finish();

    ASSERT_FALSE(meter.Flights().empty());
    const Flight& f = meter.Flights().front();
    EXPECT_EQ(f.kind, Flight::Kind::Jump);
    EXPECT_EQ(f.first, 1);
    EXPECT_EQ(f.from, (Pos{192, 268}));
    EXPECT_EQ(f.unseen.spike, 0);
    EXPECT_EQ(f.end, Flight::End::Stands);
    EXPECT_EQ(f.to, (Pos{312, 268}));
    EXPECT_EQ(f.unseen.margin, 8);
    EXPECT_TRUE(f.Breaks());
}

}  // namespace
}  // namespace pelo::routes
