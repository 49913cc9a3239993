/*
 * Reads SDL's device 0 and turns its state into the JoyInfo that the game polls. Each Query
 * refreshes that state, drops a detached device, opens one if none is held, then reads it through
 * the controller mapping when there is one and as a raw stick otherwise. A non-null stick_ means a
 * device is open; pad_ is set as well only for a mapped controller.
 */
#include "shell/sdl_joystick.h"

#include <SDL.h>

namespace pelo::shell {

SdlJoystick::SdlJoystick() {
    // Without this SDL takes over SIGINT and SIGTERM from the program.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The game-controller layer brings the joystick layer with it, and reads
    // the mapping data (SDL's own, and SDL_GAMECONTROLLERCONFIG).
    ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

SdlJoystick::~SdlJoystick() {
    // The handles belong to the subsystem, so they go before it is shut down.
    Close();
    if (ready_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlJoystick::Close() {
    // With a pad open, stick_ is borrowed from it; closing both would close the stick twice.
    if (pad_)
        SDL_GameControllerClose(pad_);  // closes its stick too
    else if (stick_)
        SDL_JoystickClose(stick_);
    pad_ = nullptr;
    stick_ = nullptr;
}

JoyInfo SdlJoystick::Query() {
    if (!ready_) return {kJoyUnavailable};
    SDL_JoystickUpdate();
    // The queue would only fill up: the state is read directly below.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // Close clears both pointers, so the block below can open a replacement within the same query.
    if (stick_ && !SDL_JoystickGetAttached(stick_)) Close();
    if (!stick_ && SDL_NumJoysticks() > 0) {
        if (SDL_IsGameController(0)) {
            pad_ = SDL_GameControllerOpen(0);
            if (pad_) stick_ = SDL_GameControllerGetJoystick(pad_);
        }
        // Also the fallback when the controller would not open: the device is then read raw.
        if (!stick_) stick_ = SDL_JoystickOpen(0);
    }
    if (!stick_) return {kJoyUnplugged};
    return pad_ ? QueryPad() : QueryRaw();
}

JoyInfo SdlJoystick::QueryRaw() {
    JoyInfo info;
    info.x = AxisPosition(SDL_JoystickNumAxes(stick_) > 0 ? SDL_JoystickGetAxis(stick_, 0) : 0);
    info.y = AxisPosition(SDL_JoystickNumAxes(stick_) > 1 ? SDL_JoystickGetAxis(stick_, 1) : 0);
    const int buttons = SDL_JoystickNumButtons(stick_);
    // Button b sets bit b, so buttons 0 and 3 add 1 and 8. Shifting 1u by 32 or more is undefined,
    // hence the limit.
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

JoyInfo SdlJoystick::QueryPad() {
    PadState pad;
    pad.leftX = SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX);
    pad.leftY = SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY);
    int other = 0;
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        const auto button = static_cast<SDL_GameControllerButton>(b);
        const bool held = SDL_GameControllerGetButton(pad_, button) != 0;
        switch (button) {
            case SDL_CONTROLLER_BUTTON_A: pad.south = held; break;
            case SDL_CONTROLLER_BUTTON_DPAD_UP: pad.dpad |= held ? HatUp : 0; break;
            case SDL_CONTROLLER_BUTTON_DPAD_DOWN: pad.dpad |= held ? HatDown : 0; break;
            case SDL_CONTROLLER_BUTTON_DPAD_LEFT: pad.dpad |= held ? HatLeft : 0; break;
            case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: pad.dpad |= held ? HatRight : 0; break;
            default:
                if (held) pad.others |= 1u << other;
                // Counts released buttons too, so a button's bit never depends on what else is
                // held: B is bit 0, X bit 1, Y bit 2.
                ++other;
                break;
        }
    }
    return PadInfo(pad);
}

}  // namespace pelo::shell
