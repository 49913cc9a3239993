#pragma once
// A stage's proof: a run kept beside its map ("stage.tmx" and
// "stage.witness") that reaches the goal when the game plays the map headless
// as a pack of one stage. Its "#!" line names the map and the maps' hash of
// that pack, as any run recorded on the map does, so that a run made on an
// older version of the map is told apart:
//
//   #! --map stage.tmx --maps-hash 9f3c0a7e12d4b865
//   # Found by the solver (pelo-pack prove), with no hints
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
#include "packs/pack_stages.h"
#include "proof/search.h"
#include "session/script.h"
#include "stages/stage_record.h"

namespace pelo::proof {

inline constexpr const char* kWitnessExtension = ".witness";
// Frames a witness may run: ten minutes of play, far more than a stage
// takes; a longer run is refused before a frame of it is played.
inline constexpr long kMaxWitnessFrames = 18'000;

// The map played as a pack of its own, as `pelo13c --map` plays it.
std::shared_ptr<const packs::PackStages> PackOfMap(const packs::StageMap& map);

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

// The witness `text` (named `name` in messages) replayed on the map.
Verdict CheckWitness(const packs::StageMap& map, const std::string& text, const std::string& name);
// The witness kept beside the map, if there is one. It must be a regular
// file that lies inside `root` (the pack's folder, or the map's own) once
// links are followed.
Verdict CheckBeside(const packs::StageMap& map, const std::string& mapPath, const std::string& root);

// Whether every stage of the pack is proven by its witness: empty, or the
// first that is not and why, in one line that names the stage.
std::string UnprovenStage(const packs::Pack& pack);

// The pack in the folder `path`, or the lone map there, for the game to play
// (as packs::LoadPackForPlay reads it), once every stage of it is proven by
// its witness on this version of the game; else a packs::Refusal, one line
// that names the stage and why, and the frame where its witness went astray.
// `unproven`: an author's test-play, taken unproven.
std::shared_ptr<const packs::PackStages> LoadProvenPack(const std::string& path, bool unproven);

// The witness of keys the solver found on the map named `mapName` (beside the
// witness), checked and stamped with the checkpoints of the path it takes.
// Empty, and `why` set, when the runner does not reach the goal with them.
std::string SolverWitness(const packs::StageMap& map, const std::string& mapName, const std::vector<Hold>& holds,
                          const std::string& note, std::string& why);
// A run the author played on the map (recorded in the window, or any script
// that starts on it) made the map's witness: its "#!" line names the map by
// `mapName` and the map's hash as it is now.
std::string PlayedWitness(const packs::StageMap& map, const std::string& mapName, const std::string& run);

// The witness as a script the runner plays, with the options of its "#!"
// line, on the map; empty, or why it is refused. `hash`: the maps' hash it
// names, if any.
std::string ReadWitness(const packs::StageMap& map, const std::string& text, session::Script& script,
                        session::Options& options, std::string* hash = nullptr);

}  // namespace pelo::proof
