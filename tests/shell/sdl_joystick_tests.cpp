// The SDL reader through SDL's own virtual joysticks: a raw stick (plugged in
// after start, positions onto 0..65535, the thresholds, the button mask, the
// first hat, unplugging) and a pad that a mapping makes known to SDL's
// game-controller layer (left stick, direction pad and south button by their
// mapped places), which moves and jumps the heroine.
#include <gtest/gtest.h>

#include <SDL.h>

#include "commands/commands.h"
#include "frame/frame.h"
#include "play/sheets.h"
#include "qt/sdl_joystick.h"
#include "stages/catalogue.h"

namespace pelo::shell {
namespace {

class VirtualDevice : public ::testing::Test {
protected:
    SdlJoystick reader;
    int index = -1;
    SDL_Joystick* stick = nullptr;

    // Attaches a virtual stick as the first joystick; false (the test skipped)
    // when none can be. Its made-up USB ids are what a mapping names it by.
    bool Attach(int axes, int buttons, int hats, Uint16 product) {
        const JoyInfo before = reader.Query();
        if (before.result == kJoyUnavailable) return Skip("no joystick support here");
        if (before.result == 0) return Skip("a real joystick is attached");
        EXPECT_EQ(before.result, kJoyUnplugged);
        SDL_VirtualJoystickDesc desc;
        SDL_zero(desc);
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        // Of no known type: SDL maps a virtual stick that says it is a game controller by itself.
        desc.type = SDL_JOYSTICK_TYPE_UNKNOWN;
        desc.naxes = static_cast<Uint16>(axes);
        desc.nbuttons = static_cast<Uint16>(buttons);
        desc.nhats = static_cast<Uint16>(hats);
        desc.vendor_id = 0x1234;
        desc.product_id = product;
        desc.name = "Test stick";
        index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0) return Skip("no virtual joysticks in this SDL");
        stick = SDL_JoystickOpen(index);
        EXPECT_NE(stick, nullptr);
        return stick != nullptr;
    }
    // Makes the attached stick a pad known to SDL, by a mapping that puts its
    // controls on other places than their raw numbers.
    bool MapAsPad() {
        char guid[64];
        SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
        const std::string mapping = std::string(guid) +
                                    ",Test Pad,a:b2,b:b0,x:b1,y:b3,back:b4,start:b5,dpup:h0.1,dpright:h0.2,"
                                    "dpdown:h0.4,dpleft:h0.8,leftx:a2,lefty:a3,rightx:a0,righty:a1,";
        if (SDL_GameControllerAddMapping(mapping.c_str()) < 0) return Skip(SDL_GetError());
        return SDL_IsGameController(index) == SDL_TRUE;
    }
    void Unplug() {
        SDL_JoystickClose(stick);
        stick = nullptr;
        SDL_JoystickDetachVirtual(index);
        index = -1;
    }
    void TearDown() override {
        if (stick) SDL_JoystickClose(stick);
        if (index >= 0) SDL_JoystickDetachVirtual(index);
    }

private:
    bool Skip(const char* why) {
        skipped_ = why;
        return false;
    }

protected:
    std::string skipped_;
};

#define ATTACH_OR_SKIP(...)                                 \
    if (!(__VA_ARGS__)) {                                   \
        if (!skipped_.empty()) GTEST_SKIP() << skipped_;    \
        FAIL() << "the virtual joystick could not be made"; \
    }

TEST_F(VirtualDevice, RawStickAxesButtonsAndHat) {
    ATTACH_OR_SKIP(Attach(2, 4, 1, 0x0001));
    struct Case {
        int16_t axis;
        uint32_t position;
        int32_t direction;
    };
    const Case cases[] = {{-32768, 0, -1},   {-20481, 12287, -1}, {-20480, 12288, 0},
                          {20480, 53248, 0}, {20481, 53249, 1},   {32767, 65535, 1}};
    for (const Case& c : cases) {
        SDL_JoystickSetVirtualAxis(stick, 0, c.axis);
        SDL_JoystickSetVirtualAxis(stick, 1, c.axis);
        const JoyInfo info = reader.Query();
        ASSERT_EQ(info.result, 0);
        EXPECT_EQ(info.x, c.position) << c.axis;
        EXPECT_EQ(info.y, c.position) << c.axis;
        EXPECT_EQ(ReadJoyX(reader), c.direction) << c.axis;
    }
    EXPECT_FALSE(reader.IsPad());
    SDL_JoystickSetVirtualAxis(stick, 0, 0);
    SDL_JoystickSetVirtualAxis(stick, 1, 0);
    SDL_JoystickSetVirtualButton(stick, 0, SDL_PRESSED);
    EXPECT_EQ(ReadJoyButtons(reader), 1);
    SDL_JoystickSetVirtualButton(stick, 1, SDL_PRESSED);
    EXPECT_EQ(ReadJoyButtons(reader), 3);
    SDL_JoystickSetVirtualButton(stick, 0, SDL_RELEASED);
    EXPECT_EQ(ReadJoyButtons(reader), 2);

    SDL_JoystickSetVirtualHat(stick, 0, SDL_HAT_LEFTDOWN);
    EXPECT_EQ(ReadJoyX(reader), -1);
    EXPECT_EQ(ReadJoyY(reader), 1);

    Unplug();
    EXPECT_EQ(reader.Query().result, kJoyUnplugged);
}

TEST_F(VirtualDevice, KnownPadByItsMappedControls) {
    ATTACH_OR_SKIP(Attach(4, 6, 1, 0x0002) && MapAsPad());
    // The left stick is raw axis 2 and 3; raw axes 0 and 1 are the right stick and steer nothing.
    SDL_JoystickSetVirtualAxis(stick, 0, -32768);
    SDL_JoystickSetVirtualAxis(stick, 1, 32767);
    EXPECT_EQ(ReadJoyX(reader), 0);
    EXPECT_EQ(ReadJoyY(reader), 0);
    EXPECT_TRUE(reader.IsPad());
    const struct {
        int16_t axis;
        int32_t direction;
    } thresholds[] = {{-20481, -1}, {-20480, 0}, {20480, 0}, {20481, 1}};
    for (const auto& c : thresholds) {
        SDL_JoystickSetVirtualAxis(stick, 2, c.axis);
        SDL_JoystickSetVirtualAxis(stick, 3, c.axis);
        EXPECT_EQ(ReadJoyX(reader), c.direction) << c.axis;
        EXPECT_EQ(ReadJoyY(reader), c.direction) << c.axis;
    }
    SDL_JoystickSetVirtualAxis(stick, 2, 0);
    SDL_JoystickSetVirtualAxis(stick, 3, 0);

    // The direction pad steers like a stick pushed all the way.
    SDL_JoystickSetVirtualHat(stick, 0, SDL_HAT_RIGHTUP);
    EXPECT_EQ(ReadJoyX(reader), 1);
    EXPECT_EQ(ReadJoyY(reader), -1);
    // ... and is no button: the south button still jumps while it is held.
    SDL_JoystickSetVirtualButton(stick, 2, SDL_PRESSED);  // mapped as A
    EXPECT_EQ(ReadJoyButtons(reader), 1);
    SDL_JoystickSetVirtualHat(stick, 0, SDL_HAT_CENTERED);
    // Another button with it, or alone, is not the first button alone.
    SDL_JoystickSetVirtualButton(stick, 0, SDL_PRESSED);  // mapped as B
    EXPECT_NE(ReadJoyButtons(reader), 1);
    SDL_JoystickSetVirtualButton(stick, 2, SDL_RELEASED);
    EXPECT_NE(ReadJoyButtons(reader), 1);
    EXPECT_NE(ReadJoyButtons(reader), 0);
    SDL_JoystickSetVirtualButton(stick, 0, SDL_RELEASED);
    EXPECT_EQ(ReadJoyButtons(reader), 0);

    Unplug();
    EXPECT_EQ(reader.Query().result, kJoyUnplugged);
    EXPECT_FALSE(reader.IsPad());
}

// The player's own buttons: B jumps, X steers left, A is one more button,
// and Start, the pause's, is a button of the window that the game never reads
// as the jump.
TEST_F(VirtualDevice, APadPlaysWithTheButtonsThePlayerBound) {
    ATTACH_OR_SKIP(Attach(4, 6, 1, 0x0002) && MapAsPad());
    Bindings mine = DefaultBindings();
    mine.Button(Control::Jump) = SDL_CONTROLLER_BUTTON_B;
    mine.Button(Control::Left) = SDL_CONTROLLER_BUTTON_X;
    reader.SetButtons(mine);
    SDL_JoystickSetVirtualButton(stick, 0, SDL_PRESSED);  // mapped as B
    EXPECT_EQ(ReadJoyButtons(reader), 1);
    SDL_JoystickSetVirtualButton(stick, 2, SDL_PRESSED);  // mapped as A: now one more button
    EXPECT_NE(ReadJoyButtons(reader), 1);
    SDL_JoystickSetVirtualButton(stick, 0, SDL_RELEASED);
    SDL_JoystickSetVirtualButton(stick, 2, SDL_RELEASED);
    SDL_JoystickSetVirtualButton(stick, 1, SDL_PRESSED);  // mapped as X
    EXPECT_EQ(ReadJoyX(reader), -1);
    EXPECT_EQ(ReadJoyButtons(reader), 0) << "a direction is no button";
    SDL_JoystickSetVirtualButton(stick, 1, SDL_RELEASED);
    SDL_JoystickSetVirtualHat(stick, 0, SDL_HAT_LEFT);
    EXPECT_EQ(ReadJoyX(reader), 0) << "the direction pad's left is the left's no more";
    EXPECT_NE(ReadJoyButtons(reader), 0);
    SDL_JoystickSetVirtualHat(stick, 0, SDL_HAT_CENTERED);

    // The pause button, seen by the window once for each press.
    JoystickOfTheGame game(nullptr);
    game.SetButtons(mine);
    EXPECT_FALSE(game.PausePressed());
    SDL_JoystickSetVirtualButton(stick, 5, SDL_PRESSED);  // mapped as Start
    EXPECT_TRUE(game.PausePressed());
    EXPECT_FALSE(game.PausePressed()) << "held, it pauses once";
    SDL_JoystickSetVirtualButton(stick, 5, SDL_RELEASED);
    EXPECT_FALSE(game.PausePressed());
    SDL_JoystickSetVirtualButton(stick, 5, SDL_PRESSED);
    EXPECT_TRUE(game.PausePressed());
}

TEST_F(VirtualDevice, PadWalksAndJumpsTheHeroine) {
    ATTACH_OR_SKIP(Attach(4, 6, 1, 0x0002) && MapAsPad());
    // The game with the joystick selected, polling the reader each frame as the window does.
    DeviceJoystick port(reader);
    Game g = BuiltInGame();
    g.joystick = &port;
    StartUp(g);
    StartCommand(g);
    g.s.InputMode = 2;
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) RunFrame(g, GameSheets());
    };
    frames(20);  // down onto the floor
    const int startX = g.s.HeroX;
    SDL_JoystickSetVirtualHat(stick, 0, SDL_HAT_RIGHT);
    frames(8);
    EXPECT_GT(g.s.HeroX, startX);
    EXPECT_EQ(g.s.RightHeld, kTrue);
    SDL_JoystickSetVirtualHat(stick, 0, SDL_HAT_CENTERED);
    SDL_JoystickSetVirtualAxis(stick, 2, -32768);  // the left stick, to the left
    frames(8);
    EXPECT_EQ(g.s.LeftHeld, kTrue);
    EXPECT_EQ(g.s.Facing, -1);
    SDL_JoystickSetVirtualAxis(stick, 2, 0);
    frames(2);

    const int floorY = g.s.HeroY;
    int highest = floorY;
    SDL_JoystickSetVirtualButton(stick, 2, SDL_PRESSED);  // the south button
    for (int i = 0; i < 10; ++i) {
        frames(1);
        highest = std::min<int>(highest, g.s.HeroY);
    }
    EXPECT_EQ(g.s.JumpHeld, kTrue);
    EXPECT_LT(highest, floorY - 16) << "she jumps";
}

}  // namespace
}  // namespace pelo::shell
