// pelo-soundgen: builds the game's sound archive.
//   pelo-soundgen effects OUT.cwv [WAVDIR]   synthesise the ten effects and pack
//                                            them (WAVDIR: also write each one)
//   pelo-soundgen pack OUT.cwv IN.wav...     pack WAVE files as they are
#include <cstdio>
#include <exception>
#include <string>

#include "synth.h"
#include "wave.h"

using namespace pelo::soundgen;

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: pelo-soundgen effects OUT.cwv [WAVDIR]\n"
                 "       pelo-soundgen pack OUT.cwv IN.wav...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage();
    const std::string command = argv[1];
    const std::string out = argv[2];
    try {
        std::vector<std::vector<uint8_t>> sounds;
        if (command == "effects" && argc <= 4) {
            int number = 1;
            for (const EffectSound& e : SynthesiseEffects()) {
                sounds.push_back(WaveImage(e.samples, EffectRate));
                if (argc == 4) {
                    char name[32];
                    std::snprintf(name, sizeof name, "%02d-", number);
                    WriteFile(std::string(argv[3]) + "/" + name + e.name + ".wav", sounds.back());
                }
                ++number;
            }
        } else if (command == "pack") {
            for (int i = 3; i < argc; ++i) sounds.push_back(ReadFile(argv[i]));
        } else {
            return Usage();
        }
        WriteFile(out, ArchiveImage(sounds));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pelo-soundgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
