// Feeds whole files to the code that pelo-sim --input and pelo13c --replay
// load runs with (a "#!" line, events, checkpoints, a "#state" record), then
// runs what it accepts for a few frames and compares its end with the record:
// none of it may crash, or run or take memory out of measure, whatever the
// file says.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "session/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pelo::session;
    Script script;
    Options options;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!LoadRun(text, "run", {}, script, options).empty()) return 0;
    options.frames = std::min(options.frames.value_or(script.Frames()), 8L);  // the loading is the target
    auto result = std::make_unique<Result>();
    RunScript(options, script, *result, nullptr);
    EndVerdict(script, result->game().s);
    return 0;
}
