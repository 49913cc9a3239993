#pragma once
// The seven calls of the MIDI playback library. The real player is Audio
// (audio.h); the moments at which the game makes them are in music/music.h.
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

}  // namespace pelo::sound
