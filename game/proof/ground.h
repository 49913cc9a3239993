#pragma once
// What the search learns of a stage before it begins, from the game itself:
// which blocks move of their own accord and where they go, and how high the
// heroine jumps.
#include <vector>

#include "proof/world.h"
#include "session/session.h"

namespace pelo::proof {

struct Ground {
    std::vector<bool> moving;       // block slots that move of their own accord
    std::vector<Place> movingSeen;  // places where those blocks were seen
    int rise = 0;                   // pixels a full jump rises
    int highRise = 0;               // and with the drink (as high as a spring throws her)
};

// Plays the stage from where `session` stands for a while, with nothing held
// and then with a jump in a bare copy of the world; the session is left where
// it stood.
Ground Survey(session::Session& session, const World& world);

}  // namespace pelo::proof
