// pelo-midigen OUT.mid: writes the game's background song.
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "cli.h"
#include "song.h"
#include "text_file.h"

namespace {

// Builds the whole song in memory and then writes it to the one path given, so an exception from
// SongFile leaves the output file untouched.
const pelo::ToolHelp kTool = {"pelo-midigen", "usage: pelo-midigen OUT.mid\n",
                              "Writes the game's background song, our own, as a standard MIDI file.\n"};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args;
    if (const auto stop = pelo::ReadOperands(kTool, argc, argv, 1, 1, "give one output file", args)) return *stop;
    try {
        const std::vector<uint8_t> song = pelo::midigen::SongFile();
        std::string why;
        // The bytes are viewed as text with an explicit length, since MIDI data contains zero
        // bytes and a length found by looking for a terminator would cut the song short.
        if (!pelo::ReplaceTextFile(args[0], std::string_view(reinterpret_cast<const char*>(song.data()), song.size()),
                                   &why)) {
            std::fprintf(stderr, "pelo-midigen: %s\n", why.c_str());
            return 1;
        }
    } catch (const std::exception& e) {
        // An exception ends like a failed write, with a message and status 1.
        std::fprintf(stderr, "pelo-midigen: %s\n", e.what());
        return 1;
    }
    return 0;
}
