// What happens between frames or before the first: SetUpStage of every record
// of the game, reading the shipped sound archive at start-up, and loading a
// pack of stage maps.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "bench.h"
#include "files/file_io.h"
#include "frame/frame.h"
#include "packs/pack.h"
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

// A pack of 20 stages: the game's stages 1 to 20 as pelo-pack exports them,
// every other one as .tmj, in a fresh folder of the system's temporary one.
// They are larger than a player's maps (the game's worlds are large, and each
// names its own parking); the whole pack is some 400 kB.
void BM_LoadPack20(benchmark::State& state) {
    namespace fs = std::filesystem;
    std::string folder = (fs::temp_directory_path() / "pelo-bench-pack-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    std::string manifest =
        R"({"title": "Bench", "author": "pelo-bench", "licence": "CC0-1.0", "version": "1", "stages": [)";
    long bytes = 0;
    for (int n = 1; n <= 20; ++n) {
        const std::string name = "stage" + std::to_string(n) + (n % 2 ? ".tmx" : ".tmj");
        const std::string text = packs::MapFileText(packs::MapFromStage(*FindStage(n)), name);
        std::ofstream(fs::path(folder) / name) << text;
        bytes += static_cast<long>(text.size());
        manifest += std::string(n > 1 ? ", " : "") + "\"" + name + "\"";
    }
    std::ofstream(fs::path(folder) / packs::kManifestName) << manifest << "]}";
    size_t stages = 0;
    for (auto _ : state) {
        const packs::Pack pack = packs::LoadPack(folder);
        stages = pack.stages.size();
        benchmark::DoNotOptimize(pack.stages.back().record.goal);
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    if (stages != 20) state.SkipWithError("the pack did not load");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
    state.counters["stages"] = static_cast<double>(stages);
    state.counters["file_bytes"] = static_cast<double>(bytes);
}

}  // namespace

void RegisterLoadingBenchmarks() {
    for (const Entry& e : Records())
        benchmark::RegisterBenchmark(("BM_SetUpStage/" + e.name).c_str(), BM_SetUpStage, e);
    benchmark::RegisterBenchmark("BM_LoadSoundArchive", BM_LoadSoundArchive);
    benchmark::RegisterBenchmark("BM_LoadPack20", BM_LoadPack20)->Unit(benchmark::kMillisecond);
}

}  // namespace pelo::bench
