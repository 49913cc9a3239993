// The frame's drawing onto a larger picture (the stage map's world): the same
// pixels, moved by the origin, and slots beyond the view drawn when asked.
#include <gtest/gtest.h>

#include <climits>

#include "play/draw.h"
#include "session/session.h"
#include "stages/catalogue.h"

namespace pelo::session {
namespace {

constexpr uint32_t kPaper = 0xFF204060;

// The state after a few frames of play on a stage, or on the title or the ending.
GameState Playing(int stage) {
    Start start;
    start.stage = stage;
    Session session(start);
    for (int f = 0; f < 8; ++f) session.Frame();
    return session.State();
}

TEST(DrawOnto, AnOriginMovesTheWholeFrame) {
    constexpr int ox = 150, oy = 90;
    for (int stage : {kTitleStage, 1, 12, 21, 81}) {
        Game g = BuiltInGame();
        const GameState s = Playing(stage);
        g.s = s;
        PixelBuffer view(kPlayAreaControl, kPlayAreaControl, kPaper);
        DrawFrameOnto(g, GameSheets(), {&view});
        g.s = s;
        PixelBuffer world(kPlayAreaControl + 2 * ox, kPlayAreaControl + 2 * oy, kPaper);
        DrawFrameOnto(g, GameSheets(), {&world, ox, oy});
        long differ = 0;
        for (int y = 0; y < view.height; ++y)
            for (int x = 0; x < view.width; ++x) differ += view.At(x, y) != world.At(x + ox, y + oy);
        EXPECT_EQ(differ, 0) << "stage " << stage;
    }
}

TEST(DrawOnto, DrawsSlotsBeyondTheViewOnlyWhenAsked) {
    // Stage 21's far wall stands at x 656, right of anything the view draws.
    Game g = BuiltInGame();
    const GameState s = Playing(21);
    auto drawnBeyondTheView = [&](int farRight) {
        g.s = s;
        PixelBuffer world(800, 800, kPaper);
        DrawFrameOnto(g, GameSheets(), {&world, 0, 200, farRight});
        for (int y = 0; y < world.height; ++y)
            for (int x = kFarRight + 16 + 1; x < world.width; ++x)
                if (world.At(x, y) != kPaper) return true;
        return false;
    };
    EXPECT_FALSE(drawnBeyondTheView(kFarRight));
    EXPECT_TRUE(drawnBeyondTheView(INT16_MAX));
}

TEST(DrawOnto, NoPictureLeavesTheStateAsDrawingDoes) {
    // A minimised window draws nothing, yet the title's run and the heroine's
    // last sheet must move on exactly as they do on the screen.
    for (int stage : {kTitleStage, 1, 12, 21, 81, kEndingStage}) {
        const GameState s = Playing(stage);
        Game drawn = BuiltInGame(), unseen = BuiltInGame();
        drawn.s = unseen.s = s;
        PixelBuffer view(kPlayAreaControl, kPlayAreaControl, kPaper);
        DrawFrameOnto(drawn, GameSheets(), {&view});
        DrawFrameOnto(unseen, GameSheets(), {nullptr});
        EXPECT_TRUE(drawn.s == unseen.s) << "stage " << stage;
        EXPECT_GT(drawn.blits, 0) << "stage " << stage;
        EXPECT_EQ(unseen.blits, 0) << "stage " << stage;
        if (stage == kTitleStage) { EXPECT_FALSE(drawn.s == s) << "the title's run did not move"; }
    }
}

}  // namespace
}  // namespace pelo::session
