// pelo-soundgen: builds the game's sound archive.
//   pelo-soundgen effects OUT.cwv [WAVDIR]   synthesise the ten effects and pack
//                                            them (WAVDIR: also write each one)
//   pelo-soundgen pack OUT.cwv IN.wav...     pack WAVE files as they are
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "cli.h"
#include "synth.h"
#include "wave.h"

using namespace pelo::soundgen;

namespace {

const pelo::ToolHelp kTool = {"pelo-soundgen",
                              "usage: pelo-soundgen effects OUT.cwv [WAVDIR]\n"
                              "       pelo-soundgen pack OUT.cwv IN.wav...\n",
                              "Builds the game's sound archive: \"effects\" synthesises our ten effects and\n"
                              "packs them (with WAVDIR, also writes each as a WAVE file there); \"pack\"\n"
                              "packs the given WAVE files as they are, in order.\n"};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args;
    // A value in stop is the exit code to return at once; otherwise args holds at least the
    // command and the output path.
    if (const auto stop =
            pelo::ReadOperands(kTool, argc, argv, 2, SIZE_MAX, "give a command and the output file", args))
        return *stop;
    // These refer into args, which must not be changed from here on.
    const std::string& command = args[0];
    const std::string& out = args[1];
    // The three operands allowed for "effects" are the command, the archive and WAVDIR; "pack" has
    // no upper limit.
    if (!(command == "effects" && args.size() <= 3) && command != "pack")
        return pelo::CommandLineError(kTool, "unknown command or too many files: " + command);
    try {
        std::vector<std::vector<uint8_t>> sounds;
        if (command == "effects") {
            // Counts from 1 in archive order, so the first file is named 01-landing.wav.
            int number = 1;
            for (const EffectSound& e : SynthesiseEffects()) {
                sounds.push_back(WaveImage(e.samples, EffectRate));
                if (args.size() == 3) {
                    char name[32];
                    std::snprintf(name, sizeof name, "%02d-", number);
                    // Writes the same bytes that go into the archive, not a second rendering.
                    WriteFile(args[2] + "/" + name + e.name + ".wav", sounds.back());
                }
                ++number;
            }
        } else {
            // The contents are not checked to be WAVE data; ArchiveImage refuses only empty or
            // oversized ones.
            for (size_t i = 2; i < args.size(); ++i) sounds.push_back(ReadFile(args[i]));
        }
        // The archive comes last, so an error in any sound leaves OUT unwritten, though files
        // already put in WAVDIR remain.
        WriteFile(out, ArchiveImage(sounds));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pelo-soundgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
