// pelo-routes: measures every flight of recorded routes against the spikes and
// fails when one passes close to a spike the player could not see.
#include <iostream>
#include <string>
#include <vector>

#include "cli.h"
#include "routes.h"

namespace {

// Settles the whole command line first, then takes the replays one at a time through reading,
// loading, measuring and printing. An option it refuses therefore stops the run before a file is
// opened, while a replay it can't read stops it after the tables of earlier files are out. Only
// the verdict is carried from one replay to the next, and it becomes the exit status.
constexpr const char* kAbout =
    "Plays each replay headless as the runner does and lists its flights: every\n"
    "stretch she spends in the air, a jump or a drop off a ledge and the throws of\n"
    "the springs she meets on the way, from the first frame off the ground to the\n"
    "frame she stands, takes the ivy, dies or play stops. For each flight: its\n"
    "frames (counted from 1, as --frames counts them), the stage, how it began (+N:\n"
    "springs that threw her on), where she took off and where it ended (the stage's\n"
    "own coordinates; * marks play-area ones), the nearest spike over the flight\n"
    "with its margin (pixels beyond the contact window at the frame's contact test)\n"
    "and whether it was in view at take-off (any of it showing in the play area in\n"
    "the picture before the flight), and the nearest spike that was not in view; a\n"
    "flight that breaks the rule names that spike, where it was and the frame it\n"
    "came closest.\n"
    "\n"
    "  --breaks   list only the flights that break the rule\n"
    "\n"
    "Exit status: 0 when no flight breaks the rule, 1 when one does (an unseen spike\n"
    "closer than the clearance), 2 for an unreadable replay or a bad option.\n";

constexpr pelo::ToolHelp kTool{"pelo-routes", "usage: pelo-routes [--breaks] REPLAY...\n", kAbout};

}  // namespace

int main(int argc, char** argv) {
    using namespace pelo;
    const std::vector<std::string> args(argv + 1, argv + argc);
    bool all = true;
    std::vector<std::string> files;
    if (AnswerHelp(kTool, args)) return 0;
    for (const std::string& a : args) {
        // May stand before or after the files, since measuring waits until every argument is read.
        // It thins the rows only: Table's last line still counts all flights.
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
        std::string text;
        session::Script script;
        session::Options options;
        std::string error = session::ReadRun(file, text);
        // An empty string means success, so a replay that failed to read isn't loaded and its
        // first error is the one shown.
        if (error.empty()) error = session::LoadRun(text, file, {}, script, options);
        // The comma operator prints the message, then yields 2 as the status, even if an earlier
        // replay broke the rule.
        if (!error.empty()) return std::cerr << "pelo-routes: " << error << '\n', 2;
        const routes::Report report = routes::Measure(script, options);
        std::cout << routes::Table(file, report, all);
        // Judged from the report, not from the rows printed: an unseen spike at margin 11 counts,
        // one at 12 passes.
        broken = broken || !routes::Problems(report).empty();
    }
    return broken ? 1 : 0;
}
