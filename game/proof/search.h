#pragma once
// Finds keys that carry the heroine to a stage's goal, through the game's own
// headless session: a best-first search over keys held for a few frames at a
// time, guided by a distance map of the stage, that meets each situation once.
// Deterministic: the same start and settings give the same keys; bounded by
// the frames it may run and the open nodes it may keep.
#include <cstdint>
#include <functional>
#include <vector>

#include "proof/world.h"
#include "session/session.h"

namespace pelo::proof {

// Where one leg of the search ends: the goal, or a waypoint in the world's own
// coordinates (where block 0 stood when the search began).
struct Target {
    bool goal = true;
    Place at;
    int r = 8;         // reached within r pixels on each axis
    bool any = false;  // in any state; else standing or on the ivy
};

// Keys held for a number of frames: a line of the script found.
struct Hold {
    uint8_t keys = 0;
    int frames = 0;
    bool operator==(const Hold&) const = default;
};

// Adds a hold at the end, as part of the last one when it holds the same keys.
void Append(std::vector<Hold>& holds, Hold h);

struct Settings {
    int chunk = 3;              // frames an input is held at a time (2 to 12)
    int grain = 8;              // pixels of position that count as one place, at first
    double weight = 3;          // how greedily the distance left counts against frames spent
    int keep = 24;              // ways kept at each waypoint
    long legFrames = 3000;      // frames one leg may take
    long budget = 20'000'000;   // frames one leg may run while searching
    size_t open = 40'000;       // open nodes kept before the worse half is forgotten
    bool withoutDrink = false;  // the drink taken away first
    bool withoutCrate = false;  // the crate taken away first
};

struct Stats {
    long expanded = 0;     // nodes whose moves were tried
    long frames = 0;       // frames run
    size_t seen = 0;       // situations met, all told
    size_t peakOpen = 0;   // most open nodes at once
    size_t peakBytes = 0;  // the search's nodes and tables at most
    int rung = 0;          // how many times it looked again finer
};

// Told of the search's progress now and then: the leg and the stats so far.
using Progress = std::function<void(size_t leg, const Stats&)>;

struct Found {
    struct Leg {
        long frame = 0;   // when its target was first reached
        size_t ways = 0;  // ways kept there
        Stats sofar;      // the search's stats then
    };
    bool reached = false;
    std::vector<Leg> legs;     // the legs reached
    std::vector<Hold> holds;   // from the start to the touch of the goal
    long frames = 0;           // their frames
    size_t leg = 0;            // the leg it got to (the failing one when not reached)
    Place lastAt;              // where the last waypoint reached (or the start) was met
    std::vector<Hold> toLast;  // and the keys up to it
};

// Searches from where `session` stands, leg by leg through `route` (which
// ends with the goal). The session is left where the goal was touched, or
// somewhere in the search when it was not.
Found Search(session::Session& session, const std::vector<Target>& route, const Settings& settings, Stats& stats,
             const Progress& progress = {});

}  // namespace pelo::proof
