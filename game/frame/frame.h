#pragma once
// Start-up of the game and one pass of the frame loop, without the wait: the
// driver (or a test) calls RunFrame once per frame and shows the back buffer after it.
#include "core/game.h"
#include "play/sheets.h"

namespace pelo {

// Prepares everything before the window shows: settings, sounds, background,
// the title, the music.
void StartUp(Game& g);

// Joystick, background copy, logic, scrolling, drawing, summon clock.
// Returns how many of those statements an overflow abandoned (the game goes on
// past them by design; the soak counts them).
int RunFrame(Game& g, const Sheets& sheets);

// The same frame without its pictures: no background copy and no drawing. The
// state after it is RunFrame's but for what drawing keeps (the title's demo
// run, the heroine's last sheet); for searches that need only the state.
int RunFrameWithoutPictures(Game& g);

// The same frame for a window nobody sees (minimised): the state exactly as
// RunFrame leaves it, drawing's own effects included, but not a pixel copied
// or drawn. The back buffer keeps its old picture until the next RunFrame.
int RunFrameUnseen(Game& g, const Sheets& sheets);

}  // namespace pelo
