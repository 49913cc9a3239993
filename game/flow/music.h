#pragma once
// The moments of a game at which it calls the music library, and what it
// calls. The title's set-up stops the music itself (SetUpStage).
#include "core/game.h"

namespace pelo {

// The song, by bare name: looked for in the current folder, then the program's.
inline constexpr const char* kSongName = "sati.mid";

// Start-up, after the title set-up: open the library and load the song.
inline void MusicAtStartUp(Game& g) {
    g.H().KBGMOpen(10, -1);
    int32_t handle = g.s.MusicHandle;
    g.H().KBGMLoadFile(handle, kSongName);
    g.s.MusicHandle = handle;
}

// The start command, after its title and stage 1 set-ups.
inline void MusicAtStart(Game& g) { g.H().KBGMPlay(g.s.MusicHandle, 1); }

// The pause command, from play to paused and back.
inline void MusicAtPause(Game& g) { g.H().KBGMPause(); }
inline void MusicAtResume(Game& g) { g.H().KBGMResume(g.s.MusicHandle); }

// The panic button pauses the music only when the game was in play.
inline void MusicAtPanic(Game& g) {
    if (g.s.PlayPhase == kPlaying) g.H().KBGMPause();
}

// The restart command frees the device for the new copy before it starts.
inline void MusicAtRestart(Game& g) { g.H().KBGMClose(); }

// The unload of the main window, the one way the program ends (closes twice,
// as it always did).
inline void MusicAtUnload(Game& g) {
    g.H().KBGMStop();
    g.H().KBGMClose();
    g.H().KBGMClose();
}

}  // namespace pelo
