#pragma once
// A pack as the game plays it: its stages numbered 1 to N in the manifest's
// order, then the ending. The title and the ending are the game's own; the
// pack's stages have none of the original stages' scripts, secrets or bonus
// stages.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/stage_set.h"
#include "stages/stage_record.h"

namespace pelo::packs {

class PackStages final : public StageSet {
public:
    // `stages` numbered 1 to N already; `hash` tells this version of the maps from another.
    PackStages(std::string title, std::vector<StageRecord> stages, uint64_t hash);

    const StageRecord& Title() const override;
    const StageRecord& Ending() const override;
    const StageRecord* Stage(int n) const override;
    bool IsLast(int n) const override { return n == Count(); }
    const StageRecord& AfterClear(int n, int draw) const override;
    const StageRecord& AfterDeath(int n) const override;
    const StageRules& RulesOf(int n) const override;

    int Count() const { return static_cast<int>(stages_.size()); }
    const std::string& PackTitle() const { return title_; }
    // The maps' hash as a run names it: 16 hexadecimal digits.
    const std::string& Hash() const { return hash_; }

private:
    std::string title_;
    std::vector<StageRecord> stages_;
    std::string hash_;
};

// The one place a pack is loaded for play: the pack in the folder `path`, or
// a lone map file (.tmx, .tmj) as a pack of one stage. A refusal (Refusal) is
// one line naming the file and what is wrong.
std::shared_ptr<const PackStages> LoadPackForPlay(const std::string& path);

// A pack found in a folder of packs, as its manifest names it.
struct FoundPack {
    std::string folder;
    std::string title, version, author;
};
// The packs in each of `folders` (each pack a folder in it with a
// manifest), by title, each title, version and author once; a folder whose
// manifest is refused is left out.
std::vector<FoundPack> FindPacks(const std::vector<std::string>& folders);

}  // namespace pelo::packs
