// pelo-replayfind: finds a replay for a stage by a best-first search over the
// deterministic game, leg by leg between waypoints the designer names, and
// stamps replays with the checkpoints of the path they take.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <sys/resource.h>
#include <type_traits>
#include <vector>

#include "cli.h"
#include "number.h"
#include "proof/search.h"
#include "proof/witness.h"
#include "session/script.h"
#include "text_file.h"

namespace pelo {
namespace {

// The options' defaults are the search's own.
const std::string kAbout = [] {
    // The lambda runs once, at static initialisation, so a default changed in Settings shows in
    // the help with no edit here. The ranges printed beside the defaults, such as 2-12 for the
    // chunk and 1-32 for the grain, are plain text and have to be kept in step with the limits in
    // ParseSearch.
    const proof::Settings d;
    std::ostringstream out;
    out << "Searches for keys that carry the heroine through the waypoints to the goal,\n"
           "checks the script found through the runner, and prints it (or writes -o FILE)\n"
           "with its checkpoints. With no waypoint but the goal it proves the stage\n"
           "clearable on its own.\n"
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
           "  --chunk C         frames an input is held at a time (2-12, default "
        << d.chunk << ")\n"
        << "  --keep K          ways kept at each waypoint (default " << d.keep << ")\n"
        << "  --legs-max F      frames one leg may take (default " << d.legFrames << ")\n"
        << "  --cap N           open nodes kept before the worse half is forgotten (default " << d.open << ")\n"
        << "  --budget N        frames one leg may run while searching (default " << d.budget << ")\n"
        << "  --weight W        how greedily the distance left counts (default " << d.weight << ")\n"
        << "  --grain G         pixels of position that count as one place at first (1-32,\n"
           "                    default "
        << d.grain << "); finer by itself when the search runs out of places\n"
        << "  --without drink|crate  take that object away first (is the stage clearable without?)\n"
           "  -o FILE           write the script there instead of standard output\n"
           "  -v                report progress\n"
           "  --stats           say what the search took: nodes, frames run, situations, memory\n"
           "\n"
           "--stamp FILE... runs each replay, checks that it still does what it did (meets\n"
           "its #expect lines or, with none, reaches the goal) and rewrites its #path\n"
           "checkpoint lines; a replay that fails is left as it was (exit status 1).\n";
    return out.str();
}();

const ToolHelp kTool = {"pelo-replayfind",
                        "usage: pelo-replayfind --stage N [--bonus A|B] [OPTION...] WAYPOINT... goal\n"
                        "       pelo-replayfind --map FILE [OPTION...] WAYPOINT... goal\n"
                        "       pelo-replayfind --prefix FILE [OPTION...] WAYPOINT... goal\n"
                        "       pelo-replayfind --stamp FILE...\n",
                        kAbout.c_str()};

// A waypoint of the command line: X,Y[,R][,any], or "goal".
bool ParseWaypoint(const std::string& text, proof::Target& w) {
    // The word goal stands alone: it takes no radius and no "any", so "goal,4" falls through to
    // the coordinates and is refused there.
    if (text == "goal") {
        w.goal = true;
        return true;
    }
    w.goal = false;
    std::vector<std::string> parts;
    std::stringstream ss(text);
    // Splitting an empty text gives no parts, which the size check below turns into a refusal. A
    // comma at the very end adds no part, so "120,80," reads as "120,80".
    for (std::string p; std::getline(ss, p, ',');) parts.push_back(p);
    if (parts.size() < 2 || !ParseNumber(parts[0], w.at.x) || !ParseNumber(parts[1], w.at.y)) return false;
    // A radius is taken in third place and nowhere else, while "any" may stand in any place from
    // the third on. "120,80,4,any" sets r to 4 and any to true; "120,80,any,4" is refused because
    // the 4 is at index 3. A radius of 0 passes, a negative one does not. On refusal w may be half
    // filled, so the caller has to drop it.
    for (size_t k = 2; k < parts.size(); ++k) {
        if (parts[k] == "any")
            w.any = true;
        else if (k != 2 || !ParseNumber(parts[k], w.r) || w.r < 0)
            return false;
    }
    return true;
}

// --stamp: each replay's checkpoints rewritten from the path it takes now.
int Stamp(const std::vector<std::string>& files) {
    // One bad replay does not stop the others: the status turns to 1 at the first failure and
    // stays there while the loop goes on to the next file.
    int status = 0;
    for (const std::string& file : files) {
        auto fail = [&](const std::string& why) {
            std::cerr << file << ": not stamped: " << why << '\n';
            status = 1;
        };
        std::string text, why;
        if (!ReadTextFile(file, text, &why)) {
            fail(why);
            continue;
        }
        // The folder goes along with the text because a replay may name its map relative to where
        // the replay lies.
        const proof::Stamped stamped = proof::Stamp(text, session::FolderOf(file));
        for (const std::string& f : stamped.failures) fail(f);
        // Nothing has been written yet at this point, which is what leaves a failing replay as it
        // was.
        if (!stamped.failures.empty()) continue;
        const std::string frames = std::to_string(stamped.frames) + " frames";
        // A replay whose checkpoints come out the same is not written again, so stamping a whole
        // folder touches just the files that changed.
        if (stamped.text == text) {
            std::cout << file << ": unchanged, " << frames << '\n';
        } else if (!ReplaceTextFile(file, stamped.text, &why)) {
            fail(why);
        } else {
            std::cout << file << ": stamped, " << frames << '\n';
        }
    }
    return status;
}

// What the command line asks for.
struct Request {
    proof::Settings settings;
    // Waypoints in the order they are to be reached. ParseSearch lets a request through only if
    // the last one is the goal, and ReportFailure indexes this list by leg.
    std::vector<proof::Target> route;
    std::vector<std::string> simArgs;  // where the search starts, as pelo-sim takes it
    std::string prefixFile;            // or the replay played first
    std::string out;                   // where the script goes; standard output if empty
    std::string through;               // the waypoints as given, for the script's comment
    bool verbose = false;
    bool stats = false;
};

// The command line of a search; an empty message when it is good.
std::string ParseSearch(const std::vector<std::string>& args, Request& r) {
    proof::Settings& o = r.settings;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        // Moves i on to the next argument and puts it in v, whatever it looks like: a value that
        // starts with a dash is still a value. At the end of the line it returns false and v stays
        // empty.
        auto value = [&]() {
            if (i + 1 >= args.size()) return false;
            v = args[++i];
            return true;
        };
        // Reads the value into a long and checks the range before narrowing, so a number too large
        // for the field is refused and not wrapped. On failure the field keeps its default and v
        // still holds the text for the message: "--chunk 13" parses as 13, exceeds 12 and gives
        // "bad chunk (2 to 12): 13".
        auto number = [&](auto& n, long lo, long hi) {
            long parsed = 0;
            if (!value() || !ParseNumber(v, parsed) || parsed < lo || parsed > hi) return false;
            // For an auto& parameter decltype(n) is a reference type, so the reference has to come
            // off before it can name the type to convert to.
            n = static_cast<std::remove_reference_t<decltype(n)>>(parsed);
            return true;
        };
        // Passed on as pairs without a look at the value; ParseArgs judges them in StartOf. The
        // pairs matter there too, since the value of --map is recognised by the argument before
        // it.
        if (a == "--stage" || a == "--bonus" || a == "--map") {
            if (!value()) return "option " + a + " needs a value";
            r.simArgs.push_back(a);
            r.simArgs.push_back(v);
        } else if (a == "--chunk") {
            if (!number(o.chunk, 2, 12)) return "bad chunk (2 to 12): " + v;
        } else if (a == "--keep") {
            if (!number(o.keep, 1, 100000)) return "bad keep: " + v;
        } else if (a == "--legs-max") {
            if (!number(o.legFrames, 1, 1000000)) return "bad frame limit: " + v;
        } else if (a == "--cap") {
            if (!number(o.open, 100, 100000000)) return "bad cap (100 or more): " + v;
        } else if (a == "--budget") {
            // The upper limit, 100000000000, does not fit in 32 bits, so the long parameters of
            // number have to be 64 bits wide here.
            if (!number(o.budget, 100, 100000000000)) return "bad budget (100 or more): " + v;
        } else if (a == "--weight") {
            if (!number(o.weight, 0, 1000)) return "bad weight: " + v;
        } else if (a == "--grain") {
            if (!number(o.grain, 1, 32)) return "bad grain (1 to 32): " + v;
        } else if (a == "--without") {
            // Design checks: is the stage still clearable without this object?
            if (!value() || (v != "drink" && v != "crate")) return "--without takes drink or crate";
            (v == "drink" ? o.withoutDrink : o.withoutCrate) = true;
        } else if (a == "--prefix") {
            if (!value()) return "option --prefix needs a file";
            r.prefixFile = v;
        } else if (a == "-o") {
            if (!value()) return "option -o needs a file";
            r.out = v;
        } else if (a == "-v") {
            r.verbose = true;
        } else if (a == "--stats") {
            r.stats = true;
        } else if (LooksLikeOption(a)) {
            return "unknown option: " + a;
        } else {
            // What no branch above has claimed is a waypoint, and waypoints may be mixed freely
            // with options. Each is put in through with a space before it, so "120,80 goal" is
            // kept as " 120,80 goal" and can follow a colon directly.
            proof::Target w;
            if (!ParseWaypoint(a, w)) return "bad waypoint (X,Y[,R][,any] or goal): " + a;
            r.route.push_back(w);
            r.through += ' ' + a;
        }
    }
    // The empty test comes first because back() on an empty vector is undefined.
    if (r.route.empty() || !r.route.back().goal) return "the route must end with goal";
    // StartOf replaces simArgs with the prefix's own arguments, so a stage given beside --prefix
    // would be dropped without a word; it is refused instead.
    if (!r.prefixFile.empty() && !r.simArgs.empty()) return "--prefix takes its start from its own #! line";
    return {};
}

// The start, exactly as the runner makes it: the prefix played, or the stage
// set up. `head` is what the script found starts with. Null, after saying
// why, when the prefix cannot be read.
std::unique_ptr<session::Result> StartOf(const Request& r, std::string& head) {
    // Stays empty when there is no prefix, so the RunScript call below has no script lines to play
    // and leaves the game as the options set it up.
    session::Script prefix;
    std::vector<std::string> simArgs = r.simArgs;
    if (!r.prefixFile.empty()) {
        if (std::string why; !ReadTextFile(r.prefixFile, head, &why)) {
            std::cerr << why << '\n';
            return nullptr;
        }
        head = session::WithPath(head, {});  // the script written gets checkpoints of its own
        // Lines are added after the head later, and without this the first of them would run on
        // from a last line that lacks its newline.
        if (!head.empty() && head.back() != '\n') head += '\n';
        // Parses the text with its checkpoints already taken out, so the start is made from the
        // same text the script written will begin with.
        std::istringstream parse(head);
        if (std::string e = session::ParseScript(parse, prefix); !e.empty()) {
            std::cerr << r.prefixFile << ": " << e << '\n';
            return nullptr;
        }
        simArgs = prefix.args;
    } else {
        // The script names its map from the folder it is written to.
        namespace fs = std::filesystem;
        // lexically_relative compares path text and does not look at the disk, so both sides are
        // made absolute and normal first. With the folder /w/replays and the map /w/maps/a.tmx it
        // gives ../maps/a.tmx. Without -o the current directory stands in as the folder.
        const fs::path folder = fs::absolute(r.out.empty() ? "." : session::FolderOf(r.out)).lexically_normal();
        head = "#!";
        // Builds the first line from the arguments, as in "#! --stage 3", and rewrites just the
        // value that follows --map. The i > 0 test keeps simArgs[i - 1] inside the vector.
        for (size_t i = 0; i < simArgs.size(); ++i)
            head += ' ' + (i > 0 && simArgs[i - 1] == "--map"
                               ? fs::absolute(simArgs[i]).lexically_normal().lexically_relative(folder).string()
                               : simArgs[i]);
        head += '\n';
    }
    session::Options options;
    if (!r.prefixFile.empty()) {
        // The prefix's options are parsed as a run's own, under the rules for a #! line, and not
        // as if they had been typed. Without a prefix the arguments are parsed as typed, so a map
        // is looked up from the current directory while the head carries the rewritten name.
        if (std::string e = session::ParseArgs(simArgs, options, session::ArgsFrom::Run); !e.empty()) {
            std::cerr << r.prefixFile << ": #! line: " << e << '\n';
            return nullptr;
        }
    } else if (std::string e = session::ParseArgs(simArgs, options); !e.empty()) {
        std::cerr << e << '\n';
        return nullptr;
    }
    auto start = std::make_unique<session::Result>();
    // With no stream given, the run prints nothing, which keeps standard output for the script
    // found.
    session::RunScript(options, prefix, *start, nullptr);
    // Failed expectations of the prefix are reported, but the start is still returned and the
    // search goes on from where the prefix ended.
    for (const std::string& f : start->failedExpectations) std::cerr << r.prefixFile << ": " << f << '\n';
    return start;
}

// Serves both the progress lines and the final summary; what is the label in front. It writes to
// standard error, since standard output may be carrying the script. The byte count is cut to whole
// KiB: 2047 bytes show as 1.
void PrintStats(const proof::Stats& st, const char* what) {
    std::cerr << what << ": " << st.expanded << " expanded, " << st.frames << " frames run, " << st.seen
              << " situations, rung " << st.rung << ", " << st.peakOpen << " open at most, " << st.peakBytes / 1024
              << " KiB of nodes at most\n";
}

// The whole run's cost, as the system counted it.
void PrintCost(std::chrono::steady_clock::time_point began) {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    // Joins whole seconds and microseconds: 2 and 500000 give 2.5.
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    // The wall time counts from the start of Find, whereas the processor time covers the process
    // from its beginning.
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - began;
    // User and system time are added together. Linux gives ru_maxrss in KiB, so 204800 shows as
    // 200 MiB.
    std::cerr << "cost: " << wall.count() << " s wall, " << seconds(use.ru_utime) + seconds(use.ru_stime) << " s cpu, "
              << use.ru_maxrss / 1024 << " MiB at most\n";
}

// What the search did not reach, and how far it got.
void ReportFailure(const Request& r, const proof::Found& found, const proof::Stats& stats) {
    std::cerr << "path to the last waypoint reached (at " << found.lastAt.x << "," << found.lastAt.y << "):\n";
    // Written in the script's own COUNT KEYS form, so the way to the last waypoint can be reused
    // as script lines.
    for (const proof::Hold& h : found.toLast) std::cerr << h.frames << ' ' << session::KeysText(h.keys) << '\n';
    // found.leg counts from 0 and must be a valid index into the route; the message adds 1, so
    // index 0 is printed as leg 1, as in the progress lines.
    const proof::Target& w = r.route[found.leg];
    std::cerr << "leg " << found.leg + 1 << " ("
              << (w.goal ? std::string("goal") : std::to_string(w.at.x) + "," + std::to_string(w.at.y))
              << "): not reached after " << stats.expanded << " expansions, " << stats.frames << " frames\n";
}

// Checks the script found through the runner and writes it with its checkpoints.
int Output(const Request& r, const std::string& head, const proof::Found& found) {
    // No space is needed after "through:" because r.through begins with one.
    const std::string script = proof::WitnessScript(head, "Found by pelo-replayfind through:" + r.through, found.holds);
    // The folder has to be the one StartOf used for the head, since a map named there is relative
    // to it. Stamping replays the script through the runner, so this one call both checks the keys
    // found and yields the checkpoints.
    const proof::Stamped stamped = proof::Stamp(script, r.out.empty() ? "." : session::FolderOf(r.out));
    // On a mismatch the unstamped script goes to standard error for study and the function returns
    // before anything is written, so a file already at -o keeps its content.
    if (!stamped.failures.empty()) {
        std::cerr << "the runner does not play the script found as the search did:\n";
        for (const std::string& f : stamped.failures) std::cerr << "  " << f << '\n';
        std::cerr << script;
        return 1;
    }
    std::cerr << "cleared in " << found.frames + proof::kAfterGoal << " frames\n";
    if (r.out.empty()) {
        std::cout << stamped.text;
    } else if (std::string why; !ReplaceTextFile(r.out, stamped.text, &why)) {
        std::cerr << why << '\n';
        return 1;
    }
    return 0;
}

// Runs a search from start to report. It returns 2 when the start cannot be made, 1 when a leg is
// not reached or the script found fails its check or cannot be written, and 0 once the script is
// out.
int Find(const Request& r) {
    const auto began = std::chrono::steady_clock::now();
    std::string head;
    const std::unique_ptr<session::Result> start = StartOf(r, head);
    if (!start) return 2;
    proof::Stats stats;
    proof::Progress progress;
    if (r.verbose)
        progress = [](size_t leg, const proof::Stats& st) {
            PrintStats(st, ("  leg " + std::to_string(leg + 1)).c_str());
        };
    // The search works on the session that start owns, so start has to stay alive through the
    // call. stats is filled by reference and is read below whether or not the goal was reached.
    const proof::Found found = proof::Search(*start->session, r.route, r.settings, stats, progress);
    if (r.stats) PrintStats(stats, "search");
    int status = 1;
    if (!found.reached) {
        ReportFailure(r, found, stats);
    } else {
        for (size_t leg = 0; leg < found.legs.size(); ++leg) {
            const proof::Found::Leg& l = found.legs[leg];
            // The frames run are a running total over the legs so far, not the cost of this leg by
            // itself.
            std::cerr << "leg " << leg + 1 << ": reached at frame " << l.frame << " (" << l.ways << " ways, "
                      << l.sofar.frames << " frames run so far)\n";
        }
        status = Output(r, head, found);
    }
    // Comes last so that the cost includes replaying and writing the script in Output, not just
    // the search.
    if (r.stats) PrintCost(began);
    return status;
}

}  // namespace
}  // namespace pelo

int main(int argc, char** argv) {
    using namespace pelo;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (AnswerHelp(kTool, args)) return 0;
    // --stamp may stand anywhere on the line and switches the whole program to stamping, so
    // ParseSearch is not called at all.
    if (std::find(args.begin(), args.end(), "--stamp") != args.end()) {
        std::vector<std::string> files;
        for (const std::string& a : args) {
            // Skips each --stamp, so giving it twice does no harm.
            if (a == "--stamp") continue;
            // The list is checked to its end before Stamp is called, so a stray option is refused
            // before any replay has been rewritten.
            if (LooksLikeOption(a)) return CommandLineError(kTool, "--stamp takes only replay files, not " + a);
            files.push_back(a);
        }
        if (files.empty()) return CommandLineError(kTool, "--stamp needs the replay files");
        return Stamp(files);
    }
    Request request;
    if (std::string e = ParseSearch(args, request); !e.empty()) return CommandLineError(kTool, e);
    return Find(request);
}
