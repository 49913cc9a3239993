#pragma once
// What a player chooses: the menu commands that play the game and the Panic
// button, as a script names them and a recording keeps them.
#include <optional>

#include "core/outside.h"

namespace pelo {

// Restart is the command whose new copy of the program may not start: the
// game then plays on.
enum class Menu { Start, Pause, Title, Summon, Panic, Joystick, Quit, WaitSetting, Restart };

// The command a menu entry stands for; none for the Panic button, which is always there.
std::optional<Command> CommandOf(Menu menu);

// The menu entry of a command that plays the game; none for help and information.
std::optional<Menu> MenuOf(Command command);

}  // namespace pelo
