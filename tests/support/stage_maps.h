#pragma once
// Helpers for tests of stage maps: a map that names no file, and the first
// way two stage records differ in what a map carries.
#include <string>

#include "packs/tiled_map.h"
#include "stages/stage_record.h"

namespace pelo::test {

class NoFiles : public packs::FileSource {
public:
    std::string Read(const std::string& path, size_t, const packs::Where& asker) override {
        packs::Refuse(asker, "cannot read " + path);
    }
    void CheckPath(const std::string&, const packs::Where&) override {}
};

inline std::string PosText(Pos p) { return std::to_string(p.x) + "," + std::to_string(p.y); }

template <size_t N>
std::string TableDifference(const char* what, const std::array<Pos, N>& a, const std::array<Pos, N>& b) {
    for (size_t i = 0; i < N; ++i)
        if (!(a[i] == b[i]))
            return std::string(what) + " " + std::to_string(i) + ": " + PosText(a[i]) + " vs " + PosText(b[i]);
    return {};
}

// Empty when the object tables, start, facing, background and summon agree.
inline std::string FirstDifference(const StageRecord& a, const StageRecord& b) {
    for (std::string d : {TableDifference("block", a.blocks, b.blocks), TableDifference("spike", a.spikes, b.spikes),
                          TableDifference("spring", a.springs, b.springs), TableDifference("ivy", a.ivy, b.ivy),
                          TableDifference("donut", a.donuts, b.donuts), TableDifference("warp A", a.warpA, b.warpA),
                          TableDifference("warp B", a.warpB, b.warpB), TableDifference("warp C", a.warpC, b.warpC)})
        if (!d.empty()) return d;
    if (!(a.goal == b.goal)) return "goal " + PosText(a.goal) + " vs " + PosText(b.goal);
    if (!(a.drink == b.drink)) return "drink " + PosText(a.drink) + " vs " + PosText(b.drink);
    if (!(a.crate == b.crate)) return "crate " + PosText(a.crate) + " vs " + PosText(b.crate);
    if (!(a.start == b.start)) return "start " + PosText(a.start) + " vs " + PosText(b.start);
    if (a.facing != b.facing) return "facing";
    const BackgroundGradient &x = a.background, &y = b.background;
    if (x.orientation != y.orientation) return "gradient";
    for (auto [f, g] : {std::pair{x.red, y.red}, std::pair{x.green, y.green}, std::pair{x.blue, y.blue}})
        if (f.a != g.a || f.num != g.num || f.den != g.den) return "colour formula";
    if (a.summonEnabled != b.summonEnabled) return "summon";
    return {};
}

}  // namespace pelo::test
