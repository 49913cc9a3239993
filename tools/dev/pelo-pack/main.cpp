// pelo-pack: stage packs made in Tiled. "check" reads a pack or single maps
// as the game will, replays each stage's witness and measures its flights;
// "prove" finds a witness for a map; "export" writes any stage of the game as
// a map to start from or to compare with.
#include <cctype>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli.h"
#include "number.h"
#include "packs/pack.h"
#include "packs/pack_stages.h"
#include "proof/stage_proof.h"
#include "proof/witness.h"
#include "routes.h"
#include "session/script.h"
#include "stages/catalogue.h"
#include "text_file.h"

namespace {

using namespace pelo;
namespace fs = std::filesystem;

// Frames one leg of a search may run: check stops sooner than prove, so that
// the editor's "Check" answers in seconds.
constexpr long kCheckBudget = 2'000'000;
constexpr long kProveBudget = proof::Settings{}.budget;

// Built at start-up so that the numbers in the text come from the constants the code uses. It has
// to stand above kTool, which keeps a pointer into this string: such objects in one file are set
// up in the order they are defined.
const std::string kAbout = [] {
    std::ostringstream out;
    out << "Checks stage packs and stage maps made in Tiled, proves them clearable, and\n"
           "writes the game's own stages as maps.\n"
           "\n"
           "check reads each pack folder (its manifest, pack.json, and every map it names)\n"
           "or single map (.tmx or .tmj) as the game reads it and says what it would\n"
           "refuse. Then, for each stage, it replays the witness kept beside the map\n"
           "(stage.tmx: stage.witness), a run that must reach the goal on this version of\n"
           "the game, and says whether the stage is proven and how (the author's run or\n"
           "the solver's keys). A stage with no witness, or whose witness was made for an\n"
           "older version of its map or no longer reaches the goal, is proven again by the\n"
           "solver, and the witness it finds is written beside the map. Every witness's\n"
           "flights are then measured against the spikes (the route check): a jump, a drop\n"
           "or a spring throw that comes within "
        << routes::kUnseenClearance
        << " pixels of a spike not in view at\n"
           "take-off is a problem, named with its frame, the spike and where it is in the\n"
           "map (pixels). The exit status is 1 if the game would refuse anything, a stage\n"
           "stays unproven, or a route check fails.\n"
           "\n"
           "prove searches each map for keys that reach its goal, with no hints but the\n"
           "map's \"waypoint\" objects (passed in the order of their ids), and writes the\n"
           "witness beside the map; with --run it makes the author's own run the witness\n"
           "(a run recorded on the map, as pelo13c --unproven --map MAP --record RUN\n"
           "writes it), once it is seen to reach the goal.\n"
           "export writes the stage as a map, .tmx or .tmj by FILE's name.\n"
           "\n"
           "  --budget N     frames one leg of a search may run (check "
        << kCheckBudget << ", prove " << kProveBudget
        << ")\n"
           "  --run FILE     with prove: the author's run, made the witness\n"
           "  --stage N      with export: the game's stage N (1-22, 80, 81)\n"
           "  --bonus A|B    with export: bonus stage A or B\n";
    return out.str();
}();

const ToolHelp kTool = {"pelo-pack",
                        "usage: pelo-pack check [--budget N] DIR|MAP...\n"
                        "       pelo-pack prove [--budget N] [--run FILE] MAP...\n"
                        "       pelo-pack export --stage N|--bonus A|B FILE\n",
                        kAbout.c_str()};

// One stage of a pack, or a map on its own.
struct Stage {
    packs::StageMap map;
    std::string path;  // the map file
    std::string root;  // the folder it may name files in
    std::string name;  // as the command line or the manifest names it
};

// The steady clock is unaffected by changes to the system time.
double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Searches the stage and writes its witness; a line that says how it went.
bool Prove(const Stage& stage, long budget, std::string& said) {
    const auto began = std::chrono::steady_clock::now();
    session::Options options;
    options.pack = proof::PackOfMap(stage.map);
    // The variable shares its name with the namespace; session:: still finds the namespace,
    // because a name before :: is never looked up as a variable.
    session::Session session(session::StartOf(options));
    // One leg per waypoint, in the order the map lists them, and then the goal. A map without
    // waypoints gives a route of one leg.
    std::vector<proof::Target> route;
    for (const packs::StageMap::Waypoint& w : stage.map.waypoints)
        route.push_back({.goal = false, .at = {w.at.x, w.at.y}, .r = w.r});
    route.push_back({});
    proof::Settings settings;
    settings.budget = budget;
    proof::Stats stats;
    const proof::Found found = proof::Search(session, route, settings, stats);
    // Shifting by 20 turns bytes into MiB, and five characters of the time are kept: 3.456789
    // shows as 3.456.
    const std::string cost = std::to_string(stats.expanded) + " expanded, " + std::to_string(stats.frames) +
                             " frames run, " + std::to_string(stats.peakBytes >> 20) + " MiB of nodes, " +
                             std::to_string(Seconds(began)).substr(0, 5) + " s";
    // leg counts from 0, so a search stuck on leg 1 of a map with three waypoints names waypoint
    // 2; the last leg has no number and is called the goal. Nothing has been written yet, so an
    // old witness stays.
    if (!found.reached) {
        said = "the solver found no way to " +
               (route[found.leg].goal ? std::string("the goal") : "waypoint " + std::to_string(found.leg + 1)) + " (" +
               cost + ")";
        return false;
    }
    const std::string hints = stage.map.waypoints.empty()
                                  ? "with no hints"
                                  : "through " + std::to_string(stage.map.waypoints.size()) + " waypoints";
    std::string why;
    const std::string text = proof::SolverWitness(stage.map, fs::path(stage.path).filename().string(), found.holds,
                                                  " (pelo-pack prove), " + hints, why);
    const std::string file = proof::WitnessPathOf(stage.path);
    // An empty text means that no witness could be made and why already says so; testing it first
    // keeps an empty file from replacing the old witness.
    if (text.empty() || !ReplaceTextFile(file, text, &why)) {
        said = why;
        return false;
    }
    said = "proven by the solver " + hints + " in " + std::to_string(found.frames + proof::kAfterGoal) + " frames (" +
           cost + "); witness written to " + fs::path(file).filename().string();
    return true;
}

// The first flight of the witness that breaks the route check, or none.
std::string RouteCheck(const Stage& stage) {
    // The witness is read from disk, so after CheckStage has proven a stage again this measures
    // the new one.
    std::string text, why;
    if (!ReadTextFile(proof::WitnessPathOf(stage.path), text, &why)) return why;
    session::Script script;
    session::Options options;
    // Fills both script and options from the witness, which is why the session is made only
    // afterwards. Any error text is returned as the stage's problem.
    if (std::string e = proof::ReadWitness(stage.map, text, script, options); !e.empty()) return e;
    session::Session session(session::StartOf(options));
    const routes::Report report = routes::Measure(session, script, std::nullopt, options.pack->Stage(1));
    const std::vector<routes::Problem> problems = routes::Problems(report);
    if (problems.empty()) return {};
    // Only the first problem is described; the rest are counted at the end of the line, so three
    // problems read as one and 2 more.
    const routes::Problem& p = problems.front();
    const Pos corner = stage.map.corner;
    // Adding the map's corner turns the stage's coordinates into the map's: a spike at 64,32 with
    // a corner of 16,16 is reported at 80,48.
    return "route check: at frame " + std::to_string(p.frame) + " (a flight from frame " + std::to_string(p.takeOff) +
           ") she comes within " + std::to_string(p.margin) + " px of spike " + std::to_string(p.spike) + " at " +
           std::to_string(p.at.x + corner.x) + "," + std::to_string(p.at.y + corner.y) +
           " in the map, which was not in view at take-off" +
           (problems.size() > 1 ? " (and " + std::to_string(problems.size() - 1) + " more)" : "");
}

// Says whether the stage is proven, proving it again when its witness fails,
// and how its route fares; false when either is not well.
bool CheckStage(const Stage& stage, long budget, const std::string& indent) {
    const auto began = std::chrono::steady_clock::now();
    const proof::Verdict v = proof::CheckBeside(stage.map, stage.path, stage.root);
    std::cout << indent << stage.name << " (" << stage.map.record.name << "): ";
    const std::string more(indent.size() + 4, ' ');
    if (v.Proven()) {
        std::cout << "proven by " << (v.bySolver ? "the solver's" : "the author's") << " witness, goal at frame "
                  << v.frame << " (" << std::to_string(Seconds(began)).substr(0, 5) << " s)\n";
    } else {
        std::cout << v.why << '\n';
        std::string said;
        // Searching writes a new witness on success, and the route check below depends on that
        // file. If the search fails there is no working run to measure, so the function stops
        // first.
        const bool proven = Prove(stage, budget, said);
        std::cout << more << (proven ? "" : "unproven: ") << said << '\n';
        if (!proven) return false;
    }
    const std::string problem = RouteCheck(stage);
    std::cout << more << (problem.empty() ? "route check passes" : problem) << '\n';
    return problem.empty();
}

// The command's options (--budget, --run) and its operands.
struct Request {
    // Zero means that no budget was given; Parse refuses anything below 100, so it cannot be a
    // chosen value.
    long budget = 0;
    std::string run;
    std::vector<std::string> targets;
};

// Returns an exit status when the command line is refused, or nothing when r is ready. With
// takesRun false, --run is not recognised and falls through to the unknown options.
std::optional<int> Parse(const std::vector<std::string>& args, bool takesRun, Request& r) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--budget" || (takesRun && a == "--run")) {
            if (i + 1 >= args.size()) return CommandLineError(kTool, "option " + a + " needs a value");
            // The increment makes the loop step over the value, which is taken as it stands even
            // if it starts with a dash.
            const std::string& v = args[++i];
            // Any option reaching the else is --budget. ParseNumber wants the whole text to be a
            // number, so 5000 is taken and 5k refused.
            if (a == "--run")
                r.run = v;
            else if (!ParseNumber(v, r.budget) || r.budget < 100 || r.budget > 100'000'000'000)
                return CommandLineError(kTool, "bad budget (100 or more frames): " + v);
        } else if (LooksLikeOption(a)) {
            return CommandLineError(kTool, "unknown option: " + a);
        } else {
            // A negative number such as -5 does not count as an option and ends up here with the
            // maps.
            r.targets.push_back(a);
        }
    }
    if (r.targets.empty()) return CommandLineError(kTool, "give a pack folder or a map");
    // One recorded run cannot be the witness of several maps.
    if (!r.run.empty() && r.targets.size() != 1) return CommandLineError(kTool, "--run proves one map");
    return std::nullopt;
}

// Goes on to the next target after a refusal or a failed stage and keeps status at 1 from then on,
// so a bad target does not hide those after it.
int Check(const Request& r) {
    int status = 0;
    const long budget = r.budget ? r.budget : kCheckBudget;
    for (const std::string& target : r.targets) {
        std::error_code ec;
        // With an error code these calls return false instead of throwing, so a path that cannot
        // be examined is reported as missing.
        if (!fs::exists(target, ec)) {
            std::cerr << target << ": no such file or folder\n";
            status = 1;
            continue;
        }
        // A Refusal thrown anywhere in here ends this target alone; its stages not yet checked are
        // skipped, and so is the hash.
        try {
            if (fs::is_directory(target, ec)) {
                packs::Pack pack = packs::LoadPack(target);
                std::cout << target << ": \"" << pack.manifest.title << "\" " << pack.manifest.version << " by "
                          << pack.manifest.author << ", " << pack.stages.size() << " stages\n";
                for (size_t i = 0; i < pack.stages.size(); ++i) {
                    // Stage and map name are paired by index, so pack.stages and manifest.maps
                    // must run in the same order. The stage is moved out of the pack, which works
                    // because each one is visited once.
                    const Stage stage{std::move(pack.stages[i]),
                                      (fs::path(pack.folder) / pack.manifest.maps[i]).string(), pack.folder,
                                      pack.manifest.maps[i]};
                    if (!CheckStage(stage, budget, "  " + std::to_string(i + 1) + " ")) status = 1;
                }
            } else {
                const Stage stage{packs::LoadStageFile(target), target, packs::MapRoot(target), target};
                if (!CheckStage(stage, budget, "")) status = 1;
            }
            // What a recorded run of it names with --maps-hash.
            std::cout << "  maps' hash: " << packs::LoadPackForPlay(target)->Hash() << '\n';
        } catch (const packs::Refusal& refusal) {
            std::cerr << refusal.what() << '\n';
            status = 1;
        }
    }
    return status;
}

// The author's run made the map's witness, once it reaches the goal.
bool Adopt(const Stage& stage, const std::string& runFile) {
    std::string run;
    if (std::string e = session::ReadRun(runFile, run); !e.empty()) {
        std::cerr << e << '\n';
        return false;
    }
    // The text is made and checked in memory first, so a run that misses the goal never replaces
    // the witness on disk.
    const std::string text = proof::PlayedWitness(stage.map, fs::path(stage.path).filename().string(), run);
    const proof::Verdict v = proof::CheckWitness(stage.map, text, runFile);
    if (!v.Proven()) {
        std::cerr << stage.path << ": unproven: " << v.why << '\n';
        return false;
    }
    const std::string file = proof::WitnessPathOf(stage.path);
    std::string why;
    if (!ReplaceTextFile(file, text, &why)) {
        std::cerr << why << '\n';
        return false;
    }
    std::cout << stage.path << ": proven by the author's run, goal at frame " << v.frame << "; witness written to "
              << file << '\n';
    return true;
}

int ProveMaps(const Request& r) {
    int status = 0;
    for (const std::string& target : r.targets) {
        try {
            const Stage stage{packs::LoadStageFile(target), target, packs::MapRoot(target), target};
            if (!r.run.empty()) {
                // With a recorded run there is no search, so the budget plays no part.
                status |= Adopt(stage, r.run) ? 0 : 1;
                continue;
            }
            std::string said;
            // A proven map is reported on standard output, an unproven one on standard error;
            // either way the next map still follows.
            const bool proven = Prove(stage, r.budget ? r.budget : kProveBudget, said);
            (proven ? std::cout : std::cerr) << target << ": " << (proven ? "" : "unproven: ") << said << '\n';
            status |= proven ? 0 : 1;
        } catch (const packs::Refusal& refusal) {
            std::cerr << refusal.what() << '\n';
            status = 1;
        }
    }
    return status;
}

int Export(const std::vector<std::string>& args) {
    if (args.size() != 3) return CommandLineError(kTool, "export takes --stage N or --bonus A|B, and a file");
    const StageRecord* record = nullptr;
    if (args[0] == "--stage") {
        int n = 0;
        for (char c : args[1]) n = std::isdigit(static_cast<unsigned char>(c)) && n < 1000 ? n * 10 + (c - '0') : -1;
        // Empty text would leave n at 0, so it is refused by itself before the lookup.
        record = args[1].empty() || n < 0 ? nullptr : FindStage(n);
        if (!record) return CommandLineError(kTool, "the game has no stage " + args[1]);
    } else if (args[0] == "--bonus") {
        if (args[1] != "A" && args[1] != "B") return CommandLineError(kTool, "bad bonus stage (A or B): " + args[1]);
        record = args[1] == "A" ? &BonusStageA() : &BonusStageB();
    } else {
        return CommandLineError(kTool, "export takes --stage N or --bonus A|B, not " + args[0]);
    }
    const std::string& file = args[2];
    std::string text;
    try {
        // The text is finished before the file is touched, so a refusal leaves an existing file as
        // it was. The file's name is passed along because its ending picks the format.
        text = packs::MapFileText(packs::MapFromStage(*record), file);
    } catch (const packs::Refusal& refusal) { return CommandLineError(kTool, refusal.what()); }
    if (std::string why; !ReplaceTextFile(file, text, &why)) {
        std::cerr << "pelo-pack: " << why << '\n';
        // A file that cannot be written gives 1; a command line that cannot be carried out gives
        // 2.
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Help is looked for before the command is, so it works after any command and with no command
    // at all.
    if (AnswerHelp(kTool, args)) return 0;
    if (args.empty()) return CommandLineError(kTool, "give a command: check, prove or export");
    if (LooksLikeOption(args[0])) return CommandLineError(kTool, "unknown option: " + args[0]);
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (args[0] == "export") return Export(rest);
    if (args[0] != "check" && args[0] != "prove") return CommandLineError(kTool, "unknown command: " + args[0]);
    Request request;
    // Export has its own arguments and has already returned; the two remaining commands share this
    // parser, and only prove accepts --run.
    if (std::optional<int> stop = Parse(rest, args[0] == "prove", request)) return *stop;
    return args[0] == "check" ? Check(request) : ProveMaps(request);
}
