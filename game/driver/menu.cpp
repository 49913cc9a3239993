/*
 * Translates between menu entries and commands; MenuOf searches through CommandOf, so each pairing
 * is written down once.
 */
#include "driver/menu.h"

namespace pelo {

std::optional<Command> CommandOf(Menu menu) {
    switch (menu) {
        case Menu::Start: return Command::Start;
        case Menu::Pause: return Command::Pause;
        case Menu::Title: return Command::BackToTitle;
        case Menu::Summon: return Command::Summon;
        case Menu::Panic: return std::nullopt;
        case Menu::Joystick: return Command::Joystick;
        case Menu::Quit: return Command::Quit;
        case Menu::WaitSetting: return Command::WaitSetting;
        case Menu::Restart: return Command::Restart;
    }
    return std::nullopt;
}

std::optional<Menu> MenuOf(Command command) {
    // Panic is left out because it has no command. A new entry must be added here too, or MenuOf
    // gives none for its command.
    for (Menu m : {Menu::Start, Menu::Pause, Menu::Title, Menu::Summon, Menu::Joystick, Menu::Quit, Menu::WaitSetting,
                   Menu::Restart})
        if (CommandOf(m) == command) return m;
    return std::nullopt;
}

}  // namespace pelo
