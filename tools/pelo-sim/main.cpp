// pelo-sim: runs the game headless, frame by frame, from an input script.
#include <fstream>
#include <iostream>
#include <memory>

#include "png.h"
#include "sim.h"

int main(int argc, char** argv) {
    using namespace pelo::sim;
    Options options;
    std::string error = ParseArgs(std::vector<std::string>(argv + 1, argv + argc), options);
    if (!error.empty()) {
        std::cerr << "pelo-sim: " << error << '\n'
                  << "usage: pelo-sim [--stage N] [--bonus A|B] [--frames N] [--input FILE|-] [--wait MS]\n"
                     "                [--seed S] [--trace FIELDS] [--json] [--png FILE]\n";
        return 2;
    }
    Script script;
    if (!options.input.empty()) {
        std::ifstream file;
        std::istream* in = &std::cin;
        if (options.input != "-") {
            file.open(options.input);
            if (!file) {
                std::cerr << "pelo-sim: cannot read input script " << options.input << '\n';
                return 2;
            }
            in = &file;
        }
        error = ParseScript(*in, script);
        if (!error.empty()) {
            std::cerr << "pelo-sim: " << options.input << ": " << error << '\n';
            return 2;
        }
    }
    auto result = std::make_unique<Result>();
    RunScript(options, script, *result, &std::cout);
    for (const std::string& failure : result->failedExpectations) std::cerr << "pelo-sim: " << failure << '\n';
    if (options.json) std::cout << pelo::ToJson(result->game.s) << '\n';
    if (!options.png.empty()) {
        const pelo::PixelBuffer& back = result->game.backBuffer;
        std::vector<uint32_t> view(317 * 317);
        for (int y = 0; y < 317; ++y)
            for (int x = 0; x < 317; ++x) view[static_cast<size_t>(y) * 317 + x] = back.At(x, y);
        if (!pelo::WritePng(options.png, 317, 317, view)) {
            std::cerr << "pelo-sim: cannot write " << options.png << '\n';
            return 2;
        }
    }
    return result->failedExpectations.empty() ? 0 : 1;
}
