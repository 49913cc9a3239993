// Feeds whole files to the code that pelo-sim --input and pelo13c --replay
// load runs with (a "#!" line, events, checkpoints, a "#state" record), then
// reads back all that a replay reads of what it accepts and compares the
// record with a state: none of it may crash, or run or take memory out of
// measure, whatever the file says. Playing what a script says is
// fuzz_sim_script's part: a session for every input would slow this one
// down fourfold.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "session/script.h"

// What was read is kept, so none of it is left out.
volatile size_t kept;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pelo::session;
    Script script;
    Options options;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (!LoadRun(text, "run", {}, script, options).empty()) return 0;
    size_t read = 0;
    for (const Line& line : script.lines) {
        switch (line.kind) {
            case Line::Kind::Stage:
            case Line::Kind::Wait:
            case Line::Kind::Expect: read += script.Word(line).size(); break;
            case Line::Kind::At: read += script.Clock(line).size(); break;
            case Line::Kind::Stick: read += static_cast<size_t>(script.Stick(line).buttons & 1); break;
            default: break;
        }
    }
    for (long frame = 0; frame < 4; ++frame) read += script.CheckpointAt(frame).has_value();
    if (!script.path.empty()) read += script.CheckpointAt(script.path.back().first).has_value();
    static const pelo::GameState start{};
    read += EndVerdict(script, start).size();
    kept = read;
    return 0;
}
