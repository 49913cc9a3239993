// pelo-replayfind: finds a replay for a stage by a best-first search over the
// deterministic game, leg by leg between waypoints the designer names, and
// stamps replays with the checkpoints of the path they take.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "cli.h"
#include "number.h"
#include "session/script.h"
#include "stages/stage_record.h"
#include "text_file.h"

namespace pelo {
namespace {

// Runs in one of two modes: --stamp replays existing files and rewrites their checkpoints,
// otherwise main searches for a new script. The search drives one live Session: it restores a
// saved Moment, holds keys for a few frames, and saves the outcome as a Node whose Steps link back
// to the start. Nodes that reach one waypoint become the frontier of the next leg, so the state
// keys and the open heap are built anew for each leg. The winning chain is turned into script
// text, which Replay plays through the runner before anything is written out.
const ToolHelp kTool = {"pelo-replayfind",
                        "usage: pelo-replayfind --stage N [--bonus A|B] [OPTION...] WAYPOINT... goal\n"
                        "       pelo-replayfind --map FILE [OPTION...] WAYPOINT... goal\n"
                        "       pelo-replayfind --prefix FILE [OPTION...] WAYPOINT... goal\n"
                        "       pelo-replayfind --stamp FILE...\n",
                        "Searches for keys that carry the heroine through the waypoints to the goal,\n"
                        "checks the script found through the runner, and prints it (or writes -o FILE)\n"
                        "with its checkpoints.\n"
                        "\n"
                        "A waypoint is X,Y[,R][,any] in the record's own coordinates (as the map shows\n"
                        "them): reached when she stands within R pixels (8 unless given) of it, or,\n"
                        "with \"any\", is there in any state. \"goal\" is reached when the goal is touched.\n"
                        "\n"
                        "  --stage N, --bonus A|B  where the search starts, as pelo-sim takes them\n"
                        "  --map FILE        or on the stage map FILE; the script written names it\n"
                        "                    from the folder of -o FILE\n"
                        "  --prefix FILE     start where the replay FILE leaves the game (its own #! line\n"
                        "                    sets the start); the script written is FILE and the new lines.\n"
                        "                    Waypoints are measured from where block 0 stands when FILE\n"
                        "                    ends, so end it on the frame the stage is set up\n"
                        "  --chunk C         frames an input is held at a time (2-12, default 3)\n"
                        "  --keep K          ways kept at each waypoint (default 24)\n"
                        "  --legs-max F      frames one leg may take (default 400)\n"
                        "  --cap N           open nodes kept before the worse half is forgotten (default 40000)\n"
                        "  --budget N        expansions one leg may take (default 200000)\n"
                        "  --weight W        how greedily the distance left counts (default 3)\n"
                        "  --grain G         pixels of position that count as one place (0-16, 0: exact states)\n"
                        "  --without drink|crate  take that object away first (is the stage clearable without?)\n"
                        "  -o FILE           write the script there instead of standard output\n"
                        "  -v                report progress\n"
                        "\n"
                        "--stamp FILE... runs each replay, checks that it still does what it did (meets\n"
                        "its #expect lines or, with none, reaches the goal) and rewrites its #path\n"
                        "checkpoint lines; a replay that fails is left as it was (exit status 1).\n"};

constexpr int kAfterGoal = 6;  // frames kept after the touch, inside the clear sequence

using session::kD;
using session::KeysText;
using session::kJ;
using session::kL;
using session::kR;
using session::kU;
using Moment = session::Session::Moment;

// The fields that decide what happens next; counters of pictures, sounds and
// the clock are left out so that equal situations meet.
constexpr bool Ignored(std::string_view n) {
    // Names are compared as spelt in the state's field list, so an entry that no longer matches a
    // field has no effect, and a field added to the state becomes part of StateKey unless it is
    // listed here. FrameTick and the lift clocks are listed because StateKey mixes them in itself,
    // in part or on a condition.
    constexpr std::string_view skip[] = {
        "FpsFrames",  "FpsStart",   "FrameStart",     "FrameWait",   "WalkFrame",   "ClimbFlip",     "ClimbTicks",
        "AnimPhase",  "SoundLock",  "SoundLockTicks", "Pose",        "WasAirborne", "BlockDX",       "BlockDY",
        "SpikeDX",    "SpikeDY",    "SpringDX",       "SpringDY",    "IvyDX",       "IvyDY",         "CrateDX",
        "CrateDY",    "TitlePose",  "TitleTicks",     "EndingTicks", "MusicHandle", "SpringPressed", "FrameTick",
        "LiftClockA", "LiftClockB", "Lives",          "DonutCount"};
    for (std::string_view s : skip)
        if (s == n) return true;
    return false;
}

// The result depends on the order of the Mix calls, so two keys compare only when the same
// function built them with the same arguments. The arithmetic is unsigned and wraps by definition.
// Negative values are fine, since the cast to uint64_t is well defined for them.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void Mix(long long v) {
        h ^= static_cast<uint64_t>(v) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 1099511628211ull;
    }
};

// Expands the state's own field list twice over, once for single fields and once for arrays, and
// mixes in whatever Ignored does not name. Two states with the same key are treated by the search
// as one, so a field that affects play must not be left out.
uint64_t StateKey(const GameState& s, bool lifts) {
    Hasher x;
#define PELO_HASH_FIELD(type, name, ...) \
    if constexpr (!Ignored(#name)) x.Mix(static_cast<long long>(s.name));
#define PELO_HASH_ARRAY(type, name, count) \
    if constexpr (!Ignored(#name))         \
        for (int i = 0; i < (count); ++i) x.Mix(static_cast<long long>(s.name[i]));
    PELO_STATE_FIELDS(PELO_HASH_FIELD, PELO_HASH_ARRAY)
#undef PELO_HASH_FIELD
#undef PELO_HASH_ARRAY
    x.Mix(s.FrameTick & 1);  // the jump phase advances on even ticks
    // The clocks count only on stages that have lifts. Elsewhere they would make otherwise equal
    // states look different and the search would expand them again.
    if (lifts) {
        x.Mix(s.LiftClockA);
        x.Mix(s.LiftClockB);
    }
    return x.h;
}

// A coarser key for the search: where she is in the world (to `grain`
// pixels), where the view is, and the state of her motion. Scripted objects
// other than the crate and the lifts are not looked at.
uint64_t CoarseKey(const GameState& s, Pos origin, int grain, bool lifts) {
    Hasher x;
    // How far the view has scrolled, read from how far block 0 has moved since set-up. With block
    // 0 moved by -50, a heroine at screen x 250 is at 250 - (-50) = 300 in the world.
    const int ox = s.BlockX[0] - origin.x, oy = s.BlockY[0] - origin.y;
    // Dividing by grain puts nearby positions in one cell: with grain 2, world x 100 and 101 both
    // give 50 and 102 gives 51. Grain must be above 0 here; Key sends 0 to StateKey instead.
    x.Mix((s.HeroX - ox) / grain);
    x.Mix((s.HeroY - oy) / grain);
    // The scroll is mixed in as well as the world position, because the same place seen from a
    // different view is kept as a different state.
    x.Mix(ox / grain);
    x.Mix(oy / grain);
    // These are mixed exactly, not by grain, since a different jump phase or held key leads to
    // different next frames from the same spot. JumpHoldTicks is reduced to whether it is above 1,
    // so long holds of different length still meet.
    for (long long v : {static_cast<long long>(s.InJump),
                        static_cast<long long>(s.JumpPhase),
                        static_cast<long long>(s.Airborne),
                        static_cast<long long>(s.OnIvy),
                        static_cast<long long>(s.SpringLaunch),
                        static_cast<long long>(s.PoweredUp),
                        static_cast<long long>(s.Pushing),
                        static_cast<long long>(s.JumpHeld),
                        static_cast<long long>(s.JumpHoldTicks > 1),
                        static_cast<long long>(s.RightHeld),
                        static_cast<long long>(s.LeftHeld),
                        static_cast<long long>(s.UpHeld),
                        static_cast<long long>(s.DownHeld),
                        static_cast<long long>(s.Facing),
                        static_cast<long long>(s.FrameTick & 1),
                        static_cast<long long>(s.ScrollRightOk),
                        static_cast<long long>(s.ScrollLeftOk),
                        static_cast<long long>(s.ScrollUpOk),
                        static_cast<long long>(s.ScrollDownOk),
                        static_cast<long long>(s.WalkStep),
                        static_cast<long long>(s.VertStep),
                        static_cast<long long>(s.RidingLift),
                        static_cast<long long>(s.Ride120),
                        static_cast<long long>(s.Ride118),
                        static_cast<long long>(s.Ride116),
                        static_cast<long long>(s.WarpALock),
                        static_cast<long long>(s.WarpBLock),
                        static_cast<long long>(s.WarpCLock),
                        static_cast<long long>(s.HeadFree),
                        static_cast<long long>(s.LeftFree),
                        static_cast<long long>(s.RightFree)})
        x.Mix(v);
    // The crate is kept to the pixel in world coordinates, so scrolling alone does not change its
    // part of the key but a push of one pixel does.
    x.Mix(s.CrateX - ox);
    x.Mix(s.CrateY - oy);
    if (lifts) {
        x.Mix(s.LiftClockA);
        x.Mix(s.LiftClockB);
    }
    return x.h;
}

// One action: keys held for some frames, then other keys for the rest of the chunk.
struct Action {
    // Held for firstFrames frames before rest takes over; when firstFrames is 0 or -1, first is
    // held throughout and rest is not looked at.
    uint8_t first;
    int firstFrames;  // 0: the whole chunk; -1: nothing held for five chunks
    uint8_t rest;
};

// A path is a chain of these from its last step back to its first, with a null parent at the
// start. Steps are const and shared, so the many nodes that branch from one point keep a single
// copy of their common past.
struct Step {
    uint8_t keys;
    int frames;
    std::shared_ptr<const Step> parent;
};

// A point the search can return to: the saved game and the keys that led there. The path covers
// only what the search added, not the frames of a --prefix replay.
struct Node {
    Moment at;
    std::shared_ptr<const Step> path;
};

// When goal is set the other fields are not used: Reached looks at the goal flag and the target
// comes from World.
struct Waypoint {
    bool goal = false;
    int x = 0, y = 0, r = 8;
    bool any = false;
};

// Takes "goal" or comma-separated parts. "120,80,12,any" gives x 120, y 80, r 12 and any set. On
// false, w may be partly filled in, so the caller has to drop it.
bool ParseWaypoint(const std::string& text, Waypoint& w) {
    if (text == "goal") {
        w.goal = true;
        return true;
    }
    std::vector<std::string> parts;
    std::stringstream ss(text);
    for (std::string p; std::getline(ss, p, ',');) parts.push_back(p);
    if (parts.size() < 2 || !ParseNumber(parts[0], w.x) || !ParseNumber(parts[1], w.y)) return false;
    // The radius is accepted only as the third part, while "any" may stand in any place after Y.
    // So "120,80,any" passes with the radius left at 8, but "120,80,any,12" is refused.
    for (size_t k = 2; k < parts.size(); ++k) {
        if (parts[k] == "any")
            w.any = true;
        else if (k != 2 || !ParseNumber(parts[k], w.r) || w.r < 0)
            return false;
    }
    return true;
}

// Turns screen positions into the coordinates of the stage at the moment the search starts, by
// taking off the distance block 0 has moved since then. Waypoints, the estimate and the progress
// messages all use these coordinates.
struct World {
    Pos origin;  // block 0 at set-up
    Pos goal;    // the goal at set-up
    int Wx(const GameState& s) const { return s.HeroX - (s.BlockX[0] - origin.x); }
    int Wy(const GameState& s) const { return s.HeroY - (s.BlockY[0] - origin.y); }
};

// A waypoint is tested against a square, not a circle: with r 8 she may be up to 8 pixels off on
// each axis, edges included. Without "any" she must also stand, neither airborne nor in a jump, or
// be on the ivy, so that the next leg starts from a settled state.
bool Reached(const Waypoint& w, const GameState& s, const World& world) {
    if (w.goal) return s.GoalReached == kTrue;
    if (s.Dying == kTrue || s.PlayPhase != kPlaying) return false;
    if (std::abs(world.Wx(s) - w.x) > w.r || std::abs(world.Wy(s) - w.y) > w.r) return false;
    return w.any || (s.Airborne == kFalse && s.InJump == kFalse) || s.OnIvy == kTrue;
}

// Runs a script as pelo-sim would, the paths it names read from `folder`;
// the message is empty when it parsed.
std::string Replay(const std::string& text, session::Script& script, session::Result& result, bool ownPath,
                   const std::string& folder) {
    std::istringstream in(text);
    session::Options options;
    if (std::string e = session::ParseReplay(in, script, options, folder); !e.empty()) return e;
    // With ownPath false the script's recorded checkpoints are dropped before the run, so they
    // play no part in it.
    if (!ownPath) script.path.clear();
    // An empty return from Replay says only that the text parsed. Whether the run did what it
    // should is a separate question, which callers put to ReplayFailures with the same script and
    // result.
    session::RunScript(options, script, result, nullptr);
    return {};
}

// --stamp: each replay's checkpoints rewritten from the path it takes now.
int Stamp(const std::vector<std::string>& files) {
    int status = 0;
    for (const std::string& file : files) {
        // Marks the whole run as failed but does not end it: the loop goes on to the next file,
        // and the exit status is 1 if even one was refused.
        auto fail = [&](const std::string& why) {
            std::cerr << file << ": not stamped: " << why << '\n';
            status = 1;
        };
        std::string text;
        if (!ReadTextFile(file, text)) {
            fail("cannot read it");
            continue;
        }
        session::Script script;
        auto result = std::make_unique<session::Result>();
        // Its old checkpoints are what is being replaced: the run is judged by what it does.
        if (std::string e = Replay(text, script, *result, false, session::FolderOf(file)); !e.empty()) {
            fail(e);
            continue;
        }
        // Has to come before the text is rebuilt, because new checkpoints taken from a failed run
        // would record the failure as the expected path.
        const std::vector<std::string> failures = session::ReplayFailures(script, *result);
        if (!failures.empty()) {
            for (const std::string& f : failures) fail(f);
            continue;
        }
        const std::string stamped = session::WithPath(text, result->path);
        const std::string frames = std::to_string(result->path.size()) + " frames";
        // A file whose checkpoints already match is not written at all.
        if (stamped == text) {
            std::cout << file << ": unchanged, " << frames << '\n';
        } else if (!ReplaceTextFile(file, stamped)) {
            fail("cannot write it");
        } else {
            std::cout << file << ": stamped, " << frames << '\n';
        }
    }
    return status;
}

// Settings of one search, with the defaults the help text gives. The budget is counted in
// expansions and legMax in game frames, and both apply to each leg separately.
struct Search {
    int chunk = 3, keep = 24, grain = 2;  // grain 0: exact states
    long legMax = 400, budget = 200000;
    size_t cap = 40000;
    double weight = 3.0;
    bool withoutDrink = false, withoutCrate = false, verbose = false;
    std::vector<Waypoint> route;
};

// The command line of a search; an empty message when it is good.
std::string ParseSearch(const std::vector<std::string>& args, Search& o, std::vector<std::string>& simArgs,
                        std::string& prefixFile, std::string& out) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        // Moves i on to the next argument, so the loop does not read the value again as a waypoint
        // or an option. When the arguments have run out it returns false and v stays empty.
        auto value = [&]() {
            if (i + 1 >= args.size()) return false;
            v = args[++i];
            return true;
        };
        // The range is checked on the long before the cast, so a number too large for the target
        // type is refused rather than cut down. The weight also comes through here and is
        // therefore read as a whole number, though it is stored as a double.
        auto number = [&](auto& n, long lo, long hi) {
            long parsed = 0;
            if (!value() || !ParseNumber(v, parsed) || parsed < lo || parsed > hi) return false;
            n = static_cast<std::remove_reference_t<decltype(n)>>(parsed);
            return true;
        };
        if (a == "--stage" || a == "--bonus" || a == "--map") {
            if (!value()) return "option " + a + " needs a value";
            // Kept as option and value side by side for ParseArgs. The code that writes the #!
            // line relies on this order: it knows a map path by the "--map" just before it.
            simArgs.push_back(a);
            simArgs.push_back(v);
        } else if (a == "--chunk") {
            if (!number(o.chunk, 2, 12)) return "bad chunk (2 to 12): " + v;
        } else if (a == "--keep") {
            if (!number(o.keep, 1, 100000)) return "bad keep: " + v;
        } else if (a == "--legs-max") {
            if (!number(o.legMax, 1, 1000000)) return "bad frame limit: " + v;
        } else if (a == "--cap") {
            if (!number(o.cap, 100, 100000000)) return "bad cap (100 or more): " + v;
        } else if (a == "--budget") {
            if (!number(o.budget, 100, 1000000000)) return "bad budget (100 or more): " + v;
        } else if (a == "--weight") {
            if (!number(o.weight, 0, 1000)) return "bad weight: " + v;
        } else if (a == "--grain") {
            if (!number(o.grain, 0, 16)) return "bad grain (0 to 16): " + v;
        } else if (a == "--without") {
            // Design checks: is the stage still clearable without this object?
            if (!value() || (v != "drink" && v != "crate")) return "--without takes drink or crate";
            (v == "drink" ? o.withoutDrink : o.withoutCrate) = true;
        } else if (a == "--prefix") {
            if (!value()) return "option --prefix needs a file";
            prefixFile = v;
        } else if (a == "-o") {
            if (!value()) return "option -o needs a file";
            out = v;
        } else if (a == "-v") {
            o.verbose = true;
        } else if (LooksLikeOption(a)) {
            return "unknown option: " + a;
        } else {
            Waypoint w;
            if (!ParseWaypoint(a, w)) return "bad waypoint (X,Y[,R][,any] or goal): " + a;
            o.route.push_back(w);
        }
    }
    // The last leg must be the goal, because the script written ends with an expectation that the
    // goal was touched.
    if (o.route.empty() || !o.route.back().goal) return "the route must end with goal";
    // A prefix replay brings its own start arguments, which main later puts in place of simArgs,
    // so a second start on the command line would be lost.
    if (!prefixFile.empty() && !simArgs.empty()) return "--prefix takes its start from its own #! line";
    return {};
}

}  // namespace
}  // namespace pelo

int main(int argc, char** argv) {
    using namespace pelo;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (AnswerHelp(kTool, args)) return 0;
    // The option counts wherever it stands on the command line; every other argument is then taken
    // as a file, and other options are refused.
    if (std::find(args.begin(), args.end(), "--stamp") != args.end()) {
        std::vector<std::string> files;
        for (const std::string& a : args) {
            if (a == "--stamp") continue;
            if (LooksLikeOption(a)) return CommandLineError(kTool, "--stamp takes only replay files, not " + a);
            files.push_back(a);
        }
        if (files.empty()) return CommandLineError(kTool, "--stamp needs the replay files");
        return Stamp(files);
    }
    Search o;
    std::vector<std::string> simArgs;
    std::string prefixFile, out;
    if (std::string e = ParseSearch(args, o, simArgs, prefixFile, out); !e.empty()) return CommandLineError(kTool, e);

    // The start, exactly as the runner makes it: the prefix played, or the stage set up.
    session::Script prefix;
    std::string prefixText;
    if (!prefixFile.empty()) {
        if (!ReadTextFile(prefixFile, prefixText)) return std::cerr << "cannot read " << prefixFile << '\n', 2;
        prefixText = session::WithPath(prefixText, {});  // the script written gets checkpoints of its own
        // The found lines are appended straight after this text, so without a final newline the
        // first of them would run into the last line of the prefix.
        if (!prefixText.empty() && prefixText.back() != '\n') prefixText += '\n';
        std::istringstream parse(prefixText);
        if (std::string e = session::ParseScript(parse, prefix); !e.empty())
            return std::cerr << prefixFile << ": " << e << '\n', 2;
        simArgs = prefix.args;
    }
    session::Options options;
    if (std::string e = session::ParseArgs(simArgs, options); !e.empty()) return CommandLineError(kTool, e);
    auto start = std::make_unique<session::Result>();
    // Without --prefix the script is empty, so this only sets the stage up.
    session::RunScript(options, prefix, *start, nullptr);
    // Expectations the prefix fails are reported, but the search still starts from the state it
    // left.
    for (const std::string& f : start->failedExpectations) std::cerr << prefixFile << ": " << f << '\n';
    session::Session& session = *start->session;
    // A reference into the live session, which start owns: it shows the restored state after each
    // Restore and the new one after each Frame. Start must therefore outlive the search.
    GameState& s = session.State();

    // Changed in the live state before the first Save, so every node of the search descends from a
    // stage without the object.
    if (o.withoutDrink) s.DrinkX = 5200;  // as if already drunk... and gone
    if (o.withoutCrate) s.CrateX = s.CrateY = 1600;
    // Taken once, after the prefix has played and before any search frame. Later changes in the
    // position of block 0 are measured against this.
    const World world{{s.BlockX[0], s.BlockY[0]}, {s.GoalX, s.GoalY}};
    bool lifts = false;
    for (int i = 115; i <= 120; ++i) lifts = lifts || s.BlockX[i] < 800;

    // Waiting for a lift is one long action, so the search need not spell it out.
    const std::vector<Action> actions = {{0, -1, 0},
                                         {0, 0, 0},
                                         {kR, 0, kR},
                                         {kL, 0, kL},
                                         {kJ, 0, kJ},
                                         {kR | kJ, 0, kR | kJ},
                                         {kL | kJ, 0, kL | kJ},
                                         {kU, 0, kU},
                                         {kD, 0, kD},
                                         {kJ, 1, 0},
                                         {kR | kJ, 1, kR},
                                         {kL | kJ, 1, kL},
                                         {kU | kR, 0, kU | kR},
                                         {kU | kL, 0, kU | kL}};

    auto Key = [&](const GameState& state) {
        return o.grain > 0 ? CoarseKey(state, world.origin, o.grain, lifts) : StateKey(state, lifts);
    };
    std::vector<Node> frontier = {Node{session.Save(), nullptr}};
    Node lastReached = frontier.front();
    for (size_t leg = 0; leg < o.route.size(); ++leg) {
        const Waypoint& w = o.route[leg];
        // A goal waypoint carries no coordinates of its own, so the search steers by where the
        // goal stood at the start.
        const int tx = w.goal ? world.goal.x : w.x;
        const int ty = w.goal ? world.goal.y : w.y;
        // Weighted A*: frames spent plus a greedy multiple of the frames still
        // needed at walking and falling speed.
        auto estimate = [&](const GameState& state) {
            const double dx = std::abs(world.Wx(state) - tx) / 6.0, dy = std::abs(world.Wy(state) - ty) / 10.0;
            return std::max(dx, dy);
        };
        auto priority = [&](const Moment& m) { return static_cast<double>(m.frames) + o.weight * estimate(m.state); };
        // The comparison is turned round on purpose: the standard heap functions put the greatest
        // element in front, and here that has to be the one with the lowest f.
        struct Open {
            double f;
            size_t index;
            bool operator<(const Open& other) const { return f > other.f; }
        };
        // Owns the nodes, while the heap holds only small index records that are cheap to move.
        // The vector only grows during a leg, so an index stays good; an expanded node leaves an
        // empty slot behind.
        std::vector<std::unique_ptr<Node>> pool;
        std::vector<Open> open;
        std::unordered_set<uint64_t> seen;
        std::vector<Node> reached;
        // The frame limit of the leg counts from the first way into it, for all ways alike. With
        // that way at frame 200 and a limit of 400, a state past frame 600 is dropped, even if its
        // own way began later than 200.
        const long legStart = frontier.front().at.frames;
        for (Node& n : frontier) {
            seen.insert(Key(n.at.state));
            // Worked out before the move below, which empties n.
            const double f = priority(n.at);
            pool.push_back(std::make_unique<Node>(std::move(n)));
            open.push_back({f, pool.size() - 1});
        }
        std::make_heap(open.begin(), open.end());
        long expanded = 0;
        // A leg ends when there is nothing left to try, when enough ways are found, or when the
        // budget is spent. Ways found before the budget ran out still count.
        while (!open.empty() && reached.size() < static_cast<size_t>(o.keep) && expanded < o.budget) {
            std::pop_heap(open.begin(), open.end());
            const size_t at = open.back().index;
            open.pop_back();
            // Taken out of the pool so that its memory goes when this expansion ends, yet it stays
            // alive while each action restores from it.
            const std::unique_ptr<Node> n = std::move(pool[at]);
            ++expanded;
            if (o.verbose && expanded % 20000 == 0)
                std::cerr << "  leg " << leg + 1 << ": " << expanded << " expanded, " << open.size() << " open, frame "
                          << n->at.frames << ", at " << world.Wx(n->at.state) << "," << world.Wy(n->at.state) << "\n";
            for (const Action& act : actions) {
                // Every action has to start from the same saved state, since the one before it has
                // moved the live session on.
                session.Restore(n->at);
                auto path = n->path;
                bool hit = false;
                int run = 0;
                uint8_t runKeys = 0;
                const int length = act.firstFrames < 0 ? 5 * o.chunk : o.chunk;
                for (int f = 0; f < length && !hit; ++f) {
                    const uint8_t keys = (act.firstFrames <= 0 || f < act.firstFrames) ? act.first : act.rest;
                    // A new step begins when the keys change, and also on the first frame, because
                    // the restored session may already hold the same keys while runKeys is not yet
                    // set. For right and jump for 1 frame, then right for 2, this gives two steps
                    // of 1 and 2 frames.
                    if (keys != session.Held() || f == 0) {
                        if (run > 0) path = std::make_shared<const Step>(Step{runKeys, run, path});
                        session.Hold(keys);
                        runKeys = keys;
                        run = 0;
                    }
                    session.Frame(std::nullopt, false);  // the state is all a search looks at
                    ++run;
                    // A hit ends the action early, so the last step has exactly the frames needed
                    // to arrive and the next leg starts from that frame.
                    hit = Reached(w, s, world);
                    if (s.Dying == kTrue) break;
                }
                if (run > 0) path = std::make_shared<const Step>(Step{runKeys, run, path});
                // Tested before the key is stored, so a dead or late state does not block a later
                // arrival at the same key.
                if (s.Dying == kTrue || session.Frames() - legStart > o.legMax) continue;
                // The first arrival keeps the key; a later one is dropped even if it took fewer
                // frames. This holds the search small but means the way found need not be the
                // shortest.
                if (!seen.insert(Key(s)).second) continue;
                // An arrival goes to the next leg and is not opened again in this one.
                if (hit) {
                    reached.push_back(Node{session.Save(), path});
                    if (reached.size() >= static_cast<size_t>(o.keep)) break;
                    continue;
                }
                pool.push_back(std::make_unique<Node>(Node{session.Save(), path}));
                open.push_back({priority(pool.back()->at), pool.size() - 1});
                std::push_heap(open.begin(), open.end());
            }
            if (open.size() > o.cap) {
                // Forget the worse half of the open nodes.
                std::sort_heap(open.begin(), open.end());
                for (size_t k = open.size() / 2; k < open.size(); ++k) pool[open[k].index].reset();
                open.erase(open.begin() + static_cast<long>(open.size() / 2), open.end());
                std::make_heap(open.begin(), open.end());
            }
        }
        if (reached.empty()) {
            // Show how far the search got: the path to the last waypoint reached.
            std::vector<std::pair<uint8_t, int>> done;
            // On the first leg no waypoint has been reached yet, so the list stays empty and only
            // the start position is shown.
            if (leg > 0)
                for (auto p = lastReached.path; p; p = p->parent) done.emplace_back(p->keys, p->frames);
            std::reverse(done.begin(), done.end());
            std::cerr << "path to the last waypoint reached (frame " << lastReached.at.frames << ", at "
                      << world.Wx(lastReached.at.state) << "," << world.Wy(lastReached.at.state) << "):\n";
            for (const auto& [keys, count] : done) std::cerr << count << ' ' << KeysText(keys) << '\n';
            std::cerr << "leg " << leg + 1 << " ("
                      << (w.goal ? std::string("goal") : std::to_string(w.x) + "," + std::to_string(w.y))
                      << "): not reached after " << expanded << " expansions\n";
            return 1;
        }
        std::cerr << "leg " << leg + 1 << ": reached at frame " << reached.front().at.frames << " (" << reached.size()
                  << " ways)\n";
        // Copied before the list is moved into the frontier. The front is the first way found,
        // which is not always the one with the fewest frames.
        lastReached = reached.front();
        // One way to the goal is enough. At earlier waypoints all the ways kept are passed on,
        // because the first may arrive in a state from which the next leg cannot be done.
        if (w.goal) {
            frontier = {reached.front()};
            break;
        }
        frontier = std::move(reached);
    }

    // Unwind the path into script lines, merging equal neighbours.
    std::vector<std::pair<uint8_t, int>> lines;
    // The chain runs from the last step to the first, hence the reversal.
    for (auto p = frontier.front().path; p; p = p->parent) lines.emplace_back(p->keys, p->frames);
    std::reverse(lines.begin(), lines.end());
    // Added with no keys held, before the merge, so that it joins a last step that also holds
    // nothing: 3 empty frames and these 6 become one line of 9.
    lines.emplace_back(0, kAfterGoal);
    std::vector<std::pair<uint8_t, int>> merged;
    // The search cuts a long hold into chunks, so three steps of 3 frames to the right come out as
    // a single line of 9.
    for (const auto& l : lines) {
        if (!merged.empty() && merged.back().first == l.first)
            merged.back().second += l.second;
        else
            merged.push_back(l);
    }
    // The script names its map from the folder it is written to.
    const std::string folder = out.empty() ? std::string() : session::FolderOf(out);
    std::ostringstream script;
    if (prefixFile.empty()) {
        script << "#!";
        for (size_t i = 0; i < simArgs.size(); ++i) {
            std::string a = simArgs[i];
            // Both paths are made absolute first, as a relative form can only be worked out
            // between paths of the same kind. With the folder "replays" and the map "maps/x.map"
            // the script gets "../maps/x.map". With no output file the path stays as it was typed.
            if (i > 0 && simArgs[i - 1] == "--map" && !folder.empty())
                a = std::filesystem::absolute(a)
                        .lexically_normal()
                        .lexically_relative(std::filesystem::absolute(folder).lexically_normal())
                        .string();
            script << ' ' << a;
        }
        script << '\n';
    } else {
        // The prefix text already holds its own #! line, so the arguments are not written a second
        // time.
        script << prefixText;
    }
    script << "# Found by pelo-replayfind through:";
    for (const std::string& a : args)
        if (a.find(',') != std::string::npos || a == "goal") script << ' ' << a;
    script << "\n";
    for (const auto& [keys, count] : merged) script << count << ' ' << KeysText(keys) << '\n';
    // Lets later runs of the file, --stamp included, check that the goal is still touched.
    script << "#expect GoalReached=-1\n";

    // Check it through the real runner, and stamp it with the path it takes there.
    session::Script parsed;
    auto check = std::make_unique<session::Result>();
    // Read with the folder of the output file, because the map path above was written relative to
    // it.
    if (std::string e = Replay(script.str(), parsed, *check, true, folder); !e.empty())
        return std::cerr << "internal: the script found does not parse: " << e << '\n', 1;
    // Nothing is written to the output when the runner disagrees with the search; the script goes
    // to standard error so that it can be looked at.
    if (const std::vector<std::string> failures = session::ReplayFailures(parsed, *check); !failures.empty()) {
        std::cerr << "the runner does not play the script found as the search did:\n";
        for (const std::string& f : failures) std::cerr << "  " << f << '\n';
        std::cerr << script.str();
        return 1;
    }
    // The checkpoints come from this checking run, not from the search, so they record what the
    // runner itself does.
    const std::string text = session::WithPath(script.str(), check->path);
    // Counts the frames found by the search and the few kept after the goal, but not those of a
    // prefix.
    long total = 0;
    for (const auto& l : merged) total += l.second;
    std::cerr << "cleared in " << total << " frames\n";
    if (out.empty()) {
        std::cout << text;
    } else if (!ReplaceTextFile(out, text)) {
        return std::cerr << "cannot write " << out << '\n', 1;
    }
    return 0;
}
