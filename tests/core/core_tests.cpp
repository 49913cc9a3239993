// Foundation: checked 16-bit fields, blits, drawing rules, set-up, gradients.
#include <gtest/gtest.h>

#include "driver/pacing.h"
#include "frame/frame.h"
#include "play/draw.h"
#include "stages/catalogue.h"
#include "stages/setup.h"

namespace pelo {
namespace {

// The fields hold -32768 to 32767. A step past either end throws before anything is stored, so the
// old value is still there afterwards.
TEST(Checked, OverflowIsNeverStoredWrapped) {
    GameState s;
    s.HeroX = 32767;
    EXPECT_THROW(s.HeroX += 1, Overflow);
    EXPECT_EQ(s.HeroX, 32767);
    s.Lives = -32768;
    EXPECT_THROW(s.Lives -= 1, Overflow);
    EXPECT_EQ(s.Lives, -32768);
    // 40000 would fit an int but not the 16-bit range, while 1e300 fits neither; both must end in
    // Overflow.
    EXPECT_THROW(s.HeroY = Round(40000.0), Overflow);
    EXPECT_THROW(Round(1e300), Overflow);
}

// Exact halves go to the even neighbour, so 1.5 and 2.5 both give 2, where std::round would give 3
// for 2.5. Other values go to the nearest whole number.
TEST(Checked, RoundingIsHalfToEven) {
    const struct {
        double in;
        int out;
    } cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4, 2}, {2.6, 3}};
    for (const auto& c : cases) EXPECT_EQ(Round(c.in), c.out) << c.in;
}

TEST(Checked, AFailingStatementAbandonsOnlyItsRest) {
    GameState s;
    s.FrameTick = 5;
    s.HeroY = 32767;
    // Guarded catches the Overflow and returns false. The statements after the failing one are
    // skipped, so FrameTick stays 5, and the order of statements inside a guarded block decides
    // what is lost.
    EXPECT_FALSE(Guarded([&] {
        s.HeroY += 10;
        s.FrameTick = 99;
    }));
    EXPECT_EQ(s.FrameTick, 5);
    EXPECT_TRUE(Guarded([&] { s.FrameTick = 6; }));
    EXPECT_EQ(s.FrameTick, 6);
}

PixelBuffer Solid(int w, int h, uint32_t c) { return PixelBuffer(w, h, c); }

TEST(Blit, MaskedKeepsBackgroundWhereMaskIsWhite) {
    PixelBuffer dst = Solid(4, 1, Rgb(10, 20, 30));
    PixelBuffer image(4, 1, kBlack), mask(4, 1, kWhite);
    image.At(1, 0) = Rgb(200, 100, 50);
    mask.At(1, 0) = kBlack;
    // White in the mask keeps the background and black clears it for the image. The image is black
    // elsewhere so that its XOR changes nothing there.
    BlitMasked(dst, 0, 0, 4, 1, image, 0, 0, mask, 0, 0);
    EXPECT_EQ(dst.At(0, 0), Rgb(10, 20, 30));
    EXPECT_EQ(dst.At(1, 0), Rgb(200, 100, 50));
    EXPECT_EQ(dst.At(3, 0), Rgb(10, 20, 30));
}

TEST(Blit, ClipsAtEveryEdge) {
    const PixelBuffer src = Solid(32, 32, kWhite);
    const struct {
        int x, y;
        long pixels;
    } cases[] = {{-16, 0, 16 * 32},   {0, -16, 32 * 16}, {84, 0, 16 * 32}, {0, 84, 32 * 16},
                 {-16, -16, 16 * 16}, {100, 0, 0},       {-32, 0, 0},      {0, 0, 32 * 32}};
    for (const auto& c : cases) {
        PixelBuffer dst = Solid(100, 100, kBlack);
        // The return value counts the pixels left after clipping: at x 84 only 100 - 84 = 16
        // columns fit, giving 16 * 32 = 512. The white pixels counted below confirm that as many
        // were really written.
        EXPECT_EQ(Blit(dst, c.x, c.y, 32, 32, src, 0, 0, Rop::Copy), c.pixels) << c.x << "," << c.y;
        long white = 0;
        for (uint32_t p : dst.pixels) white += p == kWhite;
        EXPECT_EQ(white, c.pixels);
    }
}

TEST(Blit, KeepsPixelsOpaque) {
    PixelBuffer dst = Solid(2, 1, Rgb(1, 2, 3));
    // XOR of two opaque pixels cancels their top bytes, 0xFF ^ 0xFF = 0, so Blit has to set the
    // byte again.
    Blit(dst, 0, 0, 2, 1, Solid(2, 1, kWhite), 0, 0, Rop::Xor);
    EXPECT_EQ(dst.At(0, 0) & kOpaque, kOpaque);
    Blit(dst, 0, 0, 2, 1, Solid(2, 1, kBlack), 0, 0, Rop::And);
    EXPECT_EQ(dst.At(0, 0), kBlack);
}

TEST(Gradient, BandColoursPerOrientation) {
    PixelBuffer p(321, 321);
    // Rows from the top: row y shows band y/2.
    PaintGradient(p, {Orientation::RowsFromTop, Ramp(0, 1), Const(50), Ramp(0, 1)}, 321);
    EXPECT_EQ(p.At(5, 0), Rgb(0, 50, 0));
    // Row 7 lies in band 7 / 2 = 3, and Ramp(0, 1) adds 1 for each band, so red and blue are 3.
    EXPECT_EQ(p.At(5, 7), Rgb(3, 50, 3));
    EXPECT_EQ(p.At(320, 320), Rgb(160, 50, 160));
    // Rows from the bottom: the later band wins on the shared edge row.
    PaintGradient(p, {Orientation::RowsFromBottom, Ramp(255, -1), Const(0), Const(0)}, 321);
    EXPECT_EQ(p.At(0, 320), Rgb(254, 0, 0));  // bands 0 and 1 cover it; 1 is later
    EXPECT_EQ(p.At(0, 319), Rgb(253, 0, 0));
    // The top row belongs to band 161, which gives 255 - 161 = 94.
    EXPECT_EQ(p.At(0, 0), Rgb(255 - 161, 0, 0));
    // Columns, a fractional formula rounded half to even, and a capped one.
    PaintGradient(p, {Orientation::ColumnsFromLeft, Ramp(0, 2, 3), Ramp(130, 1), Ramp(0, 1, 2)}, 321);
    EXPECT_EQ(p.At(0, 10), Rgb(0, 130, 0));
    EXPECT_EQ(p.At(2, 10), Rgb(1, 131, 0));       // 2/3 -> 1, 1/2 -> 0 (even)
    EXPECT_EQ(p.At(6, 10), Rgb(2, 133, 2));       // 3*2/3 = 2, 3/2 -> 2 (even)
    // Column 300 is band 150: red is 2 * 150 / 3 = 100 and blue 150 / 2 = 75. Green would be 280
    // and stops at 255 instead of wrapping.
    EXPECT_EQ(p.At(300, 10), Rgb(100, 255, 75));  // 130+150 capped
}

TEST(Gradient, NothingOfTheOldBackgroundSurvives) {
    Game a, b;
    // The two games start with different fills, so any pixel that set-up leaves unpainted makes
    // the backgrounds differ.
    a.background.Fill(Rgb(1, 2, 3));
    b.background.Fill(Rgb(9, 9, 9));
    a.s.BackgroundWidth = b.s.BackgroundWidth = 321;
    SetUpStage(a, StageByNumber(20));
    SetUpStage(b, StageByNumber(20));
    EXPECT_EQ(a.background.pixels, b.background.pixels);
}

// Draws one spike on an empty stage and tells whether any of it changed the frame.
bool SpikeDrawn(int x, int y) {
    Game g = BuiltInGame();
    g.s.BackgroundWidth = 321;
    SetUpStage(g, StageByNumber(20));
    // Moves every spike past the limit at which drawing skips them, so that only the one under
    // test can add a transfer.
    for (int i = 0; i < kSpikes; ++i) g.s.SpikeX[i] = 1600;
    g.s.SpikeX[0] = x;
    g.s.SpikeY[0] = y;
    g.backBuffer.Fill(kBlack);
    // Despite its name this is the count with the spike in place; the second frame gives the count
    // without it. Comparing them relies on DrawFrame starting blits afresh for each frame.
    // Transfers are what is counted, so a spike that is clipped away entirely still gives true.
    const long before = [&] {
        DrawFrame(g, GameSheets());
        return g.blits;
    }();
    g.s.SpikeX[0] = 1600;
    DrawFrame(g, GameSheets());
    return before != g.blits;
}

// The limit lies between x 349 and 350 and applies on the right only.
TEST(Draw, FarRightSlotsAreSkipped) {
    EXPECT_TRUE(SpikeDrawn(349, 100));  // transferred, though clipped away
    EXPECT_FALSE(SpikeDrawn(350, 100));
    EXPECT_TRUE(SpikeDrawn(-200, 100));  // left of the area: always transferred
}

TEST(SetUp, TwiceEqualsOnce) {
    const StageRecord* records[] = {&TitleRecord(), &StageByNumber(1), &StageByNumber(20),
                                    &BonusStageA(), &BonusStageB(),    &EndingRecord()};
    for (const StageRecord* r : records) {
        Game once, twice;
        SetUpStage(once, *r);
        SetUpStage(twice, *r);
        // Disturbs the second game after its first set-up. The last set-up must undo both changes,
        // or a restarted stage would differ from a fresh one.
        twice.s.DonutX[0] = 1200;  // a collected donut comes back
        twice.s.LiftClockA = 17;
        SetUpStage(twice, *r);
        EXPECT_TRUE(once.s == twice.s) << r->name;
        EXPECT_EQ(once.background.pixels, twice.background.pixels) << r->name;
    }
}

TEST(SetUp, HeldArrowsClearedButNotJump) {
    Game g = BuiltInGame();
    // All are set beforehand so that the checks show which ones set-up clears and which it leaves
    // alone.
    g.s.RightHeld = g.s.UpHeld = g.s.JumpHeld = kTrue;
    g.s.InJump = kTrue;
    SetUpStage(g, StageByNumber(1));
    EXPECT_EQ(g.s.RightHeld, 0);
    EXPECT_EQ(g.s.UpHeld, 0);
    EXPECT_EQ(g.s.JumpHeld, kTrue);
    EXPECT_EQ(g.s.InJump, kTrue);
    EXPECT_EQ(g.s.BonusDraw, 1);
    EXPECT_EQ(g.s.PlayPhase, kPlaying);
}

TEST(SetUp, TitleKeepsFacingAndHeldFlagsAndResetsTheGame) {
    Game g = BuiltInGame();
    SetUpStage(g, StageByNumber(20));  // faces left
    g.s.LeftHeld = kTrue;
    // Values a fresh game would not have, so that a reset and a kept value can't be confused:
    // Lives and DonutCount go back to 3 and 0, while BonusDraw stays 47.
    g.s.Lives = 7;
    g.s.DonutCount = 4;
    g.s.BonusDraw = 47;
    SetUpStage(g, TitleRecord());
    EXPECT_EQ(g.s.Facing, -1);
    EXPECT_EQ(g.s.LeftHeld, kTrue);
    EXPECT_EQ(g.s.Lives, 3);
    EXPECT_EQ(g.s.DonutCount, 0);
    EXPECT_EQ(g.s.BonusDraw, 47);
    EXPECT_EQ(g.s.PlayPhase, kTitle);
    EXPECT_EQ(g.s.StageNo, 0);
    EXPECT_EQ(g.s.HeroX, 100);
    EXPECT_EQ(g.s.HeroY, 204);
}

TEST(SetUp, BonusRecordKeepsStageNumberAndPedestalsSitUnderGoals) {
    Game g = BuiltInGame();
    SetUpStage(g, StageByNumber(1));
    SetUpStage(g, BonusStageB());
    // The bonus record leaves the number of the stage set up before it.
    EXPECT_EQ(g.s.StageNo, 1);
    const StageRecord* records[] = {&StageByNumber(1), &StageByNumber(20), &BonusStageA(), &BonusStageB()};
    for (const StageRecord* r : records) {
        // Block 108 is the pedestal in these records. Its top is 32 below the goal's, the height
        // of the goal's cell, so moving a goal means moving this block too.
        EXPECT_EQ(r->blocks[108].x, r->goal.x) << r->name;
        EXPECT_EQ(r->blocks[108].y, r->goal.y + 32) << r->name;
    }
}

TEST(Tables, NumbersWithoutAStageGiveTheTitle) {
    // Addresses are compared, so the fallback must be the title record itself and not a copy with
    // equal contents.
    for (int n : {0, 23, 24, 50, 79, 82, -1, 32767}) EXPECT_EQ(&StageByNumber(n), &TitleRecord()) << n;
    EXPECT_EQ(&NextStageTable(81), &TitleRecord());
    EXPECT_EQ(&NextStageTable(24), &TitleRecord());
    // NextStageTable looks up the number after the one given, RestartTable the number itself.
    EXPECT_EQ(&NextStageTable(19), &StageByNumber(20));
    EXPECT_EQ(&RestartTable(20), &StageByNumber(20));
}

TEST(Frame, FpsCaptionOnlyAfterMoreThanASecond) {
    GameState s;
    s.FpsStart = 500;
    s.FpsFrames = 57;
    EXPECT_FALSE(RefreshFps(s, 1500));  // exactly 1000 ms: no refresh
    // The caption shows the plain count of 57 frames, not scaled to the 1001 ms that passed. Both
    // the count and the start time then begin again.
    const auto caption = RefreshFps(s, 1501);
    ASSERT_TRUE(caption);
    EXPECT_EQ(*caption, "Pelloria Ver1.3C   \u21D2 57 (F/S)");
    EXPECT_EQ(s.FpsFrames, 0);
    EXPECT_EQ(s.FpsStart, 1501);
}

TEST(Frame, RemainingWait) {
    struct Case {
        // frameWait is the wait the frame began with and waitMs the one chosen now. The shorter of
        // them counts, less the time since the start at 1000: 20 - 10 = 10 in the fifth case. The
        // result is unsigned, so waits that are over or negative must give 0 rather than wrap to a
        // huge number.
        int32_t frameWait, waitMs;
        uint32_t now, left;
    };
    const Case cases[] = {
        {30, 30, 1010, 20},
        {30, 30, 1030, 0},
        {0, 0, 1000, 0},
        {-5, -5, 1000, 0},
        // A new wait chosen while the frame waits: a shorter one ends it early,
        // a longer one waits for the next frame.
        {2147483647, 20, 1010, 10},
        {2147483647, 20, 1500, 0},
        {30, 100, 1010, 20},
        {30, 0, 1010, 0},
    };
    for (const Case& c : cases) {
        GameState s;
        s.FrameStart = 1000;
        s.FrameWait = c.frameWait;
        s.WaitMs = c.waitMs;
        EXPECT_EQ(RemainingWait(s, c.now), c.left) << c.frameWait << " " << c.waitMs << " " << c.now;
    }
}

}  // namespace
}  // namespace pelo
