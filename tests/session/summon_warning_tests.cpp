// The summoned spike's warning, counted in the frames it draws: by default no
// more than three flashes in any one second and no saturated red, with every
// frame of play the same as under the full flash, which pelo-sim --full-flash
// brings back.
#include <gtest/gtest.h>

#include <vector>

#include "core/game.h"
#include "session/session.h"

namespace pelo::session {
namespace {

struct Shown {
    uint32_t ms;       // the simulated time the frame was drawn at
    double red;        // share of the play area in a red tone
    double saturated;  // share in a saturated red (red at least 80% of the sum, and bright)
};

Shown Measure(const Game& g, uint32_t ms) {
    long red = 0, saturated = 0;
    for (int y = 0; y < kPlayArea; ++y) {
        for (int x = 0; x < kPlayArea; ++x) {
            const uint32_t p = g.backBuffer.At(x, y);
            const int r = (p >> 16) & 0xFF, gr = (p >> 8) & 0xFF, b = p & 0xFF;
            if (r > gr + b) ++red;
            if (r >= 128 && 5 * r >= 4 * (r + gr + b)) ++saturated;
        }
    }
    const double area = static_cast<double>(kPlayArea) * kPlayArea;
    return {ms, red / area, saturated / area};
}

// A flash starts where a tenth or more of the area turns red from one frame to the next.
int MostFlashesInOneSecond(const std::vector<Shown>& frames) {
    std::vector<uint32_t> starts;
    for (size_t i = 1; i < frames.size(); ++i)
        if (frames[i].red - frames[i - 1].red >= 0.1) starts.push_back(frames[i].ms);
    int most = 0;
    for (size_t i = 0; i < starts.size(); ++i) {
        int n = 0;
        for (size_t j = i; j < starts.size() && starts[j] - starts[i] < 1000; ++j) ++n;
        most = std::max(most, n);
    }
    return most;
}

TEST(SummonWarning, GentleByDefaultAndTheSamePlayAsTheFullFlash) {
    for (const int32_t wait : {20, 33, 50}) {
        SCOPED_TRACE(testing::Message() << "wait " << wait);
        Start start;
        start.stage = 1;
        start.wait = wait;
        Start fullStart = start;
        fullStart.fullFlash = true;
        Session gentle(start), full(fullStart);
        std::vector<Shown> gentleFrames, fullFrames;
        for (Session* s : {&gentle, &full}) {
            for (int i = 0; i < 20; ++i) s->Frame();
            s->Choose(Menu::Summon);
        }
        while (gentle.State().SpikeSummoned == kTrue) {
            gentle.Frame();
            full.Frame();
            ASSERT_TRUE(gentle.State() == full.State()) << "frame " << gentle.Frames();
            gentleFrames.push_back(Measure(gentle.game, gentle.host.now));
            fullFrames.push_back(Measure(full.game, full.host.now));
            ASSERT_LT(gentleFrames.size(), 1000u) << "the spike never arrives";
        }
        ASSERT_GT(gentleFrames.back().ms - gentleFrames.front().ms, 1000u) << "too short to count flashes per second";

        // The full flash: the whole area saturated red about four times a second.
        EXPECT_GE(MostFlashesInOneSecond(fullFrames), 4);
        double fullSaturated = 0;
        for (const Shown& f : fullFrames) fullSaturated = std::max(fullSaturated, f.saturated);
        EXPECT_GT(fullSaturated, 0.5);

        // The gentle warning still flashes, at most three times a second, in no saturated red.
        const int flashes = MostFlashesInOneSecond(gentleFrames);
        EXPECT_GE(flashes, 1);
        EXPECT_LE(flashes, 3);
        for (const Shown& f : gentleFrames) ASSERT_LT(f.saturated, 0.02) << "at " << f.ms << " ms";
    }
}

}  // namespace
}  // namespace pelo::session
