/*
 * Decides whether a stage map is proven by replaying a recorded run of keys, the witness kept
 * beside it, until the goal is touched. A check from disk finds the witness by the map's path,
 * keeps it inside the given root, parses it, compares the map's hash and only then plays it. Pack
 * loading turns a failed check into a refusal unless unproven stages are asked for. Witnesses are
 * also written here, from a solver's holds or from a played run, with the same one-map pack
 * supplying the hash that the check later compares.
 */
#include "proof/stage_proof.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>

#include "files/file_io.h"
#include "proof/witness.h"
#include "session/limits.h"
#include "session/script.h"

namespace pelo::proof {
namespace {

namespace fs = std::filesystem;

// The comment a solver's witness carries, to tell it from the author's run.
constexpr std::string_view kBySolver = "# Found by the solver";

// The mark counts only at the start of the text or of a line, so the same words in the middle of
// another comment do not match.
bool BySolver(const std::string& text) {
    return text.starts_with(kBySolver) || text.find("\n" + std::string(kBySolver)) != std::string::npos;
}

// The "#!" line of a witness of the map named `mapName`, with `rest` of the run's own options.
std::string BangLine(const packs::StageMap& map, const std::string& mapName, const std::string& rest = {}) {
    // `rest` is joined on as it is, so it must bring its own leading space, as in " --x 3".
    return "#! --map " + mapName + " --maps-hash " + PackOfMap(map)->Hash() + rest + '\n';
}

// Where a run went, played frame by frame.
struct Played {
    long goal = -1;    // the frame the goal was touched
    long astray = -1;  // the first frame off its recorded path
    long death = -1;   // the first frame she was dying
    long frames = 0;
};

// Only the goal or the end of the script stops the run. A death or a missed checkpoint is noted at
// its first frame and play goes on, so one run yields all three frame numbers.
Played Play(const session::Script& script, const session::Options& options) {
    Played p;
    auto session = std::make_unique<session::Session>(session::StartOf(options));
    session::ScriptPlayer player(script, *session);
    const GameState& s = session->State();
    for (long frame = 0; frame < script.Frames() && p.goal < 0; ++frame) {
        player.Advance();
        session->Frame();
        p.frames = frame + 1;
        if (s.GoalReached == kTrue) p.goal = frame;
        // Compared after the frame has run, and only where the script holds a checkpoint, so
        // `astray` can be later than the real parting: with checkpoints at 0 and 60, a difference
        // that begins at 10 and lasts shows at 60.
        const std::optional<uint16_t> recorded = script.CheckpointAt(frame);
        if (p.astray < 0 && recorded && *recorded != session::Checkpoint(s)) p.astray = frame;
        if (p.death < 0 && s.Dying == kTrue) p.death = frame;
    }
    return p;
}

}  // namespace

// The hash written into a witness and the one it is checked against both come through here, so a
// change touches both sides of that comparison.
std::shared_ptr<const packs::PackStages> PackOfMap(const packs::StageMap& map) {
    return packs::PackOf(map.record.name, {map});
}

// Only the last extension is replaced, so maps whose names differ in nothing else share one
// witness.
std::string WitnessPathOf(const std::string& mapPath) {
    fs::path p(mapPath);
    p.replace_extension(kWitnessExtension);
    return p.string();
}

// Returns an empty string on success, else the reason. `options.pack` is sure to be the map's only
// after success, and `hash` is written only when the #! line gives one.
std::string ReadWitness(const packs::StageMap& map, const std::string& text, session::Script& script,
                        session::Options& options, std::string* hash) {
    if (text.size() > session::kMaxRunBytes)
        return "it is larger than " + files::SizeText(session::kMaxRunBytes) + ", more than a run of a stage needs";
    if (std::string e = session::ParseScript(std::string_view(text), script); !e.empty()) return e;
    // The stage is the map beside it, as already read; the rest of the "#!"
    // line is the run's own.
    std::vector<std::string> rest;
    bool onMap = false;
    for (size_t i = 0; i < script.args.size(); ++i) {
        const std::string& a = script.args[i];
        // An option with nothing after it falls through to `rest`, where ParseArgs judges it. From
        // "--map a --maps-hash b --x", only "--x" is left.
        const bool valued = i + 1 < script.args.size();
        if (a == "--map" && valued) {
            onMap = true;
            ++i;
        } else if (a == "--maps-hash" && valued) {
            if (hash) *hash = script.args[i + 1];
            ++i;
        } else {
            rest.push_back(a);
        }
    }
    if (!onMap) return "it is not a run of a stage map: its #! line names no --map";
    if (std::string e = session::ParseArgs(rest, options, session::ArgsFrom::Run); !e.empty()) return "#! line: " + e;
    // Must come before the pack is set below, since a pack found here can only have come from the
    // run's own options.
    if (options.bonus || options.stage != 1 || options.pack)
        return "#! line: a run of a stage map plays that map alone, from its start";
    options.pack = PackOfMap(map);
    // Checked before anything is played, which bounds the work of Play.
    if (script.Frames() > kMaxWitnessFrames)
        return "it runs " + std::to_string(script.Frames()) + " frames, more than the " +
               std::to_string(kMaxWitnessFrames) + " a witness may";
    return {};
}

Verdict CheckWitness(const packs::StageMap& map, const std::string& text, const std::string& name) {
    Verdict v;
    session::Script script;
    session::Options options;
    std::string hash;
    if (std::string e = ReadWitness(map, text, script, options, &hash); !e.empty()) {
        v.status = Verdict::Status::Refused;
        v.why = name + ": " + e;
        return v;
    }
    v.bySolver = BySolver(text);
    // An option left out and one with an empty value both end here.
    if (hash.empty()) {
        v.status = Verdict::Status::Refused;
        v.why = name + ": it names no hash of the map it proves (--maps-hash on its #! line)";
        return v;
    }
    if (hash != options.pack->Hash()) {
        v.status = Verdict::Status::MapChanged;
        v.why = name + ": it proves another version of the map (maps' hash " + hash + ", the map's now " +
                options.pack->Hash() + ")";
        return v;
    }
    const Played p = Play(script, options);
    // The goal outranks the rest: a run that missed a checkpoint on the way is still proven if it
    // touches the goal.
    if (p.goal >= 0) {
        v.status = Verdict::Status::Proven;
        v.frame = p.goal;
        return v;
    }
    v.status = Verdict::Status::Astray;
    if (p.astray >= 0) {
        v.frame = p.astray;
        v.why = name + ": it went astray at frame " + std::to_string(p.astray) +
                " (the game left its recorded path there)" +
                (p.death >= 0 ? ", she dies at frame " + std::to_string(p.death) + "," : "") +
                " and does not reach the goal";
    } else if (p.death >= 0) {
        v.frame = p.death;
        v.why = name + ": it went astray at frame " + std::to_string(p.death) +
                " (she dies there) and does not reach the goal";
    } else {
        // Frames count from zero, so a run of 300 frames ends at 299.
        v.frame = p.frames - 1;
        v.why = name + ": it ends at frame " + std::to_string(v.frame) + " without reaching the goal";
    }
    return v;
}

Verdict CheckBeside(const packs::StageMap& map, const std::string& mapPath, const std::string& root) {
    const std::string path = WitnessPathOf(mapPath);
    Verdict v;
    std::error_code ec;
    // Looks at the link itself, so a dangling link counts as present and goes on to the checks
    // below instead of passing for a missing witness.
    if (!fs::exists(fs::symlink_status(path, ec))) {
        v.why = "no witness beside the map (" + fs::path(path).filename().string() + ")";
        return v;
    }
    // Stands for both early returns below; past them CheckWitness gives a verdict of its own.
    v.status = Verdict::Status::Refused;
    const fs::path where = fs::weakly_canonical(path, ec);
    // Both paths have their links resolved first. With root /p, a witness linked to /q/a gives
    // ../q/a, whose first part betrays it. The second call may set `ec` too, hence the test after
    // it.
    const fs::path rel = ec ? fs::path("..") : where.lexically_relative(fs::weakly_canonical(root, ec));
    if (ec || rel.empty() || *rel.begin() == "..") {
        v.why = path + ": a link that leads outside the pack";
        return v;
    }
    std::string why;
    const std::optional<std::string> text = files::ReadWholeFile(path, session::kMaxRunBytes, &why);
    if (!text) {
        v.why = why;
        return v;
    }
    return CheckWitness(map, *text, path);
}

std::string UnprovenStage(const packs::Pack& pack) {
    for (size_t i = 0; i < pack.stages.size(); ++i) {
        // `stages` and `manifest.maps` are parallel: the same index must mean the same stage in
        // both.
        const std::string map = (fs::path(pack.folder) / pack.manifest.maps[i]).string();
        const Verdict v = CheckBeside(pack.stages[i], map, pack.folder);
        if (!v.Proven())
            return "stage " + std::to_string(i + 1) + " (" + pack.manifest.maps[i] + ") is not proven: " + v.why;
    }
    return {};
}

std::shared_ptr<const packs::PackStages> LoadProvenPack(const std::string& path, bool unproven) {
    if (unproven) return packs::LoadPackForPlay(path);
    constexpr const char* kHow = " (pelo-pack check proves it again; pelo13c --unproven plays it as it is)";
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        packs::Pack pack = packs::LoadPack(path);
        // Runs before the stages are moved out of `pack` below, as the check reads them.
        if (const std::string why = UnprovenStage(pack); !why.empty()) throw packs::Refusal(path + ": " + why + kHow);
        return packs::PackOf(pack.manifest.title, std::move(pack.stages));
    }
    packs::StageMap map = packs::LoadStageFile(path);
    if (const Verdict v = CheckBeside(map, path, packs::MapRoot(path)); !v.Proven())
        throw packs::Refusal(path + ": the stage is not proven: " + v.why + kHow);
    // Copied out first, because the map that owns the name is moved in the next call.
    std::string title = map.record.name;
    return packs::PackOf(std::move(title), {std::move(map)});
}

// The new text must pass ReadWitness and then replay without failures before the path of that
// replay is added. On failure the result is empty and `why` says what went wrong.
std::string SolverWitness(const packs::StageMap& map, const std::string& mapName, const std::vector<Hold>& holds,
                          const std::string& note, std::string& why) {
    const std::string text = WitnessScript(BangLine(map, mapName), std::string(kBySolver.substr(2)) + note, holds);
    session::Script script;
    session::Options options;
    if (std::string e = ReadWitness(map, text, script, options); !e.empty()) {
        why = e;
        return {};
    }
    auto result = std::make_unique<session::Result>();
    session::RunScript(options, script, *result, nullptr);
    const std::vector<std::string> failures = session::ReplayFailures(script, *result);
    if (!failures.empty()) {
        why = "the runner does not play the keys found as the search did: " + failures.front();
        return {};
    }
    return session::WithPath(text, result->path);
}

std::string PlayedWitness(const packs::StageMap& map, const std::string& mapName, const std::string& run) {
    session::Script script;
    // A run that does not parse, or has no #! line to replace, is handed back unchanged.
    if (!session::ParseScript(std::string_view(run), script).empty() || !run.starts_with("#!")) return run;
    // The run's own options but the map and its hash, which are the witness's.
    std::string rest;
    for (size_t i = 0; i < script.args.size(); ++i) {
        if ((script.args[i] == "--map" || script.args[i] == "--maps-hash") && i + 1 < script.args.size())
            ++i;
        else
            rest += ' ' + script.args[i];
    }
    // Both clamps serve a run with no newline: for the 10 characters "#! --map a" the cut falls at
    // 10 and leaves nothing, where substr(11) would throw.
    const size_t firstLine = std::min(run.find('\n'), run.size());
    return BangLine(map, mapName, rest) + run.substr(std::min(firstLine + 1, run.size()));
}

}  // namespace pelo::proof
