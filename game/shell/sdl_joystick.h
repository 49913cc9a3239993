#pragma once
// The first joystick through SDL's joystick subsystem (no SDL window). A stick
// plugged in after start-up is opened at the next query; one pulled out is
// closed and the queries fail like a missing joystick.
#include "flow/input.h"

struct _SDL_Joystick;

namespace pelo::sound {
struct SdlApi;
}

namespace pelo::shell {

class SdlJoystick final : public JoystickDevice {
public:
    SdlJoystick();
    ~SdlJoystick() override;
    SdlJoystick(const SdlJoystick&) = delete;
    SdlJoystick& operator=(const SdlJoystick&) = delete;

    JoyInfo Query() override;

private:
    void Init();

    const sound::SdlApi* sdl_;
    bool ready_ = false;
    bool untried_ = true;  // the set-up lock was busy: try again at the next query
    _SDL_Joystick* stick_ = nullptr;
};

}  // namespace pelo::shell
