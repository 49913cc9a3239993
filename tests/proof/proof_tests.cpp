// The search for keys that clear a stage: what it finds replays to the goal,
// the same every time; and a goal out of her reach is reported, not found.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "proof/search.h"
#include "proof/witness.h"

namespace pelo::proof {
namespace {

session::Start At(int stage, char bonus = 0) {
    session::Start start;
    start.stage = stage;
    start.bonus = bonus;
    return start;
}

struct Case {
    const char* start;  // the witness's "#!" line
    session::Start at;
};

TEST(Search, FindsTheSameKeysEveryTimeAndTheyReachTheGoal) {
    const Case cases[] = {{"#! --stage 2\n", At(2)}, {"#! --stage 19\n", At(19)}, {"#! --bonus B\n", At(1, 'B')}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        std::vector<Hold> first;
        for (int run = 0; run < 2; ++run) {
            auto session = std::make_unique<session::Session>(c.at);
            Stats stats;
            const Found found = Search(*session, {Target{}}, Settings{}, stats);
            ASSERT_TRUE(found.reached);
            EXPECT_EQ(session->State().GoalReached, kTrue);
            if (run == 0) {
                first = found.holds;
                const Stamped stamped = Stamp(WitnessScript(c.start, "", found.holds));
                EXPECT_TRUE(stamped.failures.empty()) << stamped.failures.front();
                EXPECT_EQ(static_cast<long>(stamped.frames), found.frames + kAfterGoal);
            } else {
                EXPECT_EQ(found.holds, first);
            }
        }
    }
}

TEST(Search, ReportsAGoalOutOfHerReach) {
    // A spike on her: every move ends in a death, so no situation is left to try.
    auto session = std::make_unique<session::Session>(At(2));
    GameState& s = session->State();
    s.SpikeX[kSpikes - 1] = s.HeroX;
    s.SpikeY[kSpikes - 1] = s.HeroY;
    Stats stats;
    const Found found = Search(*session, {Target{}}, Settings{}, stats);
    EXPECT_FALSE(found.reached);
    EXPECT_EQ(found.leg, 0u);
    EXPECT_TRUE(found.holds.empty());
    EXPECT_GT(stats.rung, 0) << "it looked again finer before giving up";
    EXPECT_LT(stats.frames, Settings{}.budget);
}

}  // namespace
}  // namespace pelo::proof
