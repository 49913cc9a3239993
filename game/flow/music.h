#pragma once
// The moments of a game at which it calls the music library, and what it
// calls. The title's set-up stops the music itself (SetUpStage).
#include "core/game.h"

namespace pelo {

// The song, by bare name: looked for in the current folder, then the program's.
inline constexpr const char* kSongName = "sati.mid";

// Start-up, after the title set-up: open the library and load the song.
inline void MusicAtStartUp(Game& g) {
    g.sound->OpenMusic();
    int32_t handle = g.s.MusicHandle;
    g.sound->LoadSong(handle, kSongName);
    g.s.MusicHandle = handle;
}

// The start command, after its title and stage 1 set-ups.
inline void MusicAtStart(Game& g) { g.sound->PlaySong(g.s.MusicHandle); }

// The pause command, from play to paused and back.
inline void MusicAtPause(Game& g) { g.sound->PauseMusic(); }
inline void MusicAtResume(Game& g) { g.sound->ResumeSong(g.s.MusicHandle); }

// The panic button pauses the music only when the game was in play.
inline void MusicAtPanic(Game& g) {
    if (g.s.PlayPhase == kPlaying) g.sound->PauseMusic();
}

// The restart command frees the device for the new copy before it starts.
inline void MusicAtRestart(Game& g) { g.sound->CloseMusic(); }

// The unload of the main window, the one way the program ends (closes twice,
// as it always did).
inline void MusicAtUnload(Game& g) {
    g.sound->StopMusic();
    g.sound->CloseMusic();
    g.sound->CloseMusic();
}

}  // namespace pelo
