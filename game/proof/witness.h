#pragma once
// A witness: the keys found, written as an input script that pelo-sim replays
// to the goal, checked through the script runner and stamped with the path it
// takes there.
#include <string>
#include <vector>

#include "proof/search.h"

namespace pelo::proof {

// Frames kept after the touch of the goal, inside the clear sequence.
constexpr int kAfterGoal = 6;

// The script: `head` (the "#!" line or the script played before, ending in a
// line end), `note` as a comment, the holds, the frames after the goal and
// the expectation that the goal is reached.
std::string WitnessScript(const std::string& head, const std::string& note, const std::vector<Hold>& holds);

// A replay run as pelo-sim would, judged by what it does (it meets its
// "#expect" lines or, with none, reaches the goal), not by the checkpoints it
// may carry.
struct Stamped {
    std::vector<std::string> failures;  // how it failed; none when it did what it says
    std::string text;                   // then: the replay with the checkpoints of the path it takes now
    size_t frames = 0;                  // and its frames
};
// The paths it names are read from `folder`, the folder it lies in.
Stamped Stamp(const std::string& replay, const std::string& folder = {});

}  // namespace pelo::proof
