// A stage map's proof: the witness the solver writes proves its map and no
// edited one; a stage nobody can clear is proven by nothing, and a pack that
// holds it is not loaded; a witness from a stranger is replayed within bounds.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "packs/pack.h"
#include "proof/stage_proof.h"
#include "support/file_kinds.h"

namespace pelo::proof {
namespace {

namespace fs = std::filesystem;

const std::string kSample = PELO_SAMPLE_PACK;
const std::string kFirst = "01-first-steps.tmx";

// The first sample stage with `extra` objects put into its object layer.
std::string FirstStage(const std::string& extra = {}) {
    std::string text = test::ReadText(kSample + "/" + kFirst);
    text.insert(text.rfind(" </objectgroup>"), extra);
    return text;
}

// Walls of spikes, tile by tile, on every way to the goal: beside it to the
// world's right edge, and over it (a fall out of the world's bottom brings
// her back at its top, so a wall across the floor alone is leapt round).
std::string SpikeWall() {
    std::string wall;
    int id = 100;
    for (const auto& [column, rows] : {std::pair{23, 9}, std::pair{24, 7}, std::pair{25, 9}})
        for (int row = 0; row < rows; ++row)
            wall += "  <object id=\"" + std::to_string(id++) + "\" gid=\"9\" x=\"" + std::to_string(32 * column) +
                    "\" y=\"" + std::to_string(32 * (row + 1)) + "\" width=\"32\" height=\"32\"/>\n";
    return wall;
}

// A pack of one stage in a folder of its own.
struct OneStagePack {
    explicit OneStagePack(const std::string& map) {
        test::WriteText(folder.path() / "pack.json",
                        R"({"title": "T", "author": "A", "licence": "L", "version": "1", "stages": ["s.tmx"]})");
        test::WriteText(folder.path() / "s.tmx", map);
    }
    packs::Pack Load() const { return packs::LoadPack(folder.path().string()); }
    std::string Map() const { return folder / "s.tmx"; }
    test::TempFolder folder;
};

// The solver's witness of a stage, or empty.
std::string Solve(const packs::StageMap& map, long budget = Settings{}.budget) {
    session::Options options;
    options.pack = PackOfMap(map);
    session::Session session(session::StartOf(options));
    Settings settings;
    settings.budget = budget;
    Stats stats;
    const Found found = Search(session, {Target{}}, settings, stats);
    if (!found.reached) return {};
    std::string why;
    const std::string text = SolverWitness(map, "s.tmx", found.holds, "", why);
    EXPECT_FALSE(text.empty()) << why;
    return text;
}

TEST(StageProof, TheSolversWitnessProvesItsMapAndNoEditedOne) {
    const OneStagePack pack(FirstStage());
    const packs::Pack loaded = pack.Load();
    EXPECT_NE(UnprovenStage(loaded).find("stage 1 (s.tmx) is not proven: no witness"), std::string::npos);

    const std::string witness = Solve(loaded.stages[0]);
    ASSERT_FALSE(witness.empty());
    test::WriteText(WitnessPathOf(pack.Map()), witness);
    const Verdict v = CheckBeside(loaded.stages[0], pack.Map(), pack.folder.path().string());
    EXPECT_TRUE(v.Proven()) << v.why;
    EXPECT_TRUE(v.bySolver);
    EXPECT_GT(v.frame, 0);
    EXPECT_EQ(UnprovenStage(loaded), "");

    // A donut added: the same keys may still clear it, but it is another map.
    test::WriteText(pack.Map(), FirstStage(R"(  <object id="50" gid="12" x="96" y="192" width="32" height="32"/>)"
                                           "\n"));
    const Verdict changed = CheckBeside(pack.Load().stages[0], pack.Map(), pack.folder.path().string());
    EXPECT_EQ(changed.status, Verdict::Status::MapChanged);
    EXPECT_NE(UnprovenStage(pack.Load()).find("stage 1 (s.tmx) is not proven: "), std::string::npos);
}

TEST(StageProof, AStageNobodyCanClearIsProvenByNothing) {
    const OneStagePack open(FirstStage());
    const std::string witness = Solve(open.Load().stages[0]);
    ASSERT_FALSE(witness.empty());

    const OneStagePack walled(FirstStage(SpikeWall()));
    const packs::Pack pack = walled.Load();
    EXPECT_EQ(Solve(pack.stages[0], 200'000), "") << "the solver gives up within its budget";

    // The open stage's keys, vouched for the walled map (without the path they
    // took there, which the wall's spikes leave at once): they run into the wall.
    test::WriteText(WitnessPathOf(walled.Map()),
                    PlayedWitness(pack.stages[0], "s.tmx", session::WithPath(witness, {})));
    const Verdict v = CheckBeside(pack.stages[0], walled.Map(), walled.folder.path().string());
    EXPECT_EQ(v.status, Verdict::Status::Astray) << v.why;
    EXPECT_GT(v.frame, 0);
    const std::string refusal = UnprovenStage(pack);
    EXPECT_NE(refusal.find("stage 1 (s.tmx) is not proven: "), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("went astray at frame " + std::to_string(v.frame)), std::string::npos) << refusal;

    // The game refuses the pack, and the lone map, unless the author asks to play it unproven.
    const std::string folder = walled.folder.path().string();
    for (const std::string& path : {folder, walled.Map()}) {
        SCOPED_TRACE(path);
        try {
            LoadProvenPack(path, false);
            ADD_FAILURE() << "loaded";
        } catch (const packs::Refusal& r) {
            EXPECT_NE(std::string(r.what()).find("went astray at frame " + std::to_string(v.frame)), std::string::npos)
                << r.what();
        }
        EXPECT_EQ(LoadProvenPack(path, true)->Count(), 1);
    }
    EXPECT_EQ(LoadProvenPack(kSample, false)->Count(), 6) << "the sample pack is proven";
}

TEST(StageProof, RefusesWhatIsNoRunOfTheMapWithinItsBounds) {
    const OneStagePack pack(FirstStage());
    const packs::Pack loaded = pack.Load();
    const packs::StageMap& map = loaded.stages[0];
    const std::string head = "#! --map s.tmx --maps-hash " + PackOfMap(map)->Hash() + "\n";
    struct Case {
        const char* what;
        std::string text;
        Verdict::Status status;
        const char* says;
    } cases[] = {
        {"no hash", "#! --map s.tmx\n10 R\n", Verdict::Status::Refused, "names no hash"},
        {"another hash", "#! --map s.tmx --maps-hash 0123456789abcdef\n10 R\n", Verdict::Status::MapChanged,
         "another version of the map"},
        {"a built-in stage", "#! --stage 1\n10 R\n", Verdict::Status::Refused, "names no --map"},
        {"endless", head + "2147483647 R\n", Verdict::Status::Refused, ""},
        {"too long", head + "18001 R\n", Verdict::Status::Refused, "more than the 18000"},
        {"no goal", head + "10 R\n", Verdict::Status::Astray, "ends at frame 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Verdict v = CheckWitness(map, c.text, "w");
        EXPECT_EQ(v.status, c.status);
        EXPECT_NE(v.why.find(c.says), std::string::npos) << v.why;
        EXPECT_EQ(v.why.find('\n'), std::string::npos) << v.why;
    }

    // A witness that is a link out of the pack is not followed.
    test::TempFolder outside;
    test::WriteText(outside.path() / "w", head + "10 R\n");
    fs::create_symlink(outside.path() / "w", WitnessPathOf(pack.Map()));
    const Verdict v = CheckBeside(map, pack.Map(), pack.folder.path().string());
    EXPECT_EQ(v.status, Verdict::Status::Refused);
    EXPECT_NE(v.why.find("outside the pack"), std::string::npos) << v.why;
}

}  // namespace
}  // namespace pelo::proof
