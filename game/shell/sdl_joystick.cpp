#include "shell/sdl_joystick.h"

#include <chrono>

#include "sound/sdl_api.h"
#include "sound/sdl_lock.h"

namespace pelo::shell {
namespace {
// The sound thread sets SDL up at the same time; a frame never waits longer.
constexpr std::chrono::milliseconds kSetupWait{5};
}  // namespace

SdlJoystick::SdlJoystick() : sdl_(sound::Sdl()) { Init(); }

void SdlJoystick::Init() {
    if (sdl_ == nullptr) {
        untried_ = false;  // no SDL installed: no joystick
        return;
    }
    std::unique_lock lock(sound::SdlSetupLock(), kSetupWait);
    if (!lock) return;
    untried_ = false;
    // Without this SDL takes over SIGINT and SIGTERM from the program.
    sdl_->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    ready_ = sdl_->SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
}

SdlJoystick::~SdlJoystick() {
    if (stick_) sdl_->SDL_JoystickClose(stick_);
    if (!ready_) return;
    // Left to the end of the process when the lock stays busy.
    std::unique_lock lock(sound::SdlSetupLock(), kSetupWait);
    if (lock) sdl_->SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

JoyInfo SdlJoystick::Query() {
    if (untried_) Init();
    if (!ready_) return {kJoyUnavailable};
    sdl_->SDL_JoystickUpdate();
    // The queue would only fill up: the state is read directly below.
    sdl_->SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    if (stick_ && !sdl_->SDL_JoystickGetAttached(stick_)) {
        sdl_->SDL_JoystickClose(stick_);
        stick_ = nullptr;
    }
    if (!stick_ && sdl_->SDL_NumJoysticks() > 0) stick_ = sdl_->SDL_JoystickOpen(0);
    if (!stick_) return {kJoyUnplugged};

    JoyInfo info;
    info.x = AxisPosition(sdl_->SDL_JoystickNumAxes(stick_) > 0 ? sdl_->SDL_JoystickGetAxis(stick_, 0) : 0);
    info.y = AxisPosition(sdl_->SDL_JoystickNumAxes(stick_) > 1 ? sdl_->SDL_JoystickGetAxis(stick_, 1) : 0);
    const int buttons = sdl_->SDL_JoystickNumButtons(stick_);
    for (int b = 0; b < buttons && b < 32; ++b) {
        if (sdl_->SDL_JoystickGetButton(stick_, b)) info.buttons |= 1u << b;
    }
    // A gamepad's direction pad usually arrives as the first hat.
    if (sdl_->SDL_JoystickNumHats(stick_) > 0) {
        const Uint8 hat = sdl_->SDL_JoystickGetHat(stick_, 0);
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
