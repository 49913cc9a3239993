#pragma once
// Start-up of the game and one pass of the frame loop, without the wait: the
// shell (or a test) calls RunFrame once per frame and shows the back buffer after it.
#include <optional>
#include <string>

#include "core/game.h"
#include "play/sheets.h"

namespace pelo {

inline const std::string kCaption = "Pelloria Ver1.3C";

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

// Called while waiting after a frame: once more than 1000 ms have passed since
// the last refresh, gives the new window caption and starts a new count.
std::optional<std::string> RefreshFps(GameState& s, uint32_t now);

// Milliseconds still to wait before the next frame may start (0 when due):
// the frame's wait, or the current wait when a shorter one was chosen since.
uint32_t RemainingWait(const GameState& s, uint32_t now);

}  // namespace pelo
