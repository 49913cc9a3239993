// What happens between frames or before the first: SetUpStage of every record
// of the game, and reading the shipped sound archive at start-up.
#include <climits>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "bench.h"
#include "files/file_io.h"
#include "frame/frame.h"
#include "sound/sound_archive.h"
#include "stages/catalogue.h"
#include "stages/setup.h"

namespace pelo::bench {
namespace {

struct Entry {
    std::string name;
    const StageRecord* record;
    uint8_t bonusDraw;
};

std::vector<Entry> Records() {
    std::vector<Entry> all = {{"title", &TitleRecord(), 1}};
    for (int n = 1; n <= INT16_MAX; ++n) {
        const StageRecord* record = FindStage(n);
        if (!record) continue;
        char name[16];
        std::snprintf(name, sizeof name, "stage%02d", n);
        all.push_back({name, record, 1});
    }
    all.push_back({"bonusA", &BonusStageA(), kFirstBonusDraw});
    all.push_back({"bonusB", &BonusStageB(), kFirstBonusBDraw});
    all.push_back({"ending", &EndingRecord(), 1});
    return all;
}

void BM_SetUpStage(benchmark::State& state, const Entry& e) {
    Game g = BuiltInGame();
    StartUp(g);
    g.s.BonusDraw = e.bonusDraw;
    for (auto _ : state) {
        SetUpStage(g, *e.record);
        benchmark::DoNotOptimize(g.s.HeroX);
        benchmark::ClobberMemory();
    }
    state.SetLabel(e.record->name);
}

void BM_LoadSoundArchive(benchmark::State& state) {
    const std::string path = PELO_PROGRAM_DIR "/pelo.cwv";
    const std::optional<std::string> file = files::ReadRegular(path, size_t{64} << 20);
    const long fileBytes = file ? static_cast<long>(file->size()) : 0;
    if (fileBytes <= 0) {
        state.SkipWithError(("cannot read " + path).c_str());
        return;
    }
    int32_t status = 0;
    for (auto _ : state) {
        // A fresh bank each time, as start-up fills one once.
        sound::SoundBank bank;
        status = sound::LoadSoundArchive(path, bank);
        benchmark::DoNotOptimize(bank.SoundCount);
    }
    if (status != sound::ArchiveLoaded) state.SkipWithError("the archive did not load");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * fileBytes);
    state.counters["file_bytes"] = static_cast<double>(fileBytes);
}

}  // namespace

void RegisterLoadingBenchmarks() {
    for (const Entry& e : Records())
        benchmark::RegisterBenchmark(("BM_SetUpStage/" + e.name).c_str(), BM_SetUpStage, e);
    benchmark::RegisterBenchmark("BM_LoadSoundArchive", BM_LoadSoundArchive);
}

}  // namespace pelo::bench
