#include "stages/catalogue.h"

#include <map>

namespace pelo {

// clang-format off
#define PELO_STAGE_BUILDERS(S) \
    S(1) S(2) S(3) S(4) S(5) S(6) S(7) S(8) S(9) S(10) S(11) S(12) S(13) S(14) S(15) S(16) S(17) S(18) \
    S(19) S(20) S(21) S(22) S(80) S(81)
// clang-format on
#define PELO_DECLARE(n) std::optional<StageRecord> Stage##n();
PELO_STAGE_BUILDERS(PELO_DECLARE)
#undef PELO_DECLARE

std::optional<StageRecord> MakeStage(int n) {
    switch (n) {
#define PELO_CASE(n) \
    case n: return Stage##n();
        PELO_STAGE_BUILDERS(PELO_CASE)
#undef PELO_CASE
        default: return std::nullopt;
    }
}

const StageRecord* FindStage(int n) {
    // Built once on first use; records are constant from then on.
    static const std::map<int, StageRecord> catalogue = [] {
        std::map<int, StageRecord> all;
        for (int n = 1; n <= 81; ++n)
            if (auto record = MakeStage(n)) all.emplace(n, std::move(*record));
        return all;
    }();
    const auto it = catalogue.find(n);
    return it == catalogue.end() ? nullptr : &it->second;
}

const StageRecord& StageByNumber(int n) {
    const StageRecord* record = FindStage(n);
    return record ? *record : TitleRecord();
}

const StageRecord& RestartTable(int n) { return StageByNumber(n); }

const StageRecord& NextStageTable(int n) {
    if (n >= 1 && n <= 21) return StageByNumber(n + 1);
    if (n == 80) return StageByNumber(81);
    return TitleRecord();
}

}  // namespace pelo
