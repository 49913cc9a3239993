// One whole frame as the loop runs it (background copy, logic, scrolling,
// drawing into the back buffer) on the title, stage 1, the busiest stage of
// the catalogue, a bonus stage and the ending, each played by a short
// scripted run that starts over when it ends.
//
// Next to each frame runs its bound: memcpy of the bytes that frame must
// touch at the least, one 317 x 317 background copy plus every pixel its blits
// wrote. A frame reports x_bound, its time as a multiple of that bound.
#include <algorithm>
#include <cstring>
#include <ctime>
#include <map>
#include <vector>

#include "bench.h"
#include "flow/frame.h"
#include "stages/catalogue.h"
#include "stages/setup.h"

namespace pelo::bench {
namespace {

enum Keys : uint8_t { kL = 1, kR = 2, kJ = 4 };

struct Hold {
    int frames;
    uint8_t keys;
};

// The stage 1 replay: up the step, over the spikes, into the goal.
const std::vector<Hold> kStage1Run = {{10, 0},       {12, kR},      {1, kR | kJ}, {14, kR},      {5, kJ},  {4, kR | kJ},
                                      {12, 0},       {14, kL | kJ}, {8, 0},       {14, kR | kJ}, {18, kR}, {4, 0},
                                      {12, kR | kJ}, {6, kR},       {12, 0},      {20, kL},      {10, 0}};
// Down the rich shaft of a bonus stage and along to its goal.
const std::vector<Hold> kBonusRun = {{12, 0}, {4, kL}, {100, 0}, {16, kR}, {10, 0}};
// Walking to and fro, jumping now and then.
const std::vector<Hold> kWanderRun = {{40, kR}, {10, kR | kJ}, {40, kL}, {10, kL | kJ}};
// Title and ending take no input; the run only sets how often they start over.
const std::vector<Hold> kIdleRun = {{200, 0}};

void Press(GameState& s, uint8_t keys) {
    // As the keyboard does: a side press sets the facing and releases the other side.
    s.RightHeld = keys & kR ? kTrue : kFalse;
    s.LeftHeld = keys & kL ? kTrue : kFalse;
    if (keys & kR) s.Facing = 0;
    if (keys & kL) s.Facing = -1;
    s.JumpHeld = keys & kJ ? kTrue : kFalse;
}

struct Scenario {
    std::string name;
    const StageRecord* record;
    uint8_t bonusDraw;  // 45 or more: played as a bonus stage
    const std::vector<Hold>* run;
};

// Puts the game on the scenario's stage as the game itself would get there.
void Enter(Game& g, const Scenario& sc) {
    SetUpStage(g, StageByNumber(1));  // BonusDraw back to 1
    g.s.BonusDraw = sc.bonusDraw;
    SetUpStage(g, *sc.record);
    // The title's heroine runs right (a mode the status timer draws); the
    // ending shows its overlay, as in its first eight seconds.
    if (sc.record->number == kTitleStage) g.s.TitlePose = 1;
    if (sc.record->number == kEndingStage) g.s.EndingTicks = 0;
}

// Plays the scenario's run frame by frame, starting it over when it ends.
class Player {
public:
    explicit Player(const Scenario& sc) : sc_(sc) {
        StartUp(g);
        Restart();
    }
    Game g;

    // One frame; when the run ends, betweenRuns is handed the restart, so a
    // benchmark can keep it out of the frame's time.
    template <class BetweenRuns>
    void Frame(BetweenRuns&& betweenRuns) {
        RunFrame(g, GameSheets());
        if (--left_ > 0) return;
        if (++line_ == sc_.run->size()) betweenRuns([&] { Restart(); });
        left_ = (*sc_.run)[line_].frames;
        Press(g.s, (*sc_.run)[line_].keys);
    }

private:
    void Restart() {
        Enter(g, sc_);
        line_ = 0;
        left_ = (*sc_.run)[0].frames;
        Press(g.s, (*sc_.run)[0].keys);
    }
    const Scenario& sc_;
    size_t line_ = 0;
    int left_ = 0;
};

// Blits and pixels written per frame, averaged over one pass of the run
// (at least 400 frames).
struct Work {
    double blits = 0;
    double pixels = 0;
};

Work MeasureWork(const Scenario& sc) {
    Player p(sc);
    long frames = 0;
    for (const Hold& h : *sc.run) frames += h.frames;
    frames = std::max(frames, 400L);
    Work w;
    for (long i = 0; i < frames; ++i) {
        p.Frame([](auto restart) { restart(); });
        w.blits += static_cast<double>(p.g.blits);
        w.pixels += static_cast<double>(p.g.blitPixels);
    }
    w.blits /= static_cast<double>(frames);
    w.pixels /= static_cast<double>(frames);
    return w;
}

// The stage whose wandering run writes the most pixels per frame.
const StageRecord& BusiestStage() {
    const StageRecord* busiest = &StageByNumber(1);
    double most = -1;
    for (int n = 1; n <= 81; ++n) {
        const StageRecord* record = FindStage(n);
        if (!record) continue;
        const double pixels = MeasureWork({"", record, 1, &kWanderRun}).pixels;
        if (pixels > most) {
            most = pixels;
            busiest = record;
        }
    }
    return *busiest;
}

const std::vector<Scenario>& Scenarios() {
    static const std::vector<Scenario> all = [] {
        const StageRecord& busiest = BusiestStage();
        return std::vector<Scenario>{
            {"title", &TitleRecord(), 1, &kIdleRun},   {"stage1", &StageByNumber(1), 1, &kStage1Run},
            {"busiest", &busiest, 1, &kWanderRun},     {"bonusB", &BonusStageB(), 48, &kBonusRun},
            {"ending", &EndingRecord(), 1, &kIdleRun},
        };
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
        benchmark::DoNotOptimize(p.g.backBuffer.pixels.data());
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
