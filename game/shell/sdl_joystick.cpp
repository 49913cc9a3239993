#include "shell/sdl_joystick.h"

#include <SDL.h>

namespace pelo::shell {

SdlJoystick::SdlJoystick() {
    // Without this SDL takes over SIGINT and SIGTERM from the program.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    ready_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
}

SdlJoystick::~SdlJoystick() {
    if (stick_) SDL_JoystickClose(stick_);
    if (ready_) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

JoyInfo SdlJoystick::Query() {
    if (!ready_) return {kJoyUnavailable};
    SDL_JoystickUpdate();
    // The queue would only fill up: the state is read directly below.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    if (stick_ && !SDL_JoystickGetAttached(stick_)) {
        SDL_JoystickClose(stick_);
        stick_ = nullptr;
    }
    if (!stick_ && SDL_NumJoysticks() > 0) stick_ = SDL_JoystickOpen(0);
    if (!stick_) return {kJoyUnplugged};

    JoyInfo info;
    info.x = AxisPosition(SDL_JoystickNumAxes(stick_) > 0 ? SDL_JoystickGetAxis(stick_, 0) : 0);
    info.y = AxisPosition(SDL_JoystickNumAxes(stick_) > 1 ? SDL_JoystickGetAxis(stick_, 1) : 0);
    const int buttons = SDL_JoystickNumButtons(stick_);
    for (int b = 0; b < buttons && b < 32; ++b) {
        if (SDL_JoystickGetButton(stick_, b)) info.buttons |= 1u << b;
    }
    // A gamepad's direction pad usually arrives as the first hat.
    if (SDL_JoystickNumHats(stick_) > 0) {
        const Uint8 hat = SDL_JoystickGetHat(stick_, 0);
        uint8_t bits = 0;
        if (hat & SDL_HAT_UP) bits |= HatUp;
        if (hat & SDL_HAT_RIGHT) bits |= HatRight;
        if (hat & SDL_HAT_DOWN) bits |= HatDown;
        if (hat & SDL_HAT_LEFT) bits |= HatLeft;
        info = SteerWithHat(info, bits);
    }
    return info;
}

}  // namespace pelo::shell
