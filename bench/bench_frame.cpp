// One whole frame as the game runs it headless (background copy, logic,
// scrolling, drawing into the back buffer, and the status ticks that fall in
// its time) on the title, stage 1, the busiest stage of the catalogue, a bonus
// stage and the ending, each played through the session by a short script
// that starts over when it ends.
//
// Next to each frame runs its bound: memcpy of the bytes that frame must
// touch at the least, one 317 x 317 background copy plus every pixel its blits
// wrote. A frame reports x_bound, its time as a multiple of that bound.
#include <algorithm>
#include <climits>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "bench.h"
#include "session/script.h"
#include "stages/catalogue.h"
#include "stages/setup.h"
#include "text_file.h"

namespace pelo::bench {
namespace {

// Down the rich shaft of a bonus stage and along to its goal.
constexpr const char* kBonusRun = "12 -\n4 L\n100 -\n16 R\n10 -\n";
// Walking to and fro, jumping now and then.
constexpr const char* kWanderRun = "40 R\n10 RJ\n40 L\n10 LJ\n";
// Title and ending take no input; the run only sets how often they start over.
constexpr const char* kIdleRun = "200 -\n";

struct Scenario {
    std::string name;
    const StageRecord* record;  // what the label names
    session::Start start;
    bool ending = false;  // the ending set up after the start
    session::Script run;
    std::string error;  // the run could not be read
};

session::Script Parse(const std::string& text, std::string& error) {
    std::istringstream in(text);
    session::Script script;
    error = session::ParseScript(in, script);
    return script;
}

Scenario FromText(std::string name, const StageRecord& record, int stage, char bonus, const char* run) {
    Scenario sc{std::move(name), &record, {}, false, {}, {}};
    sc.start.stage = stage;
    sc.start.bonus = bonus;
    sc.run = Parse(run, sc.error);
    return sc;
}

// The checked-in stage 1 replay: up the step, over the spikes, into the goal.
Scenario Stage1Replay() {
    const std::string file = PELO_REPLAY_DIR "/stage01.txt";
    Scenario sc{"stage1", &StageByNumber(1), {}, false, {}, {}};
    std::string text;
    if (!ReadTextFile(file, text)) {
        sc.error = "cannot read " + file;
        return sc;
    }
    sc.run = Parse(text, sc.error);
    session::Options options;
    if (sc.error.empty()) sc.error = session::ParseArgs(sc.run.args, options);
    sc.start.stage = options.stage;
    sc.start.bonus = options.bonus;
    sc.start.wait = options.wait;
    sc.start.seed = options.seed;
    return sc;
}

// Plays the scenario's run through a session frame by frame, starting it
// over when it ends.
class Player {
public:
    explicit Player(const Scenario& sc) : sc_(sc) { Restart(); }
    Game& G() { return session_->game; }

    // One frame; when the run ends, betweenRuns is handed the restart, so a
    // benchmark can keep it out of the frame's time.
    template <class BetweenRuns>
    void Frame(BetweenRuns&& betweenRuns) {
        if (!player_->Advance()) {
            betweenRuns([&] { Restart(); });
            player_->Advance();
        }
        session_->Frame();
    }

private:
    void Restart() {
        player_.reset();
        session_ = std::make_unique<session::Session>(sc_.start);
        if (sc_.ending) SetUpStage(session_->game, EndingRecord());
        player_ = std::make_unique<session::ScriptPlayer>(sc_.run, *session_);
    }
    const Scenario& sc_;
    std::unique_ptr<session::Session> session_;
    std::unique_ptr<session::ScriptPlayer> player_;
};

// Blits and pixels written per frame, averaged over one pass of the run
// (at least 400 frames).
struct Work {
    double blits = 0;
    double pixels = 0;
};

Work MeasureWork(const Scenario& sc) {
    Work w;
    if (!sc.error.empty()) return w;
    Player p(sc);
    long frames = 0;
    for (const session::Line& line : sc.run.lines) frames += line.count;
    frames = std::max(frames, 400L);
    for (long i = 0; i < frames; ++i) {
        p.Frame([](auto restart) { restart(); });
        w.blits += static_cast<double>(p.G().blits);
        w.pixels += static_cast<double>(p.G().blitPixels);
    }
    w.blits /= static_cast<double>(frames);
    w.pixels /= static_cast<double>(frames);
    return w;
}

// The stage whose wandering run writes the most pixels per frame.
Scenario BusiestStage() {
    Scenario busiest = FromText("busiest", StageByNumber(1), 1, 0, kWanderRun);
    double most = -1;
    for (int n = 1; n <= INT16_MAX; ++n) {
        const StageRecord* record = FindStage(n);
        if (!record) continue;
        Scenario sc = FromText("busiest", *record, n, 0, kWanderRun);
        const double pixels = MeasureWork(sc).pixels;
        if (pixels > most) {
            most = pixels;
            busiest = std::move(sc);
        }
    }
    return busiest;
}

const std::vector<Scenario>& Scenarios() {
    static const std::vector<Scenario> all = [] {
        std::vector<Scenario> list;
        list.push_back(FromText("title", TitleRecord(), kTitleStage, 0, kIdleRun));
        list.push_back(Stage1Replay());
        list.push_back(BusiestStage());
        list.push_back(FromText("bonusB", BonusStageB(), 1, 'B', kBonusRun));
        list.push_back(FromText("ending", EndingRecord(), kTitleStage, 0, kIdleRun));
        list.back().ending = true;
        return list;
    }();
    return all;
}

const Work& WorkOf(const Scenario& sc) {
    static std::map<std::string, Work> cache;
    auto it = cache.find(sc.name);
    if (it == cache.end()) it = cache.emplace(sc.name, MeasureWork(sc)).first;
    return it->second;
}

constexpr size_t kBackgroundBytes = size_t{kPlayArea} * kPlayArea * sizeof(uint32_t);

size_t BoundBytes(const Work& w) { return kBackgroundBytes + static_cast<size_t>(w.pixels + 0.5) * sizeof(uint32_t); }

// The bound's copies: the background in one piece, the blits' pixels in another.
struct BoundBuffers {
    std::vector<uint8_t> from, to;
    size_t blitBytes;
    explicit BoundBuffers(size_t bytes) : from(bytes, 0x5A), to(bytes, 0), blitBytes(bytes - kBackgroundBytes) {}
    void Copy() {
        std::memcpy(to.data(), from.data(), kBackgroundBytes);
        std::memcpy(to.data() + kBackgroundBytes, from.data() + kBackgroundBytes, blitBytes);
        benchmark::ClobberMemory();
    }
};

// This thread's CPU time, as the CPU column counts it: on a shared machine it
// wobbles far less than the wall clock.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Seconds per bound copy as measured in this run, by scenario name.
std::map<std::string, double>& BoundSeconds() {
    static std::map<std::string, double> seconds;
    return seconds;
}

// When the frame runs without its bound benchmark (a filter), it times the
// bound itself: the best of several batches.
double TimeBoundNow(size_t bytes) {
    BoundBuffers buffers(bytes);
    double best = 1e9;
    for (int batch = 0; batch < 20; ++batch) {
        const double t0 = CpuSeconds();
        for (int i = 0; i < 200; ++i) buffers.Copy();
        best = std::min(best, (CpuSeconds() - t0) / 200);
    }
    return best;
}

void BM_MemcpyBound(benchmark::State& state, const Scenario& sc) {
    const size_t bytes = BoundBytes(WorkOf(sc));
    BoundBuffers buffers(bytes);
    buffers.Copy();
    const double t0 = CpuSeconds();
    for (auto _ : state) buffers.Copy();
    const double seconds = (CpuSeconds() - t0) / static_cast<double>(state.iterations());
    BoundSeconds()[sc.name] = seconds;  // the last call is the run the table reports
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_Frame(benchmark::State& state, const Scenario& sc) {
    if (!sc.error.empty()) {
        state.SkipWithError(sc.error.c_str());
        return;
    }
    const Work& work = WorkOf(sc);
    auto bound = BoundSeconds().find(sc.name);
    const double boundSeconds = bound != BoundSeconds().end() ? bound->second : TimeBoundNow(BoundBytes(work));

    Player p(sc);
    // The frames' own clock, restarts left out, for the ratio to the bound.
    double restarts = 0;
    const double t0 = CpuSeconds();
    for (auto _ : state) {
        p.Frame([&](auto restart) {
            state.PauseTiming();
            const double r0 = CpuSeconds();
            restart();
            restarts += CpuSeconds() - r0;
            state.ResumeTiming();
        });
        benchmark::DoNotOptimize(p.G().backBuffer.pixels.data());
    }
    const double frameSeconds = (CpuSeconds() - t0 - restarts) / static_cast<double>(state.iterations());
    state.SetLabel(sc.record->name);
    state.counters["blits"] = work.blits;
    state.counters["px_written"] = work.pixels;
    state.counters["bound_ns"] = boundSeconds * 1e9;
    state.counters["x_bound"] = frameSeconds / boundSeconds;
}

}  // namespace

void RegisterFrameBenchmarks() {
    // Bounds first: each frame reads its bound from this same run.
    for (const Scenario& sc : Scenarios())
        benchmark::RegisterBenchmark(("BM_MemcpyBound/" + sc.name).c_str(), BM_MemcpyBound, sc);
    for (const Scenario& sc : Scenarios()) benchmark::RegisterBenchmark(("BM_Frame/" + sc.name).c_str(), BM_Frame, sc);
}

}  // namespace pelo::bench
