#pragma once
// Keyboard rules of the play area, by virtual-key code: presses take effect
// only while playing, releases always; ignored with the joystick selected.
#include "engine/game_state.h"

namespace pelo {

enum KeyCode : int { kKeySpace = 32, kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40 };

void KeyDown(GameState& s, int code);
void KeyUp(GameState& s, int code);

}  // namespace pelo
