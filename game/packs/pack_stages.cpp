/*
 * Gives the game a pack to play and a list of the packs it can offer. LoadPackForPlay turns a pack
 * folder or a lone map file into numbered stage records and one combined hash, and hands both to a
 * PackStages that is const from then on. PackStages answers by stage number, and borrows the
 * title, the ending and their rules from the built-in stages. FindPacks reads only manifests, so
 * listing packs loads no maps.
 */
#include "packs/pack_stages.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "files/file_io.h"
#include "packs/pack.h"
#include "stages/catalogue.h"

namespace pelo::packs {

PackStages::PackStages(std::string title, std::vector<StageRecord> stages, uint64_t hash)
    : title_(std::move(title)), stages_(std::move(stages)) {
    for (StageRecord& r : stages_)
        // A clear's draw never leads to a bonus stage here, so no draw may
        // stay in play as one: each stage starts with none, as stage 1 does.
        r.params.push_back({Param::BonusDraw, 1});
    // Sixteen hexadecimal digits and the terminating null; smaller hashes are padded with leading
    // zeros.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    hash_ = text;
}

const StageRecord& PackStages::Title() const { return BuiltInStages().Title(); }
const StageRecord& PackStages::Ending() const { return BuiltInStages().Ending(); }

const StageRecord* PackStages::Stage(int n) const {
    // Numbers start at 1, so stage 1 is element 0. Anything below 1 or above Count() gives null.
    return n >= 1 && n <= Count() ? &stages_[static_cast<size_t>(n - 1)] : nullptr;
}

const StageRecord& PackStages::AfterClear(int n, int) const { return StageOrTitle(*this, n + 1); }

const StageRecord& PackStages::AfterDeath(int n) const { return StageOrTitle(*this, n); }

const StageRules& PackStages::RulesOf(int n) const {
    if (const StageRecord* stage = Stage(n)) return stage->rules;
    return BuiltInStages().RulesOf(n);  // the title's and the ending's
}

std::shared_ptr<const PackStages> LoadPackForPlay(const std::string& path) {
    std::vector<StageMap> maps;
    std::string title;
    std::error_code ec;
    // With an error code a path that does not exist is simply no directory, and goes on to
    // LoadStageFile.
    if (std::filesystem::is_directory(path, ec)) {
        Pack pack = LoadPack(path);
        title = pack.manifest.title;
        maps = std::move(pack.stages);
    } else {
        maps.push_back(LoadStageFile(path));
        title = maps.back().record.name;
    }
    std::vector<StageRecord> records;
    // FNV-1a over the eight bytes of each map's file hash, lowest byte first, so the order of the
    // maps counts as well as their content.
    uint64_t hash = 14695981039346656037ull;
    for (StageMap& m : maps) {
        // The size is read before the push, so the first map gets number 1.
        m.record.number = static_cast<int>(records.size()) + 1;
        records.push_back(std::move(m.record));
        for (int shift = 0; shift < 64; shift += 8) hash = (hash ^ ((m.fileHash >> shift) & 0xff)) * 1099511628211ull;
    }
    return std::make_shared<const PackStages>(std::move(title), std::move(records), hash);
}

std::vector<FoundPack> FindPacks(const std::vector<std::string>& folders) {
    namespace fs = std::filesystem;
    std::vector<FoundPack> found;
    for (const std::string& folder : folders) {
        std::error_code ec;
        // A folder that cannot be opened sets ec, and the loop passes on to the next folder.
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string manifest = (it->path() / kManifestName).string();
            const std::optional<std::string> text = files::ReadRegular(manifest, kMaxManifestBytes + 1);
            if (!text) continue;
            try {
                const Manifest m = ReadManifest(*text, manifest);
                // The same pack in two folders is offered once, from the first (the player's own).
                if (std::none_of(found.begin(), found.end(), [&](const FoundPack& f) {
                        return f.title == m.title && f.version == m.version && f.author == m.author;
                    }))
                    found.push_back({it->path().string(), m.title, m.version, m.author});
            } catch (const Refusal&) {}  // not offered; pelo-pack check says why
        }
    }
    // Stable, so packs of equal title keep the order they were found in.
    std::stable_sort(found.begin(), found.end(),
                     [](const FoundPack& a, const FoundPack& b) { return a.title < b.title; });
    return found;
}

}  // namespace pelo::packs
