#pragma once
// The moments of a game at which it calls the music library, and what it
// calls. The title's set-up stops the music itself (SetUpStage).
#include "core/game.h"

namespace pelo {

// The song, by bare name: looked for in the current folder, then the program's.
inline constexpr const char* kSongName = "sati.mid";

// Start-up, after the title set-up: open the library and load the song.
void MusicAtStartUp(Game& g);

// The start command, after its title and stage 1 set-ups.
void MusicAtStart(Game& g);

// The pause command, from play to paused and back.
void MusicAtPause(Game& g);
void MusicAtResume(Game& g);

// The panic button pauses the music only when the game was in play.
void MusicAtPanic(Game& g);

// The restart command frees the device for the new copy before it starts.
void MusicAtRestart(Game& g);

// The unload of the main window, the one way the program ends (closes twice,
// as it always did).
void MusicAtUnload(Game& g);

}  // namespace pelo
