// pelo-routes: measures every fall of recorded routes against the spikes and
// fails when one passes close to a spike the player could not see.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "cli.h"
#include "routes.h"

namespace {

// Reads all arguments first, then takes the replays in the order given: each is parsed, played and
// measured by routes::Measure, and its table is printed before the next is opened. The verdict is
// gathered over all files and becomes the exit status. A replay that cannot be read or parsed ends
// the run at once with 2, after the tables of the earlier files have been printed.
constexpr const char* kAbout =
    "Plays each replay headless as the runner does and lists its falls: from the\n"
    "first frame she is in the air and not rising (off a ledge, or past the top of\n"
    "a jump) to the frame she stands, takes the ivy, is thrown by a spring, dies or\n"
    "play stops. For each fall: its frames (counted from 1, as --frames counts them),\n"
    "the stage, where she took off and where it ended (record coordinates; * marks\n"
    "play-area ones), the nearest spike over the fall with its margin (pixels beyond\n"
    "the contact window at the frame's contact test) and whether it was in view at\n"
    "take-off (its centre inside the play area in the picture before the fall), and\n"
    "the nearest spike that was not in view.\n"
    "\n"
    "  --breaks   list only the falls that break the rule\n"
    "\n"
    "Exit status: 0 when no fall breaks the rule, 1 when one does (an unseen spike\n"
    "closer than the clearance), 2 for an unreadable replay or a bad option.\n";

constexpr pelo::ToolHelp kTool{"pelo-routes", "usage: pelo-routes [--breaks] REPLAY...\n", kAbout};

}  // namespace

int main(int argc, char** argv) {
    using namespace pelo;
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Changes only what the table lists; the exit status is worked out from all falls either way.
    bool all = true;
    std::vector<std::string> files;
    if (AnswerHelp(kTool, args)) return 0;
    for (const std::string& a : args) {
        if (a == "--breaks")
            all = false;
        else if (LooksLikeOption(a))
            return CommandLineError(kTool, "unknown option: " + a);
        else
            files.push_back(a);
    }
    if (files.empty()) return CommandLineError(kTool, "give one or more replays");

    bool broken = false;
    for (const std::string& file : files) {
        std::ifstream in(file);
        if (!in) return std::cerr << "pelo-routes: cannot read " << file << '\n', 2;
        session::Script script;
        session::Options options;
        // Paths named in the replay are read from the replay's own folder, not from where the tool
        // was started.
        if (const std::string error = session::ParseReplay(in, script, options, session::FolderOf(file));
            !error.empty())
            return std::cerr << "pelo-routes: " << file << ": " << error << '\n', 2;
        const routes::Report report = routes::Measure(script, options);
        std::cout << routes::Table(file, report, all);
        // Once set it stays set, so one bad fall in the first file still gives status 1 after
        // later files pass.
        for (const routes::Fall& f : report.falls) broken = broken || f.Breaks();
    }
    return broken ? 1 : 0;
}
