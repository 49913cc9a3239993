#pragma once
// Keyboard and joystick into the five held-input flags. The shell turns its
// platform events into these calls; nothing here knows a window or a device.
#include <cstdint>
#include <optional>

#include "core/outside.h"

namespace pelo {

// Key codes of the play area, as the game has always numbered them.
namespace key {
constexpr int Space = 32;
constexpr int Left = 37;
constexpr int Up = 38;
constexpr int Right = 39;
constexpr int Down = 40;
}  // namespace key

// A key going down: taken only while playing with the keyboard selected.
void KeyDown(GameState& s, int code);
// A key coming up: taken in every phase with the keyboard selected.
void KeyUp(GameState& s, int code);

// One answer of the joystick: result 0 and the positions (0..65535 per axis)
// and the button mask, or a non-zero failure code (kJoyUnplugged,
// kJoyUnavailable) and nothing else.
struct JoyInfo {
    int32_t result = 0;
    uint32_t x = 32768;
    uint32_t y = 32768;
    uint32_t buttons = 0;
};

// Axis positions beyond these (exclusive) count as pushed; in between is centre.
constexpr uint32_t kJoyLow = 0x3000;            // 12288
constexpr uint32_t kJoyHigh = 65536 - kJoyLow;  // 53248
constexpr uint32_t kJumpButtons = 1;            // the first button alone

class JoystickDevice {
public:
    virtual ~JoystickDevice() = default;
    // One query of the first joystick.
    virtual JoyInfo Query() = 0;
};

// Each reader makes a query of its own: -1 / 0 / 1 for an axis, the mask for
// the buttons, or the failure code itself.
int32_t ReadJoyX(JoystickDevice& joy);
int32_t ReadJoyY(JoystickDevice& joy);
int32_t ReadJoyButtons(JoystickDevice& joy);

// The three readers, each querying the device on its own, in this order.
JoyReading ReadJoystick(JoystickDevice& joy);

// The port of a joystick device: its three readers at each poll.
class DeviceJoystick : public JoystickPort {
public:
    explicit DeviceJoystick(JoystickDevice& device) : device_(device) {}
    JoyReading Read() override { return ReadJoystick(device_); }

private:
    JoystickDevice& device_;
};

// The joystick is polled only while playing with it selected; the flags keep
// their values otherwise.
inline bool JoystickActive(const GameState& s) { return JoystickSelected(s) && Playing(s); }

// Overwrites the five flags from the joystick's readings (only while it is
// active).
void PollJoystick(GameState& s, const JoyReading& reading);
// The same poll from the device: gives what the readers read, or none when
// the poll did not act (and the device was not asked).
std::optional<JoyReading> PollJoystick(GameState& s, JoystickDevice& joy);

// A signed 16-bit device axis onto the 0..65535 scale.
constexpr uint32_t AxisPosition(int16_t value) { return static_cast<uint32_t>(value + 32768); }

// Direction pad bits (left 8, right 2, up 1, down 4) steer like a stick pushed
// all the way; the stick counts where the pad is not pressed.
enum Hat : uint8_t { HatUp = 1, HatRight = 2, HatDown = 4, HatLeft = 8 };
JoyInfo SteerWithHat(JoyInfo info, uint8_t hat);

// A pad that the platform's mapping data knows, by its standard controls: the
// left stick and the direction pad steer, the south face button (A, or the
// cross) is the first button. The other buttons follow it in the mask, so
// the jump wants the south button alone, as the first button always did; the
// direction pad never counts as a button.
struct PadState {
    int16_t leftX = 0;
    int16_t leftY = 0;
    uint8_t dpad = 0;  // Hat bits
    bool south = false;
    uint32_t others = 0;  // one bit for each other button held
};
JoyInfo PadInfo(const PadState& pad);

}  // namespace pelo
