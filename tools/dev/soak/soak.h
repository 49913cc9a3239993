#pragma once
// pelo-soak: plays every stage record headless with seeded random held inputs
// and random menu commands, and checks after every frame that the game state
// stays within the ranges the game gives its fields.
#include <cstdint>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/game.h"

namespace pelo::soak {

// The fields and relations broken in this state, one line each ("FrameTick 0
// outside 1..1000"); empty when the state is sound. Meant for the state
// between two frames, after the status ticks that fell in the frame's wait.
std::vector<std::string> CheckState(const GameState& s);

struct Options {
    long frames = 1'000'000;  // frames in total
    uint64_t seed = 1;
    long minEpisode = 1500;  // frames spent on one record before moving on
    long maxEpisode = 6000;
    std::optional<long> dumpAt;        // keep the state as JSON after this frame and stop
    long keepFaults = 20;              // fault lines kept for the report
    std::string replayDir;             // recorded clears to open some episodes with; none when empty
    std::vector<std::string> records;  // episodes start only on these (see pelo-soak --records); all when empty
};

// Frames and events counted per record in play ("title", "stage 7", "bonus A", "ending").
struct RecordCount {
    long frames = 0;
    long deaths = 0;
    long clears = 0;
    long overflowSteps = 0;  // steps abandoned by an overflow
};

struct Report {
    long frames = 0;
    long episodes = 0;
    long replays = 0;                     // stage entries that played a recorded run to its end
    long replaysToGoal = 0;               // of those, the ones that reached the goal
    long faults = 0;                      // broken rules, counted per frame
    std::vector<std::string> faultLines;  // the first few, with where they happened
    std::map<std::string, long> faultsByRule;
    std::map<std::string, RecordCount> records;
    std::map<std::string, long> commands;  // menu commands and dialog actions given
    std::string dump;                      // the state at Options::dumpAt, as JSON
};

// Runs the soak; progress lines (when asked for) go to `log`.
Report Run(const Options& options, std::ostream* log);

// The report as the tool prints it.
std::string Format(const Report& report, const Options& options);

}  // namespace pelo::soak
