// Feeds arbitrary text to pelo-sim's script parser, then runs what it accepts
// for a few frames: neither may crash, whatever the script says.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "session/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pelo::session;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    Script script;
    if (!ParseScript(in, script).empty()) return 0;
    Options options;
    if (!ParseArgs(script.args, options).empty()) return 0;
    options.frames = 8;  // bounded: the parser is the target, not the game
    auto result = std::make_unique<Result>();
    RunScript(options, script, *result, nullptr);
    return 0;
}
