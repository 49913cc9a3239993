#pragma once
// The player's controls: which key of the keyboard and which button of a pad
// stands for each of the game's controls. The game itself only ever sees its
// own key codes and joystick readings; the window turns a bound key into the
// game's code for that control before the driver takes it, so a recorded run
// keeps the game's controls and replays the same whatever keys were bound.
// The choice is kept in a small text file in the user's folder for the game.
#include <array>
#include <optional>
#include <string>

#include <QString>

namespace pelo::shell {

enum class Control { Left, Right, Up, Down, Jump, Pause };
constexpr int kControls = 6;
constexpr std::array<Control, kControls> kAllControls = {Control::Left, Control::Right, Control::Up,
                                                         Control::Down, Control::Jump,  Control::Pause};

// A pad button in the game-controller layer's numbering (A, B, ..., the
// direction pad), or kNoButton.
constexpr int kNoButton = -1;
constexpr int kPadButtons = 21;

struct Bindings {
    std::array<int, kControls> keys{};     // Qt::Key values
    std::array<int, kControls> buttons{};  // pad buttons, or kNoButton
    int& Key(Control c) { return keys[static_cast<size_t>(c)]; }
    int Key(Control c) const { return keys[static_cast<size_t>(c)]; }
    int& Button(Control c) { return buttons[static_cast<size_t>(c)]; }
    int Button(Control c) const { return buttons[static_cast<size_t>(c)]; }
    bool operator==(const Bindings&) const = default;
};

// Arrows, Space and P; the direction pad, the south face button and Start.
Bindings DefaultBindings();

// The game's key code (input/input.h) for a control; 0 for Pause, which is a
// command of the window, not a key of the game.
int GameKeyOf(Control c);

// The control a key or a pad button stands for, if any.
std::optional<Control> ControlOfKey(const Bindings& b, int qtKey);
std::optional<Control> ControlOfButton(const Bindings& b, int button);

// Keys the window keeps for itself (focus moves, the menus, full screen).
bool KeyReserved(int qtKey);

// Names, as the file and the controls dialog show them.
const char* ControlName(Control c);  // "left", "jump", ...
QString KeyName(int qtKey);          // "Left", "Space", "Z"
std::optional<int> KeyFromName(const QString& name);
const char* ButtonName(int button);  // "a", "dpleft", ..., "none"
std::optional<int> ButtonFromName(std::string_view name);

// The file's text: a version line, then one line per control and device.
std::string WriteBindings(const Bindings& b);
// None, with why, when the text is not a whole and sound set of bindings
// (an unknown version, a line of something else, a key or button bound twice).
std::optional<Bindings> ParseBindings(const std::string& text, std::string& why);

// The file "controls" in the user's folder for the game; empty when there is none.
std::string ControlsFile();
// The kept bindings; the defaults when the file is missing, and also when it
// cannot be read or is damaged, then with `problem` saying so in one line.
// The file itself is left as it is.
Bindings ReadBindings(const std::string& file, std::string& problem);
// Saved whole or not at all; empty, or why not.
std::string SaveBindings(const std::string& file, const Bindings& b);

}  // namespace pelo::shell
