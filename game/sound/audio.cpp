#include "sound/audio.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "sound/sdl_api.h"
#include "sound/sdl_lock.h"
#include "sound/song_check.h"

namespace pelo::sound {
namespace {

// Effects have one channel of their own: a new one replaces the old.
constexpr int EffectChannel = 0;

// Debian's General MIDI soundfont, which the mixer falls back to when no
// soundfont was named.
constexpr const char* DefaultSoundfont = "/usr/share/sounds/sf3/default-GM.sf3";

bool IsFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

// Without a soundfont the synthesiser would "play" in silence and complain
// on the console; better to have no song at all.
bool SoundfontPresent(const MixerApi& mix) {
    const char* fonts = mix.Mix_GetSoundFonts();
    const std::string list = fonts ? fonts : DefaultSoundfont;
    size_t from = 0;
    while (from <= list.size()) {
        const size_t to = std::min(list.find(';', from), list.size());
        if (to > from && IsFile(list.substr(from, to - from))) return true;
        from = to + 1;
    }
    return false;
}

// SDL numbers a process's open audio devices from 1.
constexpr SDL_AudioDeviceID kDevicesToSearch = 16;

// The second synthesiser reads "timidity.cfg" from the current folder unless
// named one; an empty configuration leaves it with nothing to read or follow.
constexpr const char* kNoTimidityConfig = "/dev/null";

}  // namespace

Audio::Audio(std::string dataDir) : dataDir_(std::move(dataDir)), sdl_(Sdl()), mix_(Mixer()) {
    if (mix_ == nullptr) return;  // no SDL_mixer installed: a silent game
    {
        std::lock_guard lock(SdlSetupLock());
        // Qt owns Ctrl-C and SIGTERM; SDL must not swallow them.
        sdl_->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        mix_->Mix_SetTimidityCfg(kNoTimidityConfig);
        if (sdl_->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
        mix_->Mix_Init(MIX_INIT_MID);
        mixerInited_ = true;
    }
    if (mix_->Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) return;
    mix_->Mix_AllocateChannels(1);
    device_ = true;
    // The mixer keeps its device's number to itself; it is the one device this
    // process has open, the only number SDL does not report stopped.
    for (SDL_AudioDeviceID id = 1; id <= kDevicesToSearch && deviceId_ == 0; ++id)
        if (sdl_->SDL_GetAudioDeviceStatus(id) != SDL_AUDIO_STOPPED) deviceId_ = id;
}

Audio::~Audio() {
    Wake();  // closing waits for the device's thread, which a rest holds
    if (device_) {
        mix_->Mix_HaltChannel(-1);
        FreeSong();
        if (chunk_) mix_->Mix_FreeChunk(chunk_);
        mix_->Mix_CloseAudio();
    }
    if (mixerInited_) {
        std::lock_guard lock(SdlSetupLock());
        mix_->Mix_Quit();
        sdl_->SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void Audio::LoadArchive(const std::string& path) { LoadSoundArchive(path, bank_); }

bool Audio::Rest() {
    if (resting_ || deviceId_ == 0) return true;
    if (music_ == Music::Playing || EffectPlaying()) return false;
    // The thread takes this lock around each buffer it mixes: held, it waits.
    sdl_->SDL_LockAudioDevice(deviceId_);
    resting_ = true;
    return true;
}

void Audio::Wake() {
    if (!resting_) return;
    sdl_->SDL_UnlockAudioDevice(deviceId_);
    resting_ = false;
}

int32_t Audio::PlayEffect(const SoundBank& bank, int32_t n) {
    const std::vector<uint8_t>* sound = bank.Sound(n);
    if (sound == nullptr) return AudioNoSound;
    if (!device_) return AudioNoDevice;

    // Only RIFF WAVE images are effects, whatever else the mixer could decode.
    if (sound->size() < 12 || std::memcmp(sound->data(), "RIFF", 4) != 0 ||
        std::memcmp(sound->data() + 8, "WAVE", 4) != 0)
        return AudioBadImage;
    // The mixer decodes the image into a chunk of its own; only memory is touched.
    // The stream is closed here: the mixer leaks it on some failures when asked to.
    SDL_RWops* rw = sdl_->SDL_RWFromConstMem(sound->data(), static_cast<int>(sound->size()));
    if (rw == nullptr) return AudioBadImage;
    Mix_Chunk* chunk = mix_->Mix_LoadWAV_RW(rw, 0);
    sdl_->SDL_RWclose(rw);
    if (chunk == nullptr) return AudioBadImage;

    // Freeing the old chunk halts it first; the new one then takes the channel.
    mix_->Mix_HaltChannel(EffectChannel);
    if (chunk_) mix_->Mix_FreeChunk(chunk_);
    chunk_ = chunk;
    if (mix_->Mix_PlayChannelTimed(EffectChannel, chunk_, 0, -1) < 0) return AudioBadImage;
    return AudioOk;
}

bool Audio::EffectPlaying() const { return device_ && mix_->Mix_Playing(EffectChannel) != 0; }

int32_t Audio::KBGMOpen(int32_t, int32_t) {
    if (music_ == Music::Closed) music_ = Music::Stopped;
    return device_ ? AudioOk : AudioNoDevice;
}

std::string Audio::ResolveSong(const char* name) const {
    const std::filesystem::path given(name);
    if (IsFile(given)) return given.string();
    if (!given.has_parent_path() && !dataDir_.empty()) {
        const std::filesystem::path inProgramDir = std::filesystem::path(dataDir_) / given;
        if (IsFile(inProgramDir)) return inProgramDir.string();
    }
    return {};
}

int32_t Audio::KBGMLoadFile(int32_t& handle, const char* name) {
    if (music_ == Music::Closed) return AudioNotOpen;
    if (!device_) return AudioNoDevice;
    if (name == nullptr) return AudioNoSong;
    const std::string path = ResolveSong(name);
    if (path.empty()) return AudioNoSong;
    // The synthesiser hangs on a damaged song: only a checked one reaches it,
    // from the very bytes that were checked.
    std::vector<uint8_t> bytes;
    const SongCheck check = ReadSong(path, bytes);
    if (!check.ok) {
        Warn(path + ": not a usable song, " + check.problem + "; playing on without music");
        return AudioNoSong;
    }
    if (!SoundfontPresent(*mix_)) return AudioNoSong;
    SDL_RWops* rw = sdl_->SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr) return AudioNoSong;
    // Slow (the soundfont is read each time): done once, at start-up.
    Mix_Music* song = mix_->Mix_LoadMUSType_RW(rw, MUS_MID, 1);
    if (song == nullptr) return AudioNoSong;
    KBGMStop();
    FreeSong();
    song_ = song;
    songBytes_ = std::move(bytes);
    songHandle_ = nextHandle_++;
    handle = songHandle_;
    return AudioOk;
}

int32_t Audio::KBGMPlay(int32_t handle, int32_t) {
    if (music_ == Music::Closed) return AudioNotOpen;
    if (song_ == nullptr || handle != songHandle_) return AudioNoSong;
    // From the top, repeating at its end for as long as the game runs.
    if (mix_->Mix_PlayMusic(song_, -1) != 0) return AudioNoSong;
    music_ = Music::Playing;
    return AudioOk;
}

int32_t Audio::KBGMPause() {
    if (music_ != Music::Playing) return AudioOk;
    mix_->Mix_PauseMusic();
    music_ = Music::Paused;
    return AudioOk;
}

int32_t Audio::KBGMResume(int32_t handle) {
    if (music_ != Music::Paused || handle != songHandle_) return AudioOk;
    mix_->Mix_ResumeMusic();
    music_ = Music::Playing;
    return AudioOk;
}

int32_t Audio::KBGMStop() {
    if (music_ != Music::Playing && music_ != Music::Paused) return AudioOk;
    mix_->Mix_HaltMusic();
    // A halted song must not come back paused on the next play.
    mix_->Mix_ResumeMusic();
    music_ = Music::Stopped;
    return AudioOk;
}

int32_t Audio::KBGMClose() {
    if (music_ == Music::Closed) return AudioOk;
    KBGMStop();
    FreeSong();
    music_ = Music::Closed;
    return AudioOk;
}

void Audio::FreeSong() {
    if (song_ == nullptr) return;
    mix_->Mix_FreeMusic(song_);
    song_ = nullptr;
    songBytes_.clear();
    songHandle_ = 0;
}

void Audio::Warn(const std::string& line) {
    // Once: a song loaded again (a failed restart) says nothing new.
    if (line == lastWarning_) return;
    lastWarning_ = line;
    std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace pelo::sound
