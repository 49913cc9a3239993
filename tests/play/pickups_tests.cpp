// Spikes, donuts, the drink, the goal, the summoned spike and warps.
#include <gtest/gtest.h>

#include "commands/commands.h"
#include "support/world.h"

namespace pelo::test {
namespace {

struct Offset {
    int dx, dy;
    bool touches;
};

TEST(Pickups, SpikeKillsWithin20PixelsSidewaysAnd17UpOrDown) {
    const Offset cases[] = {{20, 0, true},  {-20, 17, true}, {0, -17, true},
                            {21, 0, false}, {-21, 0, false}, {0, 18, false}};
    for (const Offset& c : cases) {
        World w;
        At(w.record.spikes, 7, 150 + c.dx, 150 + c.dy);
        w.Start(150, 150);
        Spikes(w.g);
        EXPECT_EQ(w.s.Dying, c.touches ? kTrue : kFalse) << "spike at dx " << c.dx << ", dy " << c.dy;
    }
    // The spike lies right on her here, so it is the pause that keeps her alive, not the distance.
    World paused;
    At(paused.record.spikes, 7, 150, 150);
    paused.Start(150, 150);
    paused.s.PlayPhase = kPaused;
    Spikes(paused.g);
    EXPECT_EQ(paused.s.Dying, kFalse);
}

TEST(Pickups, DonutAndDrinkWindowIs19SidewaysAnd22UpOrDown) {
    const Offset cases[] = {{19, 22, true}, {-19, -22, true}, {20, 0, false}, {0, 23, false}};
    for (const Offset& c : cases) {
        World w;
        At(w.record.donuts, 3, 150 + c.dx, 150 + c.dy);
        // Donut and drink share one place so that one table checks both windows. The casts are
        // needed because braces do not let an int narrow to int16_t.
        w.record.drink = {static_cast<int16_t>(150 + c.dx), static_cast<int16_t>(150 + c.dy)};
        w.Start(150, 150);
        Donuts(w.g);
        Drink(w.g);
        SCOPED_TRACE(testing::Message() << "at dx " << c.dx << ", dy " << c.dy);
        EXPECT_EQ(w.s.DonutCount, c.touches ? 1 : 0);
        // Taking a thing moves it far away, the donut to X 1200 and the drink to 5200, so the next
        // pass does not find it beside her again.
        EXPECT_EQ(w.s.DonutX[3], c.touches ? 1200 : 150 + c.dx);
        EXPECT_EQ(w.s.PoweredUp, c.touches ? kTrue : kFalse);
        EXPECT_EQ(w.s.DrinkX, c.touches ? 5200 : 150 + c.dx);
        EXPECT_EQ(w.host.Count(4), c.touches ? 1 : 0);
        EXPECT_EQ(w.host.Count(7), c.touches ? 1 : 0);
    }
}

TEST(Pickups, TenthDonutShowsTenThatFrameThenZeroAndOneMoreLife) {
    World w;
    At(w.record.donuts, 3, 150, 150);
    w.Start(150, 150);
    w.s.DonutCount = 9;
    w.s.Lives = 3;
    // The labels are written before the tenth donut is turned into a life, so this call shows 10
    // and 3 although the state already holds 0 and 4 when it returns. The second call, with no
    // donut in reach, brings the panel up to date.
    Donuts(w.g);
    EXPECT_EQ(w.host.LastLabel(PanelLabel::Donuts), "10");
    EXPECT_EQ(w.host.LastLabel(PanelLabel::Lives), "3");
    EXPECT_EQ(w.host.effects, (std::vector<int>{4, 3}));  // the life sound cuts off the donut's
    EXPECT_EQ(w.s.SoundLock, kTrue);
    Donuts(w.g);
    EXPECT_EQ(w.host.LastLabel(PanelLabel::Donuts), "0");
    EXPECT_EQ(w.host.LastLabel(PanelLabel::Lives), "4");
}

TEST(Pickups, TwoDonutsAtNineGiveOneLifeAndAZeroCount) {
    World w;
    At(w.record.donuts, 3, 150, 150);
    At(w.record.donuts, 4, 150, 150);
    w.Start(150, 150);
    w.s.DonutCount = 9;
    w.s.Lives = 3;
    Donuts(w.g);
    EXPECT_EQ(w.s.Lives, 4);
    // Nine and two make eleven, yet nothing is carried over: the count goes to 0, not 1.
    EXPECT_EQ(w.s.DonutCount, 0);
}

TEST(Pickups, SoundLockCountsADonutSilently) {
    World w;
    At(w.record.donuts, 3, 150, 150);
    w.Start(150, 150);
    w.s.SoundLock = kTrue;
    Donuts(w.g);
    EXPECT_EQ(w.s.DonutCount, 1);
    EXPECT_TRUE(w.host.effects.empty());
}

TEST(Pickups, GoalNeedsHerExactHeightWithin28Pixels) {
    struct Case {
        int dx, dy;
        bool reached;
    } cases[] = {{28, 0, true}, {-28, 0, true}, {0, 0, true}, {29, 0, false}, {-29, 0, false}, {0, 1, false}};
    for (const auto& c : cases) {
        World w;
        w.record.goal = {static_cast<int16_t>(150 + c.dx), static_cast<int16_t>(150 + c.dy)};
        w.Start(150, 150);
        // The summon is switched on first so that the test can see GoalContact cancel it, and
        // leave it alone on a miss.
        w.s.SpikeSummoned = kTrue;
        GoalContact(w.g);
        EXPECT_EQ(w.s.GoalReached, c.reached ? kTrue : kFalse) << "goal at dx " << c.dx << ", dy " << c.dy;
        EXPECT_EQ(w.s.SpikeSummoned, c.reached ? kFalse : kTrue);  // reaching the goal cancels it
    }
}

TEST(Pickups, SummonedSpikeClosesInFlashesAndKills) {
    World once, twice;
    // Both worlds go through the same steps, so the second summon is the only thing that can make
    // their states differ.
    for (World* w : {&once, &twice}) {
        w->Start(150, 150);
        w->Frame();
        SummonCommand(w->g);
    }
    SummonCommand(twice.g);
    EXPECT_EQ(once.s, twice.s);  // a second summon changes nothing

    World& w = once;
    w.g.look.fullFlash = true;  // the full flash; the gentle warning is counted in the sim tests
    int frames = 0;
    while (w.s.Dying == kFalse && frames < 200) {
        // The phase is set by hand before each frame, running 1, 2, 3, while the expected colour
        // is taken from its value after the frame.
        w.s.AnimPhase = 1 + frames % 3;
        w.Frame();
        ++frames;
        if (w.s.Dying == kFalse) {
            // The radius shrinks by one pixel a frame, to 119 after the first, and stops at 3.
            EXPECT_EQ(w.s.SummonRadius, std::max(3, 120 - frames));
            const uint32_t expected = w.s.AnimPhase > 2 ? Rgb(255, 0, 0) : kBlack;
            ASSERT_EQ(w.g.background.At(200, 200), expected) << "frame " << frames;
            EXPECT_FALSE(w.host.LastEnabled(Command::Summon));
        }
    }
    // It must hit by the time it is 19 pixels away, and cannot before 27.
    EXPECT_GE(frames, 120 - 27);
    // Counted in frames, the hit falls between 93 and 101.
    EXPECT_LE(frames, 120 - 19);
    EXPECT_EQ(w.s.SpikeSummoned, kFalse);
}

TEST(Pickups, SummonCommandIsEnabledOnlyInPlayAndNotOnTheEnding) {
    struct Case {
        int phase, stage;
        bool enabled;
    } cases[] = {{kPlaying, kTestStage, true}, {kPaused, kTestStage, false}, {kPlaying, kEndingStage, false}};
    for (const auto& c : cases) {
        World w;
        w.Start(150, 150);
        w.s.PlayPhase = c.phase;
        w.s.StageNo = c.stage;
        // SummonedSpike itself sets the command's state, and enabling it takes both play and a
        // stage other than the ending.
        SummonedSpike(w.g);
        EXPECT_EQ(w.host.LastEnabled(Command::Summon), c.enabled) << c.phase << "/" << c.stage;
    }
}

TEST(Pickups, WarpLocksUntil32PixelsFromTheArrivalMember) {
    World w;
    w.record.warpB = {{{100, 150}, {250, 150}}};
    w.Start(100, 150);
    // She stands on member 0 and arrives on member 1. Without the lock the next call would find
    // her on a member again and send her straight back.
    Warps(w.g);
    EXPECT_EQ(w.s.HeroX, 250);
    EXPECT_EQ(w.s.HeroY, 150);
    EXPECT_EQ(w.s.WarpBTarget, 1);
    EXPECT_EQ(w.s.WarpBLock, kTrue);
    EXPECT_EQ(w.host.effects, (std::vector<int>{6}));
    EXPECT_EQ(w.s.SoundLock, kTrue);

    // 281 is 31 pixels from the arrival point and still locked; 282, tried next, is 32 away and
    // frees it.
    for (int x : {250, 260, 270, 281}) {
        w.s.HeroX = x;
        Warps(w.g);
        EXPECT_EQ(w.s.WarpBLock, kTrue) << "at " << x;
    }
    w.s.HeroX = 282;
    Warps(w.g);
    EXPECT_EQ(w.s.WarpBLock, kFalse);
    w.s.HeroX = 250;  // coming back warps her again
    Warps(w.g);
    EXPECT_EQ(w.s.HeroX, 100);
    EXPECT_EQ(w.s.WarpBTarget, 0);
}

}  // namespace
}  // namespace pelo::test
