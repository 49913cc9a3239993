#pragma once
// The game's two sound channels on SDL2_mixer: numbered effects played from
// the in-memory archive, and the background song behind the seven MIDI calls.
// Audio is optional: with no device, no soundfont or no song every call is a
// quiet no-op. Nothing here ever shows a message; a song file that is there
// but unusable gets one line on stderr. Any call may block (the device, the
// soundfont, the synthesiser), so the game makes them through a SoundThread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sound/sound_archive.h"
#include "sound/sound_thread.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace pelo::sound {

struct SdlApi;
struct MixerApi;

// Statuses of the calls below; no caller reads them.
enum AudioStatus : int32_t {
    AudioOk = 0,
    AudioNoDevice = 1,
    AudioNoSound = 2,   // the number names no loaded sound
    AudioBadImage = 3,  // the mixer would not take the WAVE image
    AudioNotOpen = 4,   // MIDI call before KBGMOpen or after KBGMClose
    AudioNoSong = 5,
};

class Audio final : public SoundBackend {
public:
    // Opens SDL audio and the mixer once; dataDir is where a bare song name
    // is looked for after the current folder. Nothing in the current
    // folder is read but the song.
    explicit Audio(std::string dataDir = {});
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    bool HasDevice() const { return device_; }

    // While nothing sounds, the device's thread is held still (its lock taken)
    // instead of mixing silence 43 times a second; Wake lets it go on.
    bool Rest() override;
    void Wake() override;
    bool Resting() const { return resting_; }

    // Reads the archive that PlayEffect(n) plays from.
    void LoadArchive(const std::string& path) override;
    void PlayEffect(int32_t n) override { PlayEffect(bank_, n); }
    // Plays sound n of bank asynchronously, cutting off the effect before.
    int32_t PlayEffect(const SoundBank& bank, int32_t n);
    bool EffectPlaying() const;

    int32_t KBGMOpen(int32_t a, int32_t b) override;
    int32_t KBGMLoadFile(int32_t& handle, const char* name) override;
    int32_t KBGMPlay(int32_t handle, int32_t mode) override;
    int32_t KBGMPause() override;
    int32_t KBGMResume(int32_t handle) override;
    int32_t KBGMStop() override;
    int32_t KBGMClose() override;

    enum class Music { Closed, Stopped, Playing, Paused };
    Music MusicState() const { return music_; }
    bool SongLoaded() const { return song_ != nullptr; }

private:
    std::string ResolveSong(const char* name) const;
    void FreeSong();
    void Warn(const std::string& line);

    std::string dataDir_;
    const SdlApi* sdl_;
    const MixerApi* mix_;
    bool device_ = false;
    uint32_t deviceId_ = 0;  // SDL's number for the mixer's device, 0 when unknown
    bool resting_ = false;
    bool mixerInited_ = false;
    // The current play buffer: the mixer's decoded copy of the last effect,
    // alive until the next effect replaces it (or the end).
    Mix_Chunk* chunk_ = nullptr;
    SoundBank bank_;

    Music music_ = Music::Closed;
    Mix_Music* song_ = nullptr;
    std::vector<uint8_t> songBytes_;  // what song_ plays from, checked
    std::string lastWarning_;
    int32_t songHandle_ = 0;
    int32_t nextHandle_ = 1;
};

}  // namespace pelo::sound
