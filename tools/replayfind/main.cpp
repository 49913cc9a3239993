// pelo-replayfind: finds a replay for a stage by breadth-first search over the
// deterministic core, leg by leg between waypoints the designer names.
//
//   pelo-replayfind --stage N [--bonus A|B] [--chunk C] [--keep K] [--legs-max F]
//                   [-o FILE] WAYPOINT... goal
//
// A waypoint is "x,y[,r][,any]" in the record's own coordinates (as the map
// shows them): reached when the heroine stands within r pixels (8 unless given)
// of it, or, with "any", is there in any state. "goal" is reached when the goal
// is touched. Inputs are held for C frames at a time (3 unless given), plus
// tapped hops. The script found is replayed through the real runner before it
// is written, and must end inside the clear sequence. --without drink|crate
// takes that object away first, to check that a stage needs it.
//
// --prefix FILE starts the search where the replay FILE leaves the game (its own
// "#!" line sets the start), so a stage can be searched as a game reaches it
// after the ones before; the script written is FILE followed by the new lines.
// Waypoints are then measured from where block 0 stands when FILE ends, so end
// it on the frame the stage is set up.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "flow/frame.h"
#include "flow/frame_logic.h"
#include "flow/input.h"
#include "flow/status_tick.h"
#include "play/scroll.h"
#include "play/steps.h"
#include "session/script.h"
#include "stages/catalogue.h"
#include "stages/scripts.h"
#include "stages/setup.h"

namespace pelo {
namespace {

constexpr int kWait = 30;  // the runner's default simulated frame time
constexpr uint32_t kStatusTickMs = 80;
constexpr int kAfterGoal = 6;  // frames kept after the touch, inside the clear sequence

// Key sets as the runner spells them.
enum : uint8_t { L = 1, R = 2, U = 4, D = 8, J = 16 };

std::string KeysText(uint8_t k) {
    std::string t;
    if (k & L) t += 'L';
    if (k & R) t += 'R';
    if (k & U) t += 'U';
    if (k & D) t += 'D';
    if (k & J) t += 'J';
    return t.empty() ? "-" : t;
}

void DeliverKeys(GameState& s, uint8_t from, uint8_t to) {
    const struct {
        uint8_t bit;
        int code;
    } table[] = {{L, key::Left}, {R, key::Right}, {U, key::Up}, {D, key::Down}, {J, key::Space}};
    for (const auto& k : table)
        if ((from & k.bit) && !(to & k.bit)) KeyUp(s, k.code);
    for (const auto& k : table)
        if (!(from & k.bit) && (to & k.bit)) KeyDown(s, k.code);
}

// The fields that decide what happens next; counters of pictures, sounds and
// the clock are left out so that equal situations meet.
constexpr bool Ignored(std::string_view n) {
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

struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void Mix(long long v) {
        h ^= static_cast<uint64_t>(v) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 1099511628211ull;
    }
};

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
    const int ox = s.BlockX[0] - origin.x, oy = s.BlockY[0] - origin.y;
    x.Mix((s.HeroX - ox) / grain);
    x.Mix((s.HeroY - oy) / grain);
    x.Mix(ox / grain);
    x.Mix(oy / grain);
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
    uint8_t first;
    int firstFrames;  // 0: the whole chunk; -1: nothing held for five chunks
    uint8_t rest;
};

struct Step {
    uint8_t keys;
    int frames;
    std::shared_ptr<const Step> parent;
};

struct Node {
    GameState s;
    long frame = 0;
    uint8_t held = 0;
    std::shared_ptr<const Step> path;
};

// One frame exactly as the runner plays it, without the drawing.
void PlayFrame(Game& g, long frame) {
    GameState& s = g.s;
    Guarded([&] { RunFrameLogic(g); });
    Guarded([&] { ScrollStep(g); });
    Guarded([&] {
        if (s.SpikeSummoned == kTrue) s.SummonTicks += 1;
    });
    const uint32_t now = static_cast<uint32_t>((frame + 1) * kWait);
    const uint32_t before = static_cast<uint32_t>(frame * kWait);
    for (uint32_t t = (before / kStatusTickMs + 1) * kStatusTickMs; t <= now; t += kStatusTickMs)
        Guarded([&] { StatusTick(g); });
}

struct Waypoint {
    bool goal = false;
    int x = 0, y = 0, r = 8;
    bool any = false;
};

bool Parse(const std::string& text, int& v) {
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    return ec == std::errc{} && p == text.data() + text.size();
}

struct World {
    Pos origin;  // block 0 at set-up
    Pos goal;    // the goal at set-up
    int Wx(const GameState& s) const { return s.HeroX - (s.BlockX[0] - origin.x); }
    int Wy(const GameState& s) const { return s.HeroY - (s.BlockY[0] - origin.y); }
};

bool Reached(const Waypoint& w, const GameState& s, const World& world) {
    if (w.goal) return s.GoalReached == kTrue;
    if (s.Dying == kTrue || s.PlayPhase != kPlaying) return false;
    if (std::abs(world.Wx(s) - w.x) > w.r || std::abs(world.Wy(s) - w.y) > w.r) return false;
    return w.any || (s.Airborne == kFalse && s.InJump == kFalse) || s.OnIvy == kTrue;
}

}  // namespace
}  // namespace pelo

int main(int argc, char** argv) {
    using namespace pelo;
    std::vector<std::string> args(argv + 1, argv + argc);
    session::Options options;
    int chunk = 3, keep = 24;
    long legMax = 400;
    size_t cap = 40000;
    long budget = 200000;
    double weight = 3.0;
    int grain = 2;  // 0: exact states
    bool withoutDrink = false, withoutCrate = false;
    bool verbose = false;
    std::string out;
    std::vector<Waypoint> route;
    std::vector<std::string> simArgs;
    std::string prefixFile;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> std::string { return i + 1 < args.size() ? args[++i] : std::string(); };
        if (a == "--stage" || a == "--bonus") {
            simArgs.push_back(a);
            simArgs.push_back(value());
        } else if (a == "--chunk") {
            if (!Parse(value(), chunk) || chunk < 2 || chunk > 12) return std::cerr << "bad chunk\n", 2;
        } else if (a == "--keep") {
            if (!Parse(value(), keep) || keep < 1) return std::cerr << "bad keep\n", 2;
        } else if (a == "--legs-max") {
            int v = 0;
            if (!Parse(value(), v) || v < 1) return std::cerr << "bad frame limit\n", 2;
            legMax = v;
        } else if (a == "--cap") {
            int v = 0;
            if (!Parse(value(), v) || v < 100) return std::cerr << "bad cap\n", 2;
            cap = static_cast<size_t>(v);
        } else if (a == "--budget") {
            int v = 0;
            if (!Parse(value(), v) || v < 100) return std::cerr << "bad budget\n", 2;
            budget = v;
        } else if (a == "--weight") {
            int v = 0;
            if (!Parse(value(), v) || v < 0) return std::cerr << "bad weight\n", 2;
            weight = v;
        } else if (a == "--grain") {
            if (!Parse(value(), grain) || grain < 0 || grain > 16) return std::cerr << "bad grain\n", 2;
        } else if (a == "--without") {
            // Design checks: is the stage still clearable without this object?
            const std::string what = value();
            if (what == "drink")
                withoutDrink = true;
            else if (what == "crate")
                withoutCrate = true;
            else
                return std::cerr << "--without takes drink or crate\n", 2;
        } else if (a == "--prefix") {
            prefixFile = value();
        } else if (a == "-v") {
            verbose = true;
        } else if (a == "-o") {
            out = value();
        } else if (a == "goal") {
            route.push_back({true});
        } else {
            std::vector<std::string> parts;
            std::stringstream ss(a);
            for (std::string p; std::getline(ss, p, ',');) parts.push_back(p);
            Waypoint w;
            if (parts.size() < 2 || !Parse(parts[0], w.x) || !Parse(parts[1], w.y) ||
                (parts.size() > 2 && parts[2] != "any" && !Parse(parts[2], w.r)))
                return std::cerr << "bad waypoint: " << a << '\n', 2;
            for (size_t k = 2; k < parts.size(); ++k) w.any = w.any || parts[k] == "any";
            route.push_back(w);
        }
    }
    if (route.empty() || !route.back().goal) return std::cerr << "the route must end with goal\n", 2;
    session::Script prefix;
    std::string prefixText;
    long prefixFrames = 0;
    if (!prefixFile.empty()) {
        if (!simArgs.empty()) return std::cerr << "--prefix takes its start from its own #! line\n", 2;
        std::ifstream in(prefixFile);
        if (!in) return std::cerr << "cannot read " << prefixFile << '\n', 2;
        std::ostringstream text;
        text << in.rdbuf();
        prefixText = text.str();
        if (!prefixText.empty() && prefixText.back() != '\n') prefixText += '\n';
        std::istringstream parse(prefixText);
        const std::string e = session::ParseScript(parse, prefix);
        if (!e.empty()) return std::cerr << prefixFile << ": " << e << '\n', 2;
        simArgs = prefix.args;
        for (const session::Line& l : prefix.lines)
            if (l.kind == session::Line::Kind::Hold) prefixFrames += l.count;
    }
    const std::string error = session::ParseArgs(simArgs, options);
    if (!error.empty()) return std::cerr << error << '\n', 2;

    // The start, exactly as the runner makes it.
    auto start = std::make_unique<session::Result>();
    {
        session::Options o = options;
        o.frames = prefixFrames;
        session::RunScript(o, prefix, *start, nullptr);
    }
    Game& g = start->game();
    if (withoutDrink) g.s.DrinkX = 5200;  // as if already drunk... and gone
    if (withoutCrate) g.s.CrateX = g.s.CrateY = 1600;
    const World world{{g.s.BlockX[0], g.s.BlockY[0]}, {g.s.GoalX, g.s.GoalY}};
    bool lifts = false;
    for (int i = 115; i <= 120; ++i) lifts = lifts || g.s.BlockX[i] < 800;

    // Waiting for a lift is one long action, so the search need not spell it out.
    std::vector<Action> actions = {{0, -1, 0},        {0, 0, 0},         {R, 0, R},         {L, 0, L},        {J, 0, J},
                                   {R | J, 0, R | J}, {L | J, 0, L | J}, {U, 0, U},         {D, 0, D},        {J, 1, 0},
                                   {R | J, 1, R},     {L | J, 1, L},     {U | R, 0, U | R}, {U | L, 0, U | L}};

    auto Key = [&](const GameState& s) {
        return grain > 0 ? CoarseKey(s, world.origin, grain, lifts) : StateKey(s, lifts);
    };
    std::vector<Node> frontier = {Node{g.s, prefixFrames, 0, nullptr}};
    Node lastReached = frontier.front();
    for (size_t leg = 0; leg < route.size(); ++leg) {
        const Waypoint& w = route[leg];
        const int tx = w.goal ? world.goal.x : w.x;
        const int ty = w.goal ? world.goal.y : w.y;
        // Weighted A*: frames spent plus a greedy multiple of the frames still
        // needed at walking and falling speed.
        auto estimate = [&](const GameState& s) {
            const double dx = std::abs(world.Wx(s) - tx) / 6.0, dy = std::abs(world.Wy(s) - ty) / 10.0;
            return std::max(dx, dy);
        };
        struct Open {
            double f;
            size_t index;
            bool operator<(const Open& o) const { return f > o.f; }
        };
        std::vector<std::unique_ptr<Node>> pool;
        std::vector<Open> open;
        std::unordered_set<uint64_t> seen;
        std::vector<Node> reached;
        const long legStart = frontier.front().frame;
        for (Node& n : frontier) {
            seen.insert(Key(n.s));
            const double f = static_cast<double>(n.frame) + weight * estimate(n.s);
            pool.push_back(std::make_unique<Node>(std::move(n)));
            open.push_back({f, pool.size() - 1});
        }
        std::make_heap(open.begin(), open.end());
        long expanded = 0;
        while (!open.empty() && reached.size() < static_cast<size_t>(keep) && expanded < budget) {
            std::pop_heap(open.begin(), open.end());
            const size_t at = open.back().index;
            open.pop_back();
            const std::unique_ptr<Node> n = std::move(pool[at]);
            ++expanded;
            if (verbose && expanded % 20000 == 0)
                std::cerr << "  leg " << leg + 1 << ": " << expanded << " expanded, " << open.size() << " open, frame "
                          << n->frame << ", at " << world.Wx(n->s) << "," << world.Wy(n->s) << "\n";
            for (const Action& act : actions) {
                g.s = n->s;
                uint8_t held = n->held;
                auto path = n->path;
                long frame = n->frame;
                bool hit = false;
                int run = 0;
                uint8_t runKeys = 0;
                const int length = act.firstFrames < 0 ? 5 * chunk : chunk;
                for (int f = 0; f < length && !hit; ++f) {
                    const uint8_t keys = (act.firstFrames <= 0 || f < act.firstFrames) ? act.first : act.rest;
                    if (keys != held || f == 0) {
                        if (run > 0) path = std::make_shared<const Step>(Step{runKeys, run, path});
                        DeliverKeys(g.s, held, keys);
                        held = keys;
                        runKeys = keys;
                        run = 0;
                    }
                    PlayFrame(g, frame);
                    ++frame;
                    ++run;
                    hit = Reached(w, g.s, world);
                    if (g.s.Dying == kTrue) break;
                }
                if (run > 0) path = std::make_shared<const Step>(Step{runKeys, run, path});
                if (g.s.Dying == kTrue || frame - legStart > legMax) continue;
                if (!seen.insert(Key(g.s)).second) continue;
                if (hit) {
                    reached.push_back(Node{g.s, frame, held, path});
                    if (reached.size() >= static_cast<size_t>(keep)) break;
                    continue;
                }
                pool.push_back(std::make_unique<Node>(Node{g.s, frame, held, path}));
                open.push_back({static_cast<double>(frame) + weight * estimate(g.s), pool.size() - 1});
                std::push_heap(open.begin(), open.end());
            }
            if (open.size() > cap) {
                // Forget the worse half of the open nodes.
                std::sort_heap(open.begin(), open.end());
                for (size_t k = open.size() / 2; k < open.size(); ++k) pool[open[k].index].reset();
                open.erase(open.begin() + static_cast<long>(open.size() / 2), open.end());
                std::make_heap(open.begin(), open.end());
            }
        }
        const long frames = expanded;
        if (reached.empty()) {
            if (!frontier.empty() || true) {
                // Show how far the search got: the path to the last waypoint reached.
                std::vector<std::pair<uint8_t, int>> done;
                if (leg > 0)
                    for (auto p = lastReached.path; p; p = p->parent) done.emplace_back(p->keys, p->frames);
                std::reverse(done.begin(), done.end());
                std::cerr << "path to the last waypoint reached (frame " << lastReached.frame << ", at "
                          << world.Wx(lastReached.s) << "," << world.Wy(lastReached.s) << "):\n";
                for (const auto& [keys, count] : done) std::cerr << count << ' ' << KeysText(keys) << '\n';
            }
            std::cerr << "leg " << leg + 1 << " ("
                      << (w.goal ? std::string("goal") : std::to_string(w.x) + "," + std::to_string(w.y))
                      << "): not reached after " << frames << " expansions\n";
            return 1;
        }
        std::cerr << "leg " << leg + 1 << ": reached at frame " << reached.front().frame << " (" << reached.size()
                  << " ways)\n";
        lastReached = reached.front();
        if (w.goal) {
            frontier = {reached.front()};
            break;
        }
        frontier = std::move(reached);
    }

    // Unwind the path into script lines, merging equal neighbours.
    std::vector<std::pair<uint8_t, int>> lines;
    for (auto p = frontier.front().path; p; p = p->parent) lines.emplace_back(p->keys, p->frames);
    std::reverse(lines.begin(), lines.end());
    lines.emplace_back(0, kAfterGoal);
    std::vector<std::pair<uint8_t, int>> merged;
    for (const auto& l : lines) {
        if (!merged.empty() && merged.back().first == l.first)
            merged.back().second += l.second;
        else
            merged.push_back(l);
    }
    std::ostringstream script;
    if (prefixFile.empty()) {
        script << "#!";
        for (const std::string& a : simArgs) script << ' ' << a;
        script << '\n';
    } else {
        script << prefixText;
    }
    script << "# Found by pelo-replayfind through:";
    for (size_t i = 1; i < static_cast<size_t>(argc); ++i)
        if (std::string_view(argv[i]).find(',') != std::string_view::npos || std::string_view(argv[i]) == "goal")
            script << ' ' << argv[i];
    script << "\n";
    for (const auto& [keys, count] : merged) script << count << ' ' << KeysText(keys) << '\n';

    // Check it through the real runner.
    std::istringstream in(script.str());
    session::Script parsed;
    if (!session::ParseScript(in, parsed).empty()) return std::cerr << "internal: unparsable script\n", 1;
    auto check = std::make_unique<session::Result>();
    session::RunScript(options, parsed, *check, nullptr);
    if (check->game().s.GoalReached != kTrue) {
        std::cerr << "the runner does not reach the goal with the script found (HeroX " << check->game().s.HeroX
                  << ", HeroY " << check->game().s.HeroY << ")\n"
                  << script.str();
        return 1;
    }
    long total = 0;
    for (const auto& l : merged) total += l.second;
    std::cerr << "cleared in " << total << " frames\n";
    if (out.empty()) {
        std::cout << script.str();
    } else {
        std::ofstream file(out);
        file << script.str();
        if (!file) return std::cerr << "cannot write " << out << '\n', 1;
    }
    return 0;
}
