// A frame redraws only where its picture can differ from the last one; what
// it shows must be, pixel for pixel, what drawing the whole frame shows.
#include <gtest/gtest.h>

#include "commands/commands.h"
#include "frame/frame.h"
#include "frame/status_tick.h"
#include "input/input.h"
#include "play/draw.h"
#include "play/sheets.h"
#include "stages/catalogue.h"
#include "stages/setup.h"

namespace pelo {
namespace {

TEST(BlitWithin, PiecesMakeTheWholeTransfer) {
    PixelBuffer src(40, 30);
    for (size_t i = 0; i < src.pixels.size(); ++i) src.pixels[i] = kOpaque | static_cast<uint32_t>(i * 2654435761u);
    const struct {
        int dx, dy, w, h, sx, sy;
        Rop rop;
    } transfers[] = {
        {5, 7, 20, 10, 3, 4, Rop::Copy},   {-6, -3, 30, 25, 0, 0, Rop::And}, {18, 12, 40, 40, 10, 5, Rop::Xor},
        {2, 2, 10, 10, -4, -2, Rop::Copy}, {30, 20, 5, 5, 38, 28, Rop::Xor}, {0, 0, 0, 5, 0, 0, Rop::Copy},
    };
    // The picture cut into four uneven pieces and a piece partly outside it.
    const PixelRect pieces[] = {{0, 0, 13, 9}, {13, 0, 20, 9}, {0, 9, 13, 20}, {13, 9, 40, 40}, {-5, -5, 3, 3}};
    for (const auto& t : transfers) {
        PixelBuffer whole(33, 29, Rgb(9, 8, 7)), pieced = whole;
        const long written = Blit(whole, t.dx, t.dy, t.w, t.h, src, t.sx, t.sy, t.rop);
        for (const PixelRect& piece : pieces) BlitWithin(pieced, piece, t.dx, t.dy, t.w, t.h, src, t.sx, t.sy, t.rop);
        EXPECT_EQ(whole.pixels, pieced.pixels) << t.dx << "," << t.dy;
        EXPECT_EQ(BlitArea(whole, t.dx, t.dy, t.w, t.h, src, t.sx, t.sy), written) << t.dx << "," << t.dy;
    }
}

// Plays through the title, stages of every kind, the summon's warning (the
// background changes each frame), stage switches and frames nobody sees, and
// checks each drawn frame against the same frame drawn whole.
TEST(RenderFrame, ShowsWhatDrawingTheWholeFrameShows) {
    Game g = BuiltInGame();
    StartUp(g);
    uint32_t seed = 2024;
    auto random = [&](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    int frames = 0, partial = 0, still = 0;
    auto frame = [&](bool seen) {
        if (random(3) == 0) StatusTick(g);
        if (!seen) {
            RunFrameUnseen(g, GameSheets());
            return;
        }
        Game whole = g;
        whole.shown.valid = false;
        RunFrame(whole, GameSheets());
        RunFrame(g, GameSheets());
        ++frames;
        ASSERT_TRUE(g.s == whole.s) << "frame " << frames;
        ASSERT_EQ(g.backBuffer.pixels, whole.backBuffer.pixels) << "frame " << frames << " stage " << g.s.StageNo;
        ASSERT_EQ(g.blits, whole.blits);
        ASSERT_EQ(g.blitPixels, whole.blitPixels);
        still += g.changed.empty();
        partial += !g.changed.empty() && g.changed.front() != PixelRect{0, 0, kPlayArea, kPlayArea};
    };
    auto play = [&](int n) {
        const int keys[] = {key::Left, key::Right, key::Up, key::Down, key::Space};
        for (int i = 0; i < n; ++i) {
            if (random(6) == 0) {
                const int k = keys[random(5)];
                random(2) ? KeyDown(g.s, k) : KeyUp(g.s, k);
            }
            frame(random(40) != 0);
        }
    };
    for (int i = 0; i < 150; ++i) frame(i < 100 || i > 110);
    StartCommand(g);
    play(300);
    PauseCommand(g);
    play(60);
    PauseCommand(g);
    SummonCommand(g);
    play(200);
    for (int stage : {9, 14, 20}) {
        SetUpStage(g, StageByNumber(stage));
        play(250);
    }
    SetUpStage(g, BonusStageB());
    play(150);
    // The shortcut was taken, both ways.
    EXPECT_GT(partial, frames / 4);
    EXPECT_GT(still, 30);
}

TEST(RenderFrame, BeyondThePlayAreaEachFramesTransfersLandOnTheLastFramesPixels) {
    // An XOR picture over the play area's edge: with no background copied
    // there, the same transfer each frame turns those pixels on and off.
    Game g = BuiltInGame();
    PixelBuffer glyph(8, 8, Rgb(0, 0, 0xFF));
    const DrawList list = {{&glyph, kPlayArea - 4, 100, 8, 8, 0, 0, Rop::Xor}};
    for (int frame = 0; frame < 6; ++frame) {
        DrawList ops = list;
        g.backgroundCopyPending = true;
        RenderFrame(g, ops);
        EXPECT_EQ(g.backBuffer.At(kPlayArea + 1, 103), frame % 2 == 0 ? Rgb(0, 0, 0xFF) : kBlack) << "frame " << frame;
        EXPECT_EQ(g.backBuffer.At(kPlayArea - 1, 103), Rgb(0, 0, 0xFF)) << "frame " << frame;  // over the background
    }
}

}  // namespace
}  // namespace pelo
