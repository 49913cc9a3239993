#include "qt/sdl_joystick.h"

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
    // The game-controller layer brings the joystick layer with it, and reads
    // the mapping data (SDL's own, and SDL_GAMECONTROLLERCONFIG).
    ready_ = sdl_->SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

SdlJoystick::~SdlJoystick() {
    Close();
    if (!ready_) return;
    // Left to the end of the process when the lock stays busy.
    std::unique_lock lock(sound::SdlSetupLock(), kSetupWait);
    if (lock) sdl_->SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlJoystick::Close() {
    if (pad_)
        sdl_->SDL_GameControllerClose(pad_);  // closes its stick too
    else if (stick_)
        sdl_->SDL_JoystickClose(stick_);
    pad_ = nullptr;
    stick_ = nullptr;
}

static_assert(SDL_CONTROLLER_BUTTON_MAX == kPadButtons && SDL_CONTROLLER_BUTTON_START == 6 &&
              SDL_CONTROLLER_BUTTON_DPAD_UP == 11 && SDL_CONTROLLER_BUTTON_DPAD_RIGHT == 14);

int32_t SdlJoystick::Attach() {
    if (untried_) Init();
    if (!ready_) return kJoyUnavailable;
    sdl_->SDL_JoystickUpdate();
    // The queue would only fill up: the state is read directly below.
    sdl_->SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    if (stick_ && !sdl_->SDL_JoystickGetAttached(stick_)) Close();
    if (!stick_ && sdl_->SDL_NumJoysticks() > 0) {
        if (sdl_->SDL_IsGameController(0)) {
            pad_ = sdl_->SDL_GameControllerOpen(0);
            if (pad_) stick_ = sdl_->SDL_GameControllerGetJoystick(pad_);
        }
        if (!stick_) stick_ = sdl_->SDL_JoystickOpen(0);
    }
    return stick_ ? 0 : kJoyUnplugged;
}

JoyInfo SdlJoystick::Query() {
    if (const int32_t failure = Attach(); failure != 0) return {failure};
    return pad_ ? QueryPad() : QueryRaw();
}

bool SdlJoystick::PadButtonHeld(int button) {
    if (button == kNoButton || Attach() != 0 || !pad_) return false;
    return sdl_->SDL_GameControllerGetButton(pad_, static_cast<SDL_GameControllerButton>(button)) != 0;
}

JoyInfo SdlJoystick::QueryRaw() {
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

JoyInfo SdlJoystick::QueryPad() {
    PadState pad;
    pad.leftX = sdl_->SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX);
    pad.leftY = sdl_->SDL_GameControllerGetAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY);
    int other = 0;
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
        const auto button = static_cast<SDL_GameControllerButton>(b);
        const bool held = sdl_->SDL_GameControllerGetButton(pad_, button) != 0;
        // The buttons bound to the directions steer, the jump's is the first
        // button; every other one (the pause's too) is one more button held.
        switch (ControlOfButton(bindings_, b).value_or(Control::Pause)) {
            case Control::Jump: pad.south = held; break;
            case Control::Up: pad.dpad |= held ? HatUp : 0; break;
            case Control::Down: pad.dpad |= held ? HatDown : 0; break;
            case Control::Left: pad.dpad |= held ? HatLeft : 0; break;
            case Control::Right: pad.dpad |= held ? HatRight : 0; break;
            case Control::Pause:
                if (held) pad.others |= 1u << other;
                ++other;
                break;
        }
    }
    return PadInfo(pad);
}

void JoystickOfTheGame::Open() {
    if (device_) return;
    own_ = std::make_unique<SdlJoystick>();
    own_->SetButtons(bindings_);
    device_ = own_.get();
}

JoyReading JoystickOfTheGame::Read() {
    Open();
    return ReadJoystick(*device_);
}

void JoystickOfTheGame::SetButtons(const Bindings& b) {
    bindings_ = b;
    if (own_) own_->SetButtons(b);
}

bool JoystickOfTheGame::PausePressed() {
    Open();
    const bool held = own_ && own_->PadButtonHeld(bindings_.Button(Control::Pause));
    const bool pressed = held && !pauseHeld_;
    pauseHeld_ = held;
    return pressed;
}

}  // namespace pelo::shell
