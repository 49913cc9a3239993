// pelo-soak: plays every stage record with seeded random input and checks the
// game state after every frame. Exit status 1 when a check failed.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "cli.h"
#include "number.h"
#include "soak.h"
#include "stages/catalogue.h"

namespace {

// Fills one set of soak options from the command line, runs the soak with them and prints either
// its report or a single state dump. Each value is checked as it is read, so the run starts only
// when all of them pass. Progress goes to stderr, which leaves stdout to the result.
const pelo::ToolHelp kTool = {
    "pelo-soak",
    "usage: pelo-soak [--frames N] [--seed S] [--episode MIN-MAX] [--records LIST] [--replays DIR]\n"
    "                 [--dump-at FRAME] [--quiet]\n",
    "Plays the title, every stage, both bonus stages and the ending headless with\n"
    "seeded random keys, joystick, menu commands and dialog answers, checks the game\n"
    "state after every frame, and prints a report (exit status 1 when a check failed).\n"
    "\n"
    "  --frames N        frames in total (default 1000000)\n"
    "  --seed S          the seed of the random input (default 1)\n"
    "  --episode MIN-MAX frames spent on one record before moving on (default 1500-6000)\n"
    "  --records LIST    start episodes only on these, comma-separated: title, a stage\n"
    "                    number, A, B, ending\n"
    "  --replays DIR     recorded clears that open some episodes (default the checked-in ones)\n"
    "  --dump-at FRAME   print the state as JSON after this frame, and stop\n"
    "  --quiet           no progress lines\n"};

// The catalogue decides on numbers; other keys must match exactly, so "a" is refused where "A"
// passes.
bool GoodRecord(const std::string& key) {
    int n = 0;
    if (pelo::ParseNumber(key, n)) return pelo::FindStage(n) != nullptr;
    return key == "title" || key == "ending" || key == "A" || key == "B";
}

}  // namespace

int main(int argc, char** argv) {
    using pelo::ParseNumber;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (pelo::AnswerHelp(kTool, args)) return 0;
    pelo::soak::Options o;
    // Set before the loop so that --replays can replace it.
    o.replayDir = PELO_REPLAY_DIR;
    bool quiet = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--quiet") {
            quiet = true;
            continue;
        }
        // Checked before the value is fetched, so a misspelt last option is called unknown, not
        // short of a value. The final else below relies on it too: only --dump-at can get there.
        if (a != "--frames" && a != "--seed" && a != "--episode" && a != "--records" && a != "--replays" &&
            a != "--dump-at")
            return pelo::CommandLineError(kTool, "unknown option: " + a);
        if (i + 1 >= args.size()) return pelo::CommandLineError(kTool, "option " + a + " needs a value");
        // Takes the next argument whatever it looks like: in "--frames --quiet" the second word is
        // the value, and fails as a number.
        const std::string& v = args[++i];
        bool ok = true;
        if (a == "--frames") {
            ok = ParseNumber(v, o.frames) && o.frames >= 0;
        } else if (a == "--seed") {
            ok = ParseNumber(v, o.seed);
        } else if (a == "--episode") {
            const auto dash = v.find('-');
            // Equal bounds fix the length. Reversed ones are refused because the driver draws from
            // a span of max - min + 1.
            ok = dash != std::string::npos && ParseNumber(v.substr(0, dash), o.minEpisode) &&
                 ParseNumber(v.substr(dash + 1), o.maxEpisode) && o.minEpisode >= 1 && o.minEpisode <= o.maxEpisode;
        } else if (a == "--records") {
            // A repeated --records replaces the earlier list instead of adding to it.
            o.records.clear();
            // The <= keeps an empty last key: "1," gives "1" and "", so GoodRecord gets to judge
            // the stray comma. For "1,A", from goes 0, 2, 4 and stops past the size of 3.
            for (size_t from = 0; from <= v.size();) {
                const size_t comma = std::min(v.find(',', from), v.size());
                o.records.push_back(v.substr(from, comma - from));
                from = comma + 1;
            }
            ok = std::all_of(o.records.begin(), o.records.end(), GoodRecord);
        } else if (a == "--replays") {
            o.replayDir = v;
            // Only an empty name is refused here; a directory that doesn't exist just leaves the
            // soak without replays.
            ok = !v.empty();
        } else {
            long frame = 0;
            // Frames are counted before the dump is compared, so the first is 1.
            ok = ParseNumber(v, frame) && frame >= 1;
            o.dumpAt = frame;
        }
        if (!ok) return pelo::CommandLineError(kTool, "bad value for " + a + ": " + v);
    }
    const pelo::soak::Report report = pelo::soak::Run(o, quiet ? nullptr : &std::cerr);
    // A dump exits with 0 even if checks failed on the way to it.
    if (o.dumpAt) {
        std::cout << report.dump << '\n';
        return 0;
    }
    std::cout << pelo::soak::Format(report, o);
    // Counts every fault, including those beyond the number of lines the report keeps.
    return report.faults == 0 ? 0 : 1;
}
