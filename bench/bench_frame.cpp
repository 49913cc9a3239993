// One whole frame as the loop runs it (logic, scrolling, drawing into the
// back buffer) on stage 1, a bonus stage and the busiest stage in the
// catalogue, each played by a short scripted run that starts over when it ends.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/frame.h"
#include "stages/catalogue.h"
#include "stages/setup.h"

namespace pelo {
namespace {

enum Keys : uint8_t { kL = 1, kR = 2, kJ = 4 };

struct Hold {
    int frames;
    uint8_t keys;
};

// The stage 1 replay: up the step, over the spikes, into the goal.
const std::vector<Hold> kStage1Run = {
    {10, 0}, {12, kR}, {1, kR | kJ}, {14, kR}, {5, kJ}, {4, kR | kJ}, {12, 0}, {14, kL | kJ},
    {8, 0},  {14, kR | kJ}, {18, kR}, {4, 0}, {12, kR | kJ}, {6, kR}, {12, 0}, {20, kL}, {10, 0}};
// Down the rich shaft of a bonus stage and along to its goal.
const std::vector<Hold> kBonusRun = {{12, 0}, {4, kL}, {100, 0}, {16, kR}, {10, 0}};
// Walking to and fro, jumping now and then.
const std::vector<Hold> kWanderRun = {{40, kR}, {10, kR | kJ}, {40, kL}, {10, kL | kJ}};

void Press(GameState& s, uint8_t keys) {
    // As the keyboard does: a side press sets the facing and releases the other side.
    s.RightHeld = keys & kR ? kTrue : kFalse;
    s.LeftHeld = keys & kL ? kTrue : kFalse;
    if (keys & kR) s.Facing = 0;
    if (keys & kL) s.Facing = -1;
    s.JumpHeld = keys & kJ ? kTrue : kFalse;
}

void PlayFrames(benchmark::State& state, const StageRecord& stage, const std::vector<Hold>& run, uint8_t bonusDraw) {
    Game g;
    const Sheets& sheets = GameSheets();
    StartUp(g);
    auto restart = [&] {
        SetUpStage(g, StageByNumber(1));
        g.s.BonusDraw = bonusDraw;
        SetUpStage(g, stage);
    };
    restart();
    size_t line = 0;
    int left = run[0].frames;
    Press(g.s, run[0].keys);
    for (auto _ : state) {
        RunFrame(g, sheets);
        benchmark::DoNotOptimize(g.Picture3.pixels.data());
        if (--left > 0) continue;
        if (++line == run.size()) {
            state.PauseTiming();
            restart();
            line = 0;
            state.ResumeTiming();
        }
        left = run[line].frames;
        Press(g.s, run[line].keys);
    }
    state.SetLabel(stage.name);
}

// The stage that draws the most at its start, among those in the catalogue.
const StageRecord& BusiestStage() {
    const StageRecord* busiest = &StageByNumber(1);
    long most = -1;
    for (int n = 1; n <= 81; ++n) {
        const StageRecord* record = FindStage(n);
        if (!record) continue;
        Game g;
        StartUp(g);
        SetUpStage(g, *record);
        RunFrame(g, GameSheets());
        if (g.blitPixels > most) {
            most = g.blitPixels;
            busiest = record;
        }
    }
    return *busiest;
}

void BM_FrameStage1(benchmark::State& state) { PlayFrames(state, StageByNumber(1), kStage1Run, 1); }
void BM_FrameBonusStage(benchmark::State& state) { PlayFrames(state, BonusStageB(), kBonusRun, 48); }
void BM_FrameBusiestStage(benchmark::State& state) { PlayFrames(state, BusiestStage(), kWanderRun, 1); }

BENCHMARK(BM_FrameStage1)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_FrameBonusStage)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_FrameBusiestStage)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace pelo
