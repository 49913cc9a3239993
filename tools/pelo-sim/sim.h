#pragma once
// The headless runner behind pelo-sim and the replay tests: sets up a stage,
// feeds a scripted input with simulated time and reports the state.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "core/game.h"

namespace pelo::sim {

struct Options {
    int stage = 1;
    char bonus = 0;  // 'A', 'B' or none
    std::optional<long> frames;
    std::string input;  // script file, "-" for standard input
    int32_t wait = 30;  // simulated milliseconds per frame
    uint32_t seed = 0x50000u;
    std::vector<std::string> trace;
    bool json = false;
    std::string png;
};

// Held inputs as a bit set of LRUDJ.
enum Keys : uint8_t { kL = 1, kR = 2, kU = 4, kD = 8, kJ = 16 };

struct Line {
    enum class Kind { Hold, Menu, Expect } kind = Kind::Hold;
    long count = 0;  // Hold: frames to hold `keys`
    uint8_t keys = 0;
    std::string word;     // Menu: start, pause, title, summon; Expect: Field=value
    long long value = 0;  // Expect: the value
    int lineNo = 0;
};

struct Script {
    std::vector<std::string> args;  // from a first line "#! ..." (replays)
    std::vector<Line> lines;
};

// Both return an empty string on success, else a message naming the problem.
std::string ParseArgs(const std::vector<std::string>& args, Options& options);
std::string ParseScript(std::istream& in, Script& script);

struct Result {
    Game game;
    std::vector<std::string> failedExpectations;
};

// Runs the script; trace rows (when asked for) go to `trace`.
std::string RunScript(const Options& options, const Script& script, Result& result, std::ostream* trace);

}  // namespace pelo::sim
