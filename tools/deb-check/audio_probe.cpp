// An LD_PRELOAD probe for the installed-package check: reports on standard
// error what the real SDL2_mixer answered when the game opened audio, loaded
// its song and decoded its effects, then hands each call on unchanged.
// Built by deb-check.sh; never part of the game.
#include <cstdio>
#include <dlfcn.h>

struct Mix_Chunk;
struct Mix_Music;
struct SDL_RWops;

namespace {

template <class Fn>
Fn Next(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int Mix_OpenAudio(int frequency, unsigned short format, int channels, int chunksize) {
    static auto real = Next<int (*)(int, unsigned short, int, int)>("Mix_OpenAudio");
    const int result = real(frequency, format, channels, chunksize);
    std::fprintf(stderr, "audio-probe: open audio %s\n", result == 0 ? "ok" : "failed");
    return result;
}

Mix_Music* Mix_LoadMUS(const char* file) {
    static auto real = Next<Mix_Music* (*)(const char*)>("Mix_LoadMUS");
    Mix_Music* music = real(file);
    std::fprintf(stderr, "audio-probe: song %s %s\n", file, music ? "ok" : "failed");
    return music;
}

Mix_Chunk* Mix_LoadWAV_RW(SDL_RWops* src, int freesrc) {
    static auto real = Next<Mix_Chunk* (*)(SDL_RWops*, int)>("Mix_LoadWAV_RW");
    Mix_Chunk* chunk = real(src, freesrc);
    std::fprintf(stderr, "audio-probe: effect %s\n", chunk ? "ok" : "failed");
    return chunk;
}
}
