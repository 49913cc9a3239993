// pelo-render SONG.mid OUT.wav: plays a song once through the mixer into a
// WAVE file (SDL's disk driver), so it can be heard or measured away from the
// game. It runs in real time: the synthesiser's sequencer keeps wall-clock time.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "cli.h"

namespace {

const pelo::ToolHelp kTool = {"pelo-render", "usage: pelo-render SONG.mid OUT.wav\n",
                              "Plays a song once through the game's mixer into a WAVE file (SDL's disk\n"
                              "audio driver), so it can be heard or measured away from the game. It takes\n"
                              "as long as the song: the synthesiser keeps wall-clock time.\n"};

// Writes the low byte first, as WAVE needs, whatever the host's byte order: 44100 (0xAC44) becomes
// 44 AC 00 00.
void Put32(std::ofstream& out, uint32_t v) {
    const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    out.write(b, 4);
}

void Put16(std::ofstream& out, uint16_t v) {
    const char b[2] = {char(v), char(v >> 8)};
    out.write(b, 2);
}

}  // namespace

// The disk driver leaves bare samples in OUT.wav.raw; once playback ends they are copied behind a
// WAVE header and the raw file is removed.
int main(int argc, char** argv) {
    std::vector<std::string> args;
    if (const auto stop = pelo::ReadOperands(kTool, argc, argv, 2, 2, "give the song and the output file", args))
        return *stop;
    const std::string raw = args[1] + ".raw";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    // With its own handlers SDL would turn Ctrl-C into a quit event, which the waiting loop never
    // polls for.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The header below repeats this format by hand: 44100 Hz, signed 16-bit little-endian, two
    // channels. Change both together.
    if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16LSB, 2, 4096) != 0) {
        std::fprintf(stderr, "pelo-render: %s\n", SDL_GetError());
        return 1;
    }
    Mix_Music* song = Mix_LoadMUS(args[0].c_str());
    if (song == nullptr || Mix_PlayMusic(song, 0) != 0) {
        std::fprintf(stderr, "pelo-render: %s\n", SDL_GetError());
        return 1;
    }
    while (Mix_PlayingMusic()) SDL_Delay(5);
    Mix_FreeMusic(song);
    // The device must be closed before the raw file is read back, or its last samples could be
    // missing.
    Mix_CloseAudio();
    SDL_Quit();

    std::ifstream in(raw, std::ios::binary);
    const std::vector<char> pcm{std::istreambuf_iterator<char>(in), {}};
    std::ofstream out(args[1], std::ios::binary);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's head make 36.
    Put32(out, uint32_t(36 + pcm.size()));
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, 2);
    Put32(out, 44100);
    // Bytes per second: two channels of 2 bytes make a 4-byte frame, so 44100 * 4 = 176400.
    Put32(out, 44100 * 4);
    Put16(out, 4);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, uint32_t(pcm.size()));
    out.write(pcm.data(), std::streamsize(pcm.size()));
    std::remove(raw.c_str());
    // A failed open or write leaves the stream in a failed state, so this one test covers all the
    // writes above.
    return out ? 0 : 1;
}
