// The SDL reader through SDL's own virtual joystick: plugged in after start,
// positions onto 0..65535, the thresholds, the button mask, the direction pad
// and unplugging.
#include <gtest/gtest.h>

#include <SDL.h>

#include "shell/sdl_joystick.h"

namespace pelo::shell {
namespace {

class VirtualStick : public ::testing::Test {
protected:
    SdlJoystick reader;
    int index = -1;
    SDL_Joystick* stick = nullptr;

    void SetUp() override {
        const JoyInfo before = reader.Query();
        if (before.result == kJoyUnavailable) GTEST_SKIP() << "no joystick support here";
        if (before.result == 0) GTEST_SKIP() << "a real joystick is attached";
        EXPECT_EQ(before.result, kJoyUnplugged);
        index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 1);
        if (index < 0) GTEST_SKIP() << "no virtual joysticks in this SDL";
        stick = SDL_JoystickOpen(index);
        ASSERT_NE(stick, nullptr);
    }
    void TearDown() override {
        if (stick) SDL_JoystickClose(stick);
        if (index >= 0) SDL_JoystickDetachVirtual(index);
    }
};

TEST_F(VirtualStick, AxesButtonsAndPad) {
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

    SDL_JoystickClose(stick);
    stick = nullptr;
    SDL_JoystickDetachVirtual(index);
    index = -1;
    EXPECT_EQ(reader.Query().result, kJoyUnplugged);
}

}  // namespace
}  // namespace pelo::shell
