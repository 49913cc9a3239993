#pragma once
// A stage's proof: a run kept beside its map ("stage.tmx" and
// "stage.witness") that reaches the goal when the game plays it headless. Its
// second line names a hash of the stage it proves, so that a run made on an
// older version of the map is told apart:
//
//   #! --map stage.tmx
//   #proves 9f3c0a7e12d4b865 solver
//   12 R
//   ...
//
// The run is either the author's own, played in the window, or keys the
// solver found; either way it is only trusted as far as it plays: every check
// replays it against this version of the game.
#include <cstdint>
#include <string>
#include <vector>

#include "packs/pack.h"
#include "proof/search.h"
#include "session/script.h"
#include "stages/stage_record.h"

namespace pelo::proof {

inline constexpr const char* kWitnessExtension = ".witness";
// Frames a witness may run: ten minutes of play, far more than a stage
// takes; a longer run is refused before a frame of it is played.
inline constexpr long kMaxWitnessFrames = 18'000;

// A hash of everything of the stage the game plays: its objects, start,
// facing, background and summon, not its title or its place in a pack (an
// edit that changes none of those, or the map saved in the other format,
// keeps its proof).
uint64_t StageHash(const StageRecord& record);
std::string HashText(uint64_t hash);

// Where the witness of the map at `mapPath` is kept.
std::string WitnessPathOf(const std::string& mapPath);

struct Verdict {
    enum class Status {
        Proven,
        NoWitness,   // none beside the map
        Refused,     // unreadable, too large or too long, or not a run of a map
        MapChanged,  // made for another version of the map
        Astray,      // replayed, it does not reach the goal
    };
    Status status = Status::NoWitness;
    bool bySolver = false;  // its keys were found by the solver, not played
    long frame = -1;        // the frame the goal was touched, or where the run went astray (from 0)
    std::string why;        // what is wrong, one line (empty when proven)
    bool Proven() const { return status == Status::Proven; }
};

// The witness `text` (named `name` in messages) replayed on the stage that
// `record` sets up.
Verdict CheckWitness(const StageRecord& record, const std::string& text, const std::string& name);
// The witness kept beside the map, if there is one. It must be a regular
// file that lies inside `root` (the pack's folder, or the map's own) once
// links are followed.
Verdict CheckBeside(const StageRecord& record, const std::string& mapPath, const std::string& root);

// Whether every stage of the pack is proven by its witness: empty, or the
// first that is not and why, in one line that names the stage.
std::string UnprovenStage(const packs::Pack& pack);

// The witness of keys the solver found on the map named `mapName` (beside the
// witness), checked and stamped with the checkpoints of the path it takes.
// Empty, and `why` set, when the runner does not reach the goal with them.
std::string SolverWitness(const StageRecord& record, const std::string& mapName, const std::vector<Hold>& holds,
                          const std::string& note, std::string& why);
// A run the author played (a recorded run, or any script that starts on the
// map) made the map's witness: its "#proves" line put in, or put right.
std::string PlayedWitness(const StageRecord& record, const std::string& run);

// The witness as a script the runner plays, with the options of its "#!"
// line and the stage `record` sets up; empty, or why it is refused.
std::string ReadWitness(const StageRecord& record, const std::string& text, session::Script& script,
                        session::Options& options);

}  // namespace pelo::proof
