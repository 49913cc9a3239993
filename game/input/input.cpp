/*
 * Turns keyboard events and joystick readings into the held flags and the facing that the game
 * logic reads. Only one device steers at a time: key events are ignored while the joystick is
 * selected. Keys change flags one event at a time, whereas each poll of an active joystick
 * rewrites all five held flags.
 */
#include "input/input.h"

namespace pelo {

void KeyDown(GameState& s, int code) {
    if (JoystickSelected(s) || !Playing(s)) return;
    switch (code) {
        case key::Left:
            s.LeftHeld = kTrue;
            s.RightHeld = kFalse;
            // Facing is -1 for left and 0 for right. Releasing the key leaves it, so she keeps
            // looking the way she last went.
            s.Facing = -1;
            break;
        case key::Right:
            s.RightHeld = kTrue;
            s.LeftHeld = kFalse;
            s.Facing = 0;
            break;
        case key::Up:
            s.UpHeld = kTrue;
            s.DownHeld = kFalse;
            break;
        case key::Down:
            s.DownHeld = kTrue;
            s.UpHeld = kFalse;
            break;
        case key::Space: s.JumpHeld = kTrue; break;
        default: break;
    }
}

void KeyUp(GameState& s, int code) {
    // Unlike KeyDown this does not ask for play, so a key let go during a pause does not stay
    // held.
    if (JoystickSelected(s)) return;
    switch (code) {
        case key::Left: s.LeftHeld = kFalse; break;
        case key::Right: s.RightHeld = kFalse; break;
        case key::Up: s.UpHeld = kFalse; break;
        case key::Down: s.DownHeld = kFalse; break;
        case key::Space: s.JumpHeld = kFalse; break;
        default: break;
    }
}

namespace {

int32_t Direction(uint32_t position) {
    // Both bounds are exclusive: a position equal to kJoyLow or kJoyHigh is still the centre.
    if (position < kJoyLow) return -1;
    if (position > kJoyHigh) return 1;
    return 0;
}

}  // namespace

int32_t ReadJoyX(JoystickDevice& joy) {
    const JoyInfo info = joy.Query();
    // A nonzero result is handed back in place of a direction, and the position is then not looked
    // at.
    return info.result != 0 ? info.result : Direction(info.x);
}

int32_t ReadJoyY(JoystickDevice& joy) {
    const JoyInfo info = joy.Query();
    return info.result != 0 ? info.result : Direction(info.y);
}

int32_t ReadJoyButtons(JoystickDevice& joy) {
    const JoyInfo info = joy.Query();
    return info.result != 0 ? info.result : static_cast<int32_t>(info.buttons);
}

// Each part makes its own query, three in all, so the parts may come from slightly different
// moments.
JoyReading ReadJoystick(JoystickDevice& joy) {
    JoyReading r;
    r.x = ReadJoyX(joy);
    r.y = ReadJoyY(joy);
    r.buttons = ReadJoyButtons(joy);
    return r;
}

std::optional<JoyReading> PollJoystick(GameState& s, JoystickDevice& joy) {
    // An inactive joystick is not queried at all, and the empty result tells the caller so.
    if (!JoystickActive(s)) return std::nullopt;
    const JoyReading r = ReadJoystick(joy);
    PollJoystick(s, r);
    return r;
}

void PollJoystick(GameState& s, const JoyReading& r) {
    if (!JoystickActive(s)) return;
    if (r.x == -1) {
        s.Facing = -1;
        s.LeftHeld = kTrue;
        s.RightHeld = kFalse;
    } else if (r.x == 1) {
        s.Facing = 0;
        s.RightHeld = kTrue;
        s.LeftHeld = kFalse;
    } else {
        // Centre releases both sides but leaves Facing as it was.
        s.RightHeld = kFalse;
        s.LeftHeld = kFalse;
    }
    if (r.y == -1) {
        s.UpHeld = kTrue;
        s.DownHeld = kFalse;
    } else if (r.y == 1) {
        s.UpHeld = kFalse;
        s.DownHeld = kTrue;
    } else {
        s.UpHeld = kFalse;
        s.DownHeld = kFalse;
    }
    // The value must match exactly: a further button pressed along with the jump ends the jump
    // input.
    s.JumpHeld = r.buttons == static_cast<int32_t>(kJumpButtons) ? kTrue : kFalse;
}

JoyInfo SteerWithHat(JoyInfo info, uint8_t hat) {
    // Left wins over right, and up over down, if both bits are set. An axis the hat does not push
    // keeps its stick position.
    if (hat & HatLeft)
        info.x = 0;
    else if (hat & HatRight)
        info.x = 65535;
    if (hat & HatUp)
        info.y = 0;
    else if (hat & HatDown)
        info.y = 65535;
    return info;
}

JoyInfo PadInfo(const PadState& pad) {
    JoyInfo info;
    info.x = AxisPosition(pad.leftX);
    info.y = AxisPosition(pad.leftY);
    // South takes bit 0 and the others move up by one: south with others at 1 gives 3.
    info.buttons = (pad.south ? 1u : 0u) | (pad.others << 1);
    return SteerWithHat(info, pad.dpad);
}

}  // namespace pelo
