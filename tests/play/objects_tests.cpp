// Springs, ivy and the crate.
#include <gtest/gtest.h>

#include "support/world.h"

namespace pelo::test {
namespace {

TEST(Springs, ThrowsWhileItsCentreIs20To30PixelsBelowHers) {
    for (int d : {19, 20, 25, 30, 31}) {
        World w;
        At(w.record.springs, 4, 150, 150 + d);
        w.Start(150, 150);
        Springs(w.g);
        const bool thrown = d >= 20 && d <= 30;
        EXPECT_EQ(w.s.InJump, thrown ? kTrue : kFalse) << "spring " << d << " below";
        EXPECT_EQ(w.s.SpringLaunch, thrown ? kTrue : kFalse);
        EXPECT_EQ(w.host.Count(5), thrown ? 1 : 0);
        if (thrown) { EXPECT_EQ(w.s.SpringIndex, 4); }
    }
}

TEST(Springs, FallingOntoASpringGivesOneHighJumpWithOneSound) {
    World w;
    At(w.record.springs, 4, 150, 236);
    w.Start(150, 120);
    int top = w.s.HeroY, launchY = 0;
    bool pressedSeen = false;
    // Thirty frames cover one launch only: about ten to fall onto the spring, 12 or 13 to rise,
    // and too few after that to come back down the 128 pixels.
    for (int i = 0; i < 30; ++i) {
        w.Frame();
        // 0 means that no launch has been seen yet, so only the first frame with SpringLaunch set
        // gives the height from which the rise is measured.
        if (w.s.SpringLaunch == kTrue && launchY == 0) launchY = w.s.HeroY;
        pressedSeen = pressedSeen || w.s.SpringPressed[4] == kTrue;
        top = std::min<int>(top, w.s.HeroY);
    }
    EXPECT_EQ(w.host.Count(5), 1);
    EXPECT_TRUE(pressedSeen);
    EXPECT_EQ(launchY - top, 128);  // the drink's curve, whatever the drink
}

TEST(Springs, BlocksTheSideItStandsOnUntilTheCrateStepFreesIt) {
    World w;
    At(w.record.springs, 4, 160, 150);
    w.Start(150, 150);
    Springs(w.g);
    EXPECT_EQ(w.s.RightFree, kFalse);
    // The block lasts only from Springs to the crate step: a step that reads RightFree between the
    // two meets the spring as a wall, and a later one does not.
    CrateAgainstHero(w.g);
    EXPECT_EQ(w.s.RightFree, kTrue);
}

struct IvyCase {
    int dx, dy;
    bool holds;
};

TEST(Ivy, CatchWindowIsFourPixelsSidewaysAndSixteenUpOrDown) {
    const IvyCase cases[] = {{0, 0, true},   {4, 16, true},  {-4, -16, true}, {5, 0, false},
                             {-5, 0, false}, {0, 17, false}, {0, -17, false}};
    for (const IvyCase& c : cases) {
        World w;
        At(w.record.ivy, 5, 150 + c.dx, 150 + c.dy);
        w.Start(150, 150);
        // The remembered index points away from the segment in slot 5, so a catch has to come from
        // searching the slots.
        w.s.IvyIndex = 0;  // a parked slot
        Ivy(w.g);
        EXPECT_EQ(w.s.OnIvy, c.holds ? kTrue : kFalse) << "ivy at dx " << c.dx << ", dy " << c.dy;
    }
}

struct IvyWorld : World {
    // A column of ivy segments 32 apart under X 150, Y 76 to 236; a floor under it.
    IvyWorld() {
        Run(record.ivy, 0, 5, 150, 236, 0, -32);
        Row(10, 3, 118, 300);
    }
};

TEST(Ivy, ClimbsFivePixelsAFrameOntoItsXAndNotIntoACeiling) {
    IvyWorld w;
    // She starts 2 pixels off the column at X 150, inside the 4 that still hold her, so the first
    // climbing frame must also pull her X over.
    w.Start(152, 200);
    w.s.OnIvy = kTrue;
    w.s.UpHeld = kTrue;
    w.Frame();
    EXPECT_EQ(w.s.OnIvy, kTrue);
    EXPECT_EQ(w.s.HeroX, 150);
    EXPECT_EQ(w.s.HeroY, 195);
    for (int i = 0; i < 10; ++i) w.Frame();
    EXPECT_EQ(w.s.HeroY, 145);
    EXPECT_EQ(w.s.Pose, 7);

    IvyWorld capped;
    capped.Block(40, 150, 168);  // its centre 32 above hers: a ceiling
    capped.Start(150, 200);
    capped.s.OnIvy = kTrue;
    capped.s.UpHeld = kTrue;
    capped.Frames(5);
    EXPECT_EQ(capped.s.HeroY, 200);
    EXPECT_EQ(capped.s.OnIvy, kTrue);
}

TEST(Ivy, ClimbsDownOnlyWhileNothingIsUnderHer) {
    IvyWorld w;
    w.Start(150, 200);
    w.s.OnIvy = kTrue;
    w.s.DownHeld = kTrue;
    // The lowest segment is at Y 236 and catches her down to 252, so the last stretch to 268 lies
    // beyond the ivy and ends on the row at 300.
    w.Frames(20);
    EXPECT_EQ(w.s.HeroY, 268);  // on the floor, 32 above it
    EXPECT_EQ(w.s.Airborne, kFalse);
}

TEST(Ivy, LeavesSidewaysAtEightPixels) {
    IvyWorld w;
    w.Start(150, 150);
    w.s.OnIvy = kTrue;
    w.s.RightHeld = kTrue;
    w.Frame();
    // Eight pixels are more than the 4 that hold her, so one sideways frame is enough to leave the
    // ivy.
    EXPECT_EQ(w.s.HeroX, 158);
    EXPECT_EQ(w.s.OnIvy, kFalse);
    EXPECT_EQ(w.s.ClimbFlip, 1);
}

// A floor at Y 236 from X 48 to 176 with the crate on it at 144, a lower
// floor at Y 300 from X 208 to 272.
struct CrateWorld : World {
    CrateWorld() {
        Row(10, 5, 48, 236);
        Row(30, 3, 208, 300);
        record.crate = {144, 204};
    }
    void StartBeside() {
        Start(112, 204);
        // Slot 13 is the floor block at X 144, right under the crate; the row runs from slot 10 at
        // X 48 in steps of 32.
        s.CrateSupport = 13;
        Frames(2);
    }
};

TEST(Crate, PushedTwoPixelsAFrameHeldExactly32Ahead) {
    CrateWorld w;
    w.StartBeside();
    w.s.RightHeld = kTrue;
    w.Frame();  // a whole step up to the crate
    EXPECT_EQ(w.s.HeroX, 118);
    EXPECT_EQ(w.s.Pushing, kPushing);
    for (int i = 1; i <= 5; ++i) {
        w.Frame();
        // Pushing cuts her step from 6 to 2, and the crate's X is tied to hers: after the first of
        // these frames she is at 120 and the crate at 152.
        EXPECT_EQ(w.s.HeroX, 118 + 2 * i);
        EXPECT_EQ(w.s.CrateX, w.s.HeroX + 32);
    }
    EXPECT_EQ(w.host.Count(8), 6);  // every frame of pushing
}

TEST(Crate, StopsAgainstABlockOnItsRow) {
    CrateWorld w;
    w.Block(40, 208, 204);
    w.StartBeside();
    w.s.RightHeld = kTrue;
    w.Frames(40);
    EXPECT_EQ(w.s.CrateX, 208 - 32);
    EXPECT_EQ(w.s.HeroX, 208 - 64);
    EXPECT_EQ(w.s.CrateY, 204);
}

TEST(Crate, FallsOffTheLedgeFourPixelsPerMatchingBlockAndLandsOnTheBlockBelow) {
    CrateWorld w;
    w.StartBeside();
    w.s.RightHeld = kTrue;
    int frames = 0;
    while (w.s.CrateY == 204 && frames++ < 60) w.Frame();
    // It drops once its centre is 32 off its support (block 14 at X 176).
    EXPECT_EQ(w.s.CrateX, 208);
    EXPECT_EQ(w.s.RightHeld, kFalse);  // the push stops
    // The check asks for a multiple of 4 and not for 4 itself, since more than one block can match
    // in a frame.
    EXPECT_EQ((w.s.CrateY - 204) % 4, 0);
    while (w.s.CrateY != 268 && frames++ < 80) {
        const int before = w.s.CrateY;
        w.Frame();
        EXPECT_GT(w.s.CrateY, before);
    }
    EXPECT_EQ(w.s.CrateY, 268);
    w.Frames(5);
    EXPECT_EQ(w.s.CrateY, 268);
    EXPECT_EQ(w.s.CrateX, 208);
    EXPECT_EQ(w.s.CrateSupport, 30);  // the block it landed on
}

TEST(Crate, SheStandsOnItAndCannotPushItWhileJumping) {
    CrateWorld w;
    w.Start(144, 150);
    w.s.CrateSupport = 13;
    w.Frames(8);
    EXPECT_EQ(w.s.HeroY, 204 - 32);
    EXPECT_EQ(w.s.Airborne, kFalse);

    CrateWorld jumping;
    jumping.StartBeside();
    // X 118 is where the push test above has her pushing, so here it is InJump that prevents it:
    // the crate still blocks her side but does not move.
    jumping.s.HeroX = 118;
    jumping.s.InJump = kTrue;
    jumping.s.RightHeld = kTrue;
    CrateAgainstHero(jumping.g);
    EXPECT_EQ(jumping.s.Pushing, 0);
    EXPECT_EQ(jumping.s.RightFree, kFalse);
    EXPECT_EQ(jumping.s.CrateX, 144);
}

}  // namespace
}  // namespace pelo::test
