// An LD_PRELOAD probe for the installed-package check: reports on standard
// error what the real SDL2_mixer answered when the game opened audio, loaded
// its song and decoded its effects, then hands each answer on unchanged.
// The game opens SDL2_mixer at run time and takes its functions with dlsym,
// so the probe stands in for dlsym and hands out its own wrappers for those.
// Built by deb-check.sh; never part of the game.
#include <cstdio>
#include <cstring>
#include <dlfcn.h>

struct Mix_Chunk;
struct Mix_Music;
struct SDL_RWops;

namespace {

using Dlsym = void* (*)(void*, const char*);
using OpenAudio = int (*)(int, unsigned short, int, int);
using LoadMusic = Mix_Music* (*)(SDL_RWops*, int, int);
using LoadWave = Mix_Chunk* (*)(SDL_RWops*, int);

OpenAudio realOpenAudio = nullptr;
LoadMusic realLoadMusic = nullptr;
LoadWave realLoadWave = nullptr;

int ProbeOpenAudio(int frequency, unsigned short format, int channels, int chunksize) {
    const int result = realOpenAudio(frequency, format, channels, chunksize);
    std::fprintf(stderr, "audio-probe: open audio %s\n", result == 0 ? "ok" : "failed");
    return result;
}

Mix_Music* ProbeLoadMusic(SDL_RWops* src, int type, int freesrc) {
    Mix_Music* music = realLoadMusic(src, type, freesrc);
    std::fprintf(stderr, "audio-probe: song %s\n", music ? "ok" : "failed");
    return music;
}

Mix_Chunk* ProbeLoadWave(SDL_RWops* src, int freesrc) {
    Mix_Chunk* chunk = realLoadWave(src, freesrc);
    std::fprintf(stderr, "audio-probe: effect %s\n", chunk ? "ok" : "failed");
    return chunk;
}

template <class Fn>
void* Wrap(void* real, Fn& keep, Fn probe) {
    keep = reinterpret_cast<Fn>(real);
    return reinterpret_cast<void*>(probe);
}

}  // namespace

extern "C" void* dlsym(void* handle, const char* name) {
    // Looked up at the first call: other libraries' constructors call dlsym
    // before this library's own have run.
    static const auto realDlsym = reinterpret_cast<Dlsym>(dlvsym(RTLD_NEXT, "dlsym", "GLIBC_2.34"));
    void* real = realDlsym(handle, name);
    if (real == nullptr) return real;
    if (std::strcmp(name, "Mix_OpenAudio") == 0) return Wrap(real, realOpenAudio, &ProbeOpenAudio);
    if (std::strcmp(name, "Mix_LoadMUSType_RW") == 0) return Wrap(real, realLoadMusic, &ProbeLoadMusic);
    if (std::strcmp(name, "Mix_LoadWAV_RW") == 0) return Wrap(real, realLoadWave, &ProbeLoadWave);
    return real;
}
