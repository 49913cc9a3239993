// pelo-render SONG.mid OUT.wav: plays a song once through the mixer into a
// WAVE file (SDL's disk driver), so it can be heard or measured away from the
// game. It runs in real time: the synthesiser's sequencer keeps wall-clock time.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "cli.h"
#include "files/file_io.h"
#include "text_file.h"

namespace {

const pelo::ToolHelp kTool = {"pelo-render", "usage: pelo-render SONG.mid OUT.wav\n",
                              "Plays a song once through the game's mixer into a WAVE file (SDL's disk\n"
                              "audio driver), so it can be heard or measured away from the game. It takes\n"
                              "as long as the song: the synthesiser keeps wall-clock time.\n"};

// Half an hour of 44.1 kHz 16-bit stereo: more than any song of ours.
constexpr size_t kLongestRender = size_t{44100} * 4 * 1800;

void Put32(std::string& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out += char(v >> shift);
}

void Put16(std::string& out, uint16_t v) {
    out += char(v);
    out += char(v >> 8);
}

// The mixer's disk driver writes where it is told, as it likes: into a
// private folder of our own, never beside the output.
struct RawFolder {
    std::string path;
    RawFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pelo-render-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~RawFolder() {
        if (path.empty()) return;
        std::remove((path + "/pcm.raw").c_str());
        ::rmdir(path.c_str());
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args;
    if (const auto stop = pelo::ReadOperands(kTool, argc, argv, 2, 2, "give the song and the output file", args))
        return *stop;
    std::string song, why;
    if (!pelo::ReadTextFile(args[0], song, &why)) {
        std::fprintf(stderr, "pelo-render: %s\n", why.c_str());
        return 1;
    }
    const RawFolder folder;
    if (folder.path.empty()) {
        std::fprintf(stderr, "pelo-render: cannot make a temporary folder\n");
        return 1;
    }
    const std::string raw = folder.path + "/pcm.raw";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 4096) != 0) {
        std::fprintf(stderr, "pelo-render: %s\n", SDL_GetError());
        return 1;
    }
    Mix_Music* music = Mix_LoadMUS_RW(SDL_RWFromConstMem(song.data(), static_cast<int>(song.size())), 1);
    if (music == nullptr || Mix_PlayMusic(music, 0) != 0) {
        std::fprintf(stderr, "pelo-render: %s\n", SDL_GetError());
        return 1;
    }
    while (Mix_PlayingMusic()) SDL_Delay(5);
    Mix_FreeMusic(music);
    Mix_CloseAudio();
    SDL_Quit();

    const std::optional<std::string> pcm = pelo::files::ReadWholeFile(raw, kLongestRender, &why);
    if (!pcm) {
        std::fprintf(stderr, "pelo-render: %s\n", why.c_str());
        return 1;
    }
    std::string wave = "RIFF";
    Put32(wave, uint32_t(36 + pcm->size()));
    wave += "WAVEfmt ";
    Put32(wave, 16);
    Put16(wave, 1);
    Put16(wave, 2);
    Put32(wave, 44100);
    Put32(wave, 44100 * 4);
    Put16(wave, 4);
    Put16(wave, 16);
    wave += "data";
    Put32(wave, uint32_t(pcm->size()));
    wave += *pcm;
    if (!pelo::ReplaceTextFile(args[1], wave, &why)) {
        std::fprintf(stderr, "pelo-render: %s\n", why.c_str());
        return 1;
    }
    return 0;
}
