/*
 * Passes each moment of a game on to g.sound; the song's handle is stored in the game state at
 * start-up, and the later play and resume calls read it from there.
 */
#include "music/music.h"

namespace pelo {

void MusicAtStartUp(Game& g) {
    g.sound->OpenMusic();
    int32_t handle = g.s.MusicHandle;
    g.sound->LoadSong(handle, kSongName);
    g.s.MusicHandle = handle;
}

void MusicAtStart(Game& g) { g.sound->PlaySong(g.s.MusicHandle); }

void MusicAtPause(Game& g) { g.sound->PauseMusic(); }

void MusicAtResume(Game& g) { g.sound->ResumeSong(g.s.MusicHandle); }

void MusicAtPanic(Game& g) {
    if (Playing(g.s)) g.sound->PauseMusic();
}

void MusicAtRestart(Game& g) { g.sound->CloseMusic(); }

void MusicAtUnload(Game& g) {
    g.sound->StopMusic();
    g.sound->CloseMusic();
    g.sound->CloseMusic();
}

}  // namespace pelo
