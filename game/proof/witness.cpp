/*
 * Turns a list of holds into an input script, and replays a script to give it the path it takes
 * now. Stamp parses, runs and judges in that order, and fills in the text only when no failure was
 * reported.
 */
#include "proof/witness.h"

#include <memory>
#include <sstream>

#include "session/script.h"

namespace pelo::proof {

std::string WitnessScript(const std::string& head, const std::string& note, const std::vector<Hold>& holds) {
    std::ostringstream out;
    out << head;
    if (!note.empty()) out << "# " << note << '\n';
    std::vector<Hold> lines = holds;
    Append(lines, {0, kAfterGoal});
    for (const Hold& h : lines) out << h.frames << ' ' << session::KeysText(h.keys) << '\n';
    out << "#expect GoalReached=-1\n";
    return out.str();
}

Stamped Stamp(const std::string& replay, const std::string& folder) {
    Stamped out;
    std::istringstream in(replay);
    session::Script parsed;
    session::Options options;
    if (std::string e = session::ParseReplay(in, parsed, options, folder); !e.empty()) {
        out.failures = {e};
        return out;
    }
    // Emptied before the run and the judging, so old checkpoints cannot sway either of them.
    parsed.path.clear();  // what is being replaced
    auto result = std::make_unique<session::Result>();
    session::RunScript(options, parsed, *result, nullptr);
    out.failures = session::ReplayFailures(parsed, *result);
    if (out.failures.empty()) {
        out.text = session::WithPath(replay, result->path);
        out.frames = result->path.size();
    }
    return out;
}

}  // namespace pelo::proof
