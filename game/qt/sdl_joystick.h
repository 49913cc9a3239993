#pragma once
// The first joystick through SDL (no SDL window). When SDL's mapping data
// knows it as a pad (Xbox, PlayStation, Switch Pro style), it is read through
// the game-controller layer by its standard controls; any other stick by its
// raw axes, buttons and first hat. A stick plugged in after start-up is opened
// at the next query; one pulled out is closed and the queries fail like a
// missing joystick.
#include <memory>

#include "input/input.h"
#include "qt/controls.h"

struct _SDL_Joystick;
struct _SDL_GameController;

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
    // True while the stick in use is read as a known pad.
    bool IsPad() const { return pad_ != nullptr; }
    // Which of a known pad's buttons stand for the game's controls.
    void SetButtons(const Bindings& b) { bindings_ = b; }
    // Whether a known pad holds `button` now (false for any other stick).
    bool PadButtonHeld(int button);

private:
    void Init();
    void Close();
    // Brings SDL's view of the sticks up to date and opens the first one; none: the failure code.
    int32_t Attach();
    JoyInfo QueryRaw();
    JoyInfo QueryPad();

    const sound::SdlApi* sdl_;
    bool ready_ = false;
    bool untried_ = true;                 // the set-up lock was busy: try again at the next query
    _SDL_Joystick* stick_ = nullptr;      // the raw stick, or the pad's own
    _SDL_GameController* pad_ = nullptr;  // set when SDL knows a mapping
    Bindings bindings_ = DefaultBindings();
};

// The game's joystick: a given device, or else the first SDL joystick, opened
// at the first poll so a game that never uses it never touches it.
class JoystickOfTheGame final : public JoystickPort {
public:
    explicit JoystickOfTheGame(JoystickDevice* device) : device_(device) {}
    JoyReading Read() override;
    void SetButtons(const Bindings& b);
    // The pad's pause button went down since the last look (never for a
    // device given from outside, nor for a stick SDL knows no mapping of).
    bool PausePressed();

private:
    void Open();
    JoystickDevice* device_;
    std::unique_ptr<SdlJoystick> own_;
    Bindings bindings_ = DefaultBindings();
    bool pauseHeld_ = false;
};

}  // namespace pelo::shell
