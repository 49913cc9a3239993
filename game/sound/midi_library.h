#pragma once
// The seven calls of the MIDI playback library, and the moments at which the
// game makes them. The real player is Audio (audio.h); tests record the calls.
// Every call must be harmless in any state and order; results are never read.
#include <cstdint>

namespace pelo::sound {

class MidiLibrary {
public:
    virtual ~MidiLibrary() = default;
    virtual int32_t KBGMOpen(int32_t a, int32_t b) = 0;
    virtual int32_t KBGMLoadFile(int32_t& handle, const char* name) = 0;
    virtual int32_t KBGMPlay(int32_t handle, int32_t mode) = 0;
    virtual int32_t KBGMPause() = 0;
    virtual int32_t KBGMResume(int32_t handle) = 0;
    virtual int32_t KBGMStop() = 0;
    virtual int32_t KBGMClose() = 0;
};

// The song, by bare name: looked for in the current folder, then the program's.
inline constexpr const char* SongName = "sati.mid";

// Start-up, after the title set-up (which already stopped the music).
inline void MusicAtStartUp(MidiLibrary& midi, int32_t& MusicHandle)
{
    midi.KBGMOpen(10, -1);
    midi.KBGMLoadFile(MusicHandle, SongName);
}

// Every set-up of the title screen, the first one at start-up included.
inline void MusicAtTitle(MidiLibrary& midi)
{
    midi.KBGMStop();
}

// The start command, after its title and stage 1 set-ups.
inline void MusicAtStart(MidiLibrary& midi, int32_t MusicHandle)
{
    midi.KBGMPlay(MusicHandle, 1);
}

// The pause command going from play to paused.
inline void MusicAtPause(MidiLibrary& midi)
{
    midi.KBGMPause();
}

// The panic button pauses the music only when the game was in play.
inline void MusicAtPanic(MidiLibrary& midi, int16_t PlayPhase)
{
    if (PlayPhase == 0)
        midi.KBGMPause();
}

// The pause command going from paused back to play.
inline void MusicAtResume(MidiLibrary& midi, int32_t MusicHandle)
{
    midi.KBGMResume(MusicHandle);
}

// The restart command frees the device for the new copy before it starts;
// the unload that follows closes again.
inline void MusicAtRestart(MidiLibrary& midi)
{
    midi.KBGMClose();
}

// The unload of the main window: the only way the program ends.
inline void MusicAtUnload(MidiLibrary& midi)
{
    midi.KBGMStop();
    midi.KBGMClose();
    midi.KBGMClose();
}

}  // namespace pelo::sound
