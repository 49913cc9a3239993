// What a frame shows: which picture covers which, the crate's cut-off, and the
// pictures the heroine's poses and the stages' blocks come out as, checked
// against the picture sources themselves.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "artgen.h"
#include "play/draw.h"
#include "stages/catalogue.h"
#include "stages/setup.h"

namespace pelo {
namespace {

// ---- a frame with nothing in view ----

constexpr uint32_t kBackdrop = Rgb(1, 2, 3);  // what the frame holds before drawing
constexpr int16_t kAway = kWarpPark;          // right of the drawing cut-off, like the warps

// Stage 1 in play with every object parked out of the frame and no heroine.
Game Empty() {
    Game g = BuiltInGame();
    SetUpStage(g, ParkedRecord("empty", 1, kAway, kAway));
    GameState& s = g.s;
    s.BonusDraw = 1;
    s.AnimPhase = 1;
    s.Pose = 9;  // no picture
    g.backBuffer.Fill(kBackdrop);
    return g;
}

// ---- flat pictures: each sheet one colour, masks that hide nothing ----

constexpr uint32_t kTileColour[] = {Rgb(10, 0, 0), Rgb(20, 0, 0), Rgb(30, 0, 0), Rgb(40, 0, 0),
                                    Rgb(50, 0, 0), Rgb(60, 0, 0), Rgb(70, 0, 0)};
constexpr uint32_t kCrateColour = kTileColour[5];
constexpr uint32_t kStage1Tile = kTileColour[0];
constexpr uint32_t kGoal = Rgb(0, 10, 0), kLitGoal = Rgb(0, 20, 0), kIvy = Rgb(0, 30, 0), kDonut = Rgb(0, 40, 0),
                   kSpike = Rgb(0, 50, 0), kDrink = Rgb(0, 60, 0), kLift = Rgb(0, 70, 0), kSpring = Rgb(0, 80, 0),
                   kWarp = Rgb(0, 90, 0), kHeroine = Rgb(0, 100, 0);

// A w x h picture above its mask, as the object sheets hold them.
PixelBuffer Sprite(uint32_t colour) {
    PixelBuffer b(32, 64, kBlack);
    b.FillRect(0, 0, 31, 31, colour);
    return b;
}

const Sheets& FlatSheets() {
    static const Sheets sh = [] {
        Sheets f;
        f.tiles = PixelBuffer(32, 224);
        for (int k = 0; k < 7; ++k) f.tiles.FillRect(0, 32 * k, 31, 32 * k + 31, kTileColour[k]);
        f.goal = PixelBuffer(64, 64, kBlack);
        f.goal.FillRect(0, 0, 31, 31, kGoal);
        f.goal.FillRect(0, 32, 31, 63, kLitGoal);
        f.ivy = Sprite(kIvy);
        f.donut = Sprite(kDonut);
        f.spike = Sprite(kSpike);
        f.drink = Sprite(kDrink);
        f.sidewaysLift = f.upDownLift = Sprite(kLift);
        f.spring = PixelBuffer(64, 64, kBlack);
        f.spring.FillRect(0, 0, 63, 31, kSpring);
        f.warp = PixelBuffer(32, 96, kWarp);
        f.heroine = f.heroinePowered = PixelBuffer(192, 96, kHeroine);
        f.heroineMask = PixelBuffer(192, 96, kBlack);
        return f;
    }();
    return sh;
}

constexpr int kSpotX = 100, kSpotY = 120;

// ---- drawing order ----

struct Layer {
    const char* name;
    std::function<void(GameState&)> place;  // puts the picture on the spot
    uint32_t colour;
};

// In the order the frame draws them, each over the one before.
const std::vector<Layer>& Layers() {
    static const std::vector<Layer> layers = {
        {"goal",
         [](GameState& s) {
             s.GoalX = kSpotX;
             s.GoalY = kSpotY;
         },
         kGoal},
        {"ivy",
         [](GameState& s) {
             s.IvyX[0] = kSpotX;
             s.IvyY[0] = kSpotY;
         },
         kIvy},
        {"donut",
         [](GameState& s) {
             s.DonutX[0] = kSpotX;
             s.DonutY[0] = kSpotY;
         },
         kDonut},
        {"block",
         [](GameState& s) {
             s.BlockX[2] = kSpotX;
             s.BlockY[2] = kSpotY;
         },
         kStage1Tile},
        {"lift",
         [](GameState& s) {
             s.BlockX[117] = kSpotX;
             s.BlockY[117] = kSpotY;
         },
         kLift},
        {"spring",
         [](GameState& s) {
             s.SpringX[0] = kSpotX;
             s.SpringY[0] = kSpotY;
         },
         kSpring},
        {"drink",
         [](GameState& s) {
             s.DrinkX = kSpotX;
             s.DrinkY = kSpotY;
         },
         kDrink},
        {"heroine",
         [](GameState& s) {
             s.HeroX = kSpotX;
             s.HeroY = kSpotY;
             s.Pose = 0;
         },
         kHeroine},
        {"pedestal (block 108)",
         [](GameState& s) {
             s.BlockX[108] = kSpotX;
             s.BlockY[108] = kSpotY;
         },
         kStage1Tile},
        {"spike",
         [](GameState& s) {
             s.SpikeX[0] = kSpotX;
             s.SpikeY[0] = kSpotY;
         },
         kSpike},
        {"warp",
         [](GameState& s) {
             s.WarpBX[1] = kSpotX;
             s.WarpBY[1] = kSpotY;
         },
         kWarp},
        {"crate",
         [](GameState& s) {
             s.CrateX = kSpotX;
             s.CrateY = kSpotY;
         },
         kCrateColour},
        {"lit goal",
         [](GameState& s) {
             s.GoalX = kSpotX;
             s.GoalY = kSpotY;
             s.GoalLit = kTrue;
         },
         kLitGoal},
    };
    return layers;
}

TEST(DrawOrder, EachPictureCoversTheOneDrawnBeforeIt) {
    const std::vector<Layer>& layers = Layers();
    for (size_t i = 0; i < layers.size(); ++i) {
        Game alone = Empty();
        layers[i].place(alone.s);
        DrawFrame(alone, FlatSheets());
        EXPECT_EQ(alone.backBuffer.At(kSpotX, kSpotY), layers[i].colour) << layers[i].name << " alone";
        if (i == 0) continue;
        Game both = Empty();
        layers[i - 1].place(both.s);
        layers[i].place(both.s);
        DrawFrame(both, FlatSheets());
        EXPECT_EQ(both.backBuffer.At(kSpotX, kSpotY), layers[i].colour)
            << layers[i].name << " must cover " << layers[i - 1].name;
    }
}

// Any block but the pedestal lies under her.
TEST(DrawOrder, OnlyThePedestalIsDrawnAgainOverHer) {
    for (int slot : {2, 107, 109, 110}) {
        Game g = Empty();
        g.s.BlockX[slot] = kSpotX;
        g.s.BlockY[slot] = kSpotY;
        g.s.HeroX = kSpotX;
        g.s.HeroY = kSpotY;
        g.s.Pose = 0;
        DrawFrame(g, FlatSheets());
        EXPECT_EQ(g.backBuffer.At(kSpotX, kSpotY), kHeroine) << "block " << slot;
    }
}

TEST(DrawOrder, CrateShowsOnlyLeftOfTheBottomRightMarker) {
    const struct {
        int markerX;
        bool shown;
    } cases[] = {{kSpotX + 1, true}, {kSpotX + 200, true}, {kSpotX, false}, {kSpotX - 1, false}, {-500, false}};
    for (const auto& c : cases) {
        Game g = Empty();
        g.s.CrateX = kSpotX;
        g.s.CrateY = kSpotY;
        g.s.BlockX[1] = static_cast<int16_t>(c.markerX);
        g.s.BlockY[1] = 1000;  // the marker itself out of the frame
        DrawFrame(g, FlatSheets());
        EXPECT_EQ(g.backBuffer.At(kSpotX, kSpotY), c.shown ? kCrateColour : kBackdrop) << "marker at " << c.markerX;
    }
}

// ---- the real pictures ----

std::string ReadAsset(const std::string& name) {
    std::ifstream in(std::string(PELO_ASSETS_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A picture source as the frame must show it on a black frame: its colours,
// black where it is clear, mirrored when facing left.
std::vector<uint32_t> Expected(const std::string& name, bool mirrored) {
    artgen::Errors errors;
    artgen::Palette palette;
    EXPECT_TRUE(artgen::ParsePalette(ReadAsset("palette.txt"), "palette.txt", palette, errors));
    const auto pic = artgen::ParsePicture(ReadAsset(name + ".pix"), name, palette, errors);
    EXPECT_TRUE(pic && errors.empty()) << name;
    std::vector<uint32_t> out;
    if (!pic) return out;
    for (int y = 0; y < pic->height; ++y)
        for (int x = 0; x < pic->width; ++x) {
            const char c = pic->At(mirrored ? pic->width - 1 - x : x, y);
            out.push_back(c == '.' ? kBlack
                                   : kOpaque | static_cast<uint32_t>(pic->palette.rgb[static_cast<size_t>(c)]));
        }
    return out;
}

// The 32 x 32 picture drawn at an object's coordinate.
std::vector<uint32_t> Shown(const Game& g, int cx, int cy) {
    std::vector<uint32_t> out;
    for (int y = cy - 16; y < cy + 16; ++y)
        for (int x = cx - 16; x < cx + 16; ++x) out.push_back(g.backBuffer.At(x, y));
    return out;
}

// Every pose shows the picture its meaning calls for; the left-facing ones
// are the right-facing pictures mirrored.
TEST(DrawnPictures, EachPoseShowsItsPicture) {
    const struct {
        int pose, walkFrame, climbFlip;
        const char* picture;  // none: no heroine at all
        bool mirrored;
    } cases[] = {
        {0, 3, 1, "heroine/front", false},  // standing at a stage start
        {1, 0, 1, "heroine/fall", false},  {3, 0, 1, "heroine/fall", true},   {5, 0, 1, "heroine/rise", false},
        {6, 0, 1, "heroine/rise", true},   {2, 0, 1, "heroine/walk0", false}, {2, 1, 1, "heroine/walk1", false},
        {2, 2, 1, "heroine/walk2", false}, {2, 3, 1, "heroine/stand", false},  // standing still
        {2, 4, 1, "heroine/ride", false},                                      // on a moving platform
        {4, 0, 1, "heroine/walk0", true},  {4, 1, 1, "heroine/walk1", true},  {4, 2, 1, "heroine/walk2", true},
        {4, 3, 1, "heroine/stand", true},  {4, 4, 1, "heroine/ride", true},   {7, 0, 1, "heroine/climb", false},
        {7, 0, -1, "heroine/climb", true}, {7, 0, 0, "heroine/climb", true},  {8, 0, 1, "heroine/hit", false},
        {2, 5, 1, nullptr, false},         {2, -1, 1, nullptr, false},        {4, 5, 1, nullptr, false},
        {9, 0, 1, nullptr, false},         {-1, 0, 1, nullptr, false},
    };
    for (const auto& c : cases) {
        Game g = Empty();
        g.backBuffer.Fill(kBlack);
        g.s.HeroX = kSpotX;
        g.s.HeroY = kSpotY;
        g.s.Pose = c.pose;
        g.s.WalkFrame = c.walkFrame;
        g.s.ClimbFlip = c.climbFlip;
        DrawFrame(g, GameSheets());
        const std::vector<uint32_t> want =
            c.picture ? Expected(c.picture, c.mirrored) : std::vector<uint32_t>(32 * 32, kBlack);
        EXPECT_TRUE(Shown(g, kSpotX, kSpotY) == want)
            << "pose " << c.pose << " walk " << c.walkFrame << " flip " << c.climbFlip << " should show "
            << (c.picture ? c.picture : "nothing");
    }
}

// The tile each stage's blocks are drawn with, by the picture it shows; a
// bonus stage flashes through three tiles with AnimPhase and otherwise keeps
// its stage's own. Other numbers draw no blocks.
TEST(DrawnPictures, BlocksShowTheirStagesTile) {
    const struct {
        std::vector<int> stages;
        const char* tile;
    } groups[] =
        {
            {{0, 1, 10, 15, 20}, "tiles/meadow"}, {{2, 6, 11, 16, 21}, "tiles/brick"},
            {{3, 7, 12, 17, 22}, "tiles/ice"},    {{4, 8, 13, 18, 23}, "tiles/stone"},
            {{5, 9, 14, 19}, "tiles/candy"},  // and 24, whose blocks the ending's picture covers
            {{80, 81}, "tiles/secret"},
        };
    struct Case {
        int stage, draw, anim;
        const char* tile;
    };
    std::vector<Case> cases;
    for (const auto& group : groups)
        for (int n : group.stages) cases.push_back({n, 1, 1, group.tile});
    for (int n : {25, 79, 82, -1}) cases.push_back({n, 1, 1, nullptr});
    cases.push_back({7, kFirstBonusDraw, 1, "tiles/brick"});
    cases.push_back({7, 48, 2, "tiles/stone"});
    cases.push_back({7, 50, 3, "tiles/secret"});
    cases.push_back({7, 46, 4, "tiles/ice"});  // no flashing frame: the stage's own
    cases.push_back({7, kFirstBonusDraw - 1, 3, "tiles/ice"});
    cases.push_back({50, kFirstBonusDraw, 2, "tiles/stone"});

    constexpr int x = 100, y = 200;  // clear of the title's logo and prompt
    for (const Case& c : cases) {
        Game g = Empty();
        g.s.StageNo = static_cast<int16_t>(c.stage);
        g.s.BonusDraw = static_cast<uint8_t>(c.draw);
        g.s.AnimPhase = static_cast<int16_t>(c.anim);
        g.s.BlockX[2] = x;
        g.s.BlockY[2] = y;
        DrawFrame(g, GameSheets());
        const std::vector<uint32_t> want = c.tile ? Expected(c.tile, false) : std::vector<uint32_t>(32 * 32, kBackdrop);
        EXPECT_TRUE(Shown(g, x, y) == want) << "stage " << c.stage << " draw " << c.draw << " phase " << c.anim
                                            << " should show " << (c.tile ? c.tile : "no block");
    }
    GameState ending, candy;
    ending.StageNo = kEndingStage;
    candy.StageNo = 19;
    EXPECT_EQ(BlockTileRow(ending, BuiltInStages().RulesOf(ending.StageNo)),
              BlockTileRow(candy, BuiltInStages().RulesOf(candy.StageNo)));
}

}  // namespace
}  // namespace pelo
