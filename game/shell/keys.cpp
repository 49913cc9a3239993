/*
 * Keeps the held-key flags and the facing in the game state; pressing one direction drops its
 * opposite, so the latest press wins.
 */
#include "shell/keys.h"

namespace pelo {

void KeyDown(GameState& s, int code) {
    if (s.InputMode == 2 || s.PlayPhase != kPlaying) return;
    switch (code) {
        case kKeyLeft: s.LeftHeld = kTrue; s.RightHeld = kFalse; s.Facing = -1; break;
        case kKeyRight: s.RightHeld = kTrue; s.LeftHeld = kFalse; s.Facing = 0; break;
        case kKeyUp: s.UpHeld = kTrue; s.DownHeld = kFalse; break;
        case kKeyDown: s.DownHeld = kTrue; s.UpHeld = kFalse; break;
        case kKeySpace: s.JumpHeld = kTrue; break;
        default: break;
    }
}

// PlayPhase is not checked here: a key let go while not playing would otherwise still count as
// held when play goes on.
void KeyUp(GameState& s, int code) {
    if (s.InputMode == 2) return;
    switch (code) {
        case kKeyLeft: s.LeftHeld = kFalse; break;
        case kKeyRight: s.RightHeld = kFalse; break;
        case kKeyUp: s.UpHeld = kFalse; break;
        case kKeyDown: s.DownHeld = kFalse; break;
        case kKeySpace: s.JumpHeld = kFalse; break;
        default: break;
    }
}

}  // namespace pelo
