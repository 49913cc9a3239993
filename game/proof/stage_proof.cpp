#include "proof/stage_proof.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <system_error>

#include "files/file_io.h"
#include "proof/witness.h"
#include "session/limits.h"
#include "session/script.h"

namespace pelo::proof {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kProves = "#proves ";
constexpr const char* kBySolver = "solver";
constexpr const char* kByPlayer = "player";

// FNV-1a, 64 bits: a change detector, not a seal (the run is replayed anyway).
class Hasher {
public:
    void Add(int64_t v) {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= (static_cast<uint64_t>(v) >> (8 * i)) & 0xffu;
            hash_ *= 0x100000001b3u;
        }
    }
    void Add(Pos p) {
        Add(p.x);
        Add(p.y);
    }
    void Add(const Formula& f) {
        Add(f.a);
        Add(f.num);
        Add(f.den);
    }
    template <size_t N>
    void Add(const std::array<Pos, N>& table) {
        Add(static_cast<int64_t>(N));
        for (Pos p : table) Add(p);
    }
    uint64_t Value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325u;
};

// The "#proves" line of a witness: the hash and who made it.
struct Header {
    std::optional<uint64_t> hash;
    bool bySolver = false;
};

Header HeaderOf(std::string_view text) {
    Header h;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = std::min(text.find('\n', at), text.size());
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (!line.starts_with(kProves)) continue;
        std::istringstream words{std::string(line.substr(kProves.size()))};
        std::string hash, by;
        words >> hash >> by;
        if (hash.size() == 16 && hash.find_first_not_of("0123456789abcdef") == std::string::npos)
            h.hash = std::stoull(hash, nullptr, 16);
        h.bySolver = by == kBySolver;
        return h;
    }
    return h;
}

std::string ProvesLine(const StageRecord& record, const char* by) {
    return std::string(kProves) + HashText(StageHash(record)) + ' ' + by + '\n';
}

// Where a run went, played frame by frame.
struct Played {
    long goal = -1;    // the frame the goal was touched
    long astray = -1;  // the first frame off its recorded path
    long death = -1;   // the first frame she was dying
    long frames = 0;
};

Played Play(const session::Script& script, const session::Options& options) {
    Played p;
    auto session = std::make_unique<session::Session>(session::StartOf(options));
    session::ScriptPlayer player(script, *session);
    const GameState& s = session->State();
    for (long frame = 0; frame < script.Frames() && p.goal < 0; ++frame) {
        player.Advance();
        session->Frame();
        p.frames = frame + 1;
        if (s.GoalReached == kTrue) p.goal = frame;
        const std::optional<uint16_t> recorded = script.CheckpointAt(frame);
        if (p.astray < 0 && recorded && *recorded != session::Checkpoint(s)) p.astray = frame;
        if (p.death < 0 && s.Dying == kTrue) p.death = frame;
    }
    return p;
}

}  // namespace

uint64_t StageHash(const StageRecord& r) {
    Hasher h;
    h.Add(static_cast<int>(r.background.orientation));
    h.Add(r.background.red);
    h.Add(r.background.green);
    h.Add(r.background.blue);
    h.Add(r.start);
    h.Add(r.facing);
    h.Add(r.blocks);
    h.Add(r.spikes);
    h.Add(r.springs);
    h.Add(r.ivy);
    h.Add(r.donuts);
    h.Add(r.warpA);
    h.Add(r.warpB);
    h.Add(r.warpC);
    h.Add(r.goal);
    h.Add(r.drink);
    h.Add(r.crate);
    h.Add(static_cast<int64_t>(r.params.size()));
    for (const ParamValue& p : r.params) {
        h.Add(static_cast<int>(p.param));
        h.Add(p.value);
    }
    h.Add(r.summonEnabled);
    h.Add(r.rules.tileRow.value_or(-1));
    return h.Value();
}

std::string HashText(uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string WitnessPathOf(const std::string& mapPath) {
    fs::path p(mapPath);
    p.replace_extension(kWitnessExtension);
    return p.string();
}

std::string ReadWitness(const StageRecord& record, const std::string& text, session::Script& script,
                        session::Options& options) {
    if (text.size() > session::kMaxRunBytes)
        return "it is larger than " + files::SizeText(session::kMaxRunBytes) + ", more than a run of a stage needs";
    if (std::string e = session::ParseScript(std::string_view(text), script); !e.empty()) return e;
    // The stage is the map beside it, as loaded; the rest of the "#!" line is the run's own.
    std::vector<std::string> rest;
    bool onMap = false;
    for (size_t i = 0; i < script.args.size(); ++i) {
        if (script.args[i] == "--map" && i + 1 < script.args.size()) {
            onMap = true;
            ++i;
        } else {
            rest.push_back(script.args[i]);
        }
    }
    if (!onMap) return "it is not a run of a stage map: its #! line names no --map";
    if (std::string e = session::ParseArgs(rest, options, session::ArgsFrom::Run); !e.empty()) return "#! line: " + e;
    if (options.bonus) return "#! line: a run of a stage map sets up no bonus stage";
    options.record = record;
    if (script.Frames() > kMaxWitnessFrames)
        return "it runs " + std::to_string(script.Frames()) + " frames, more than the " +
               std::to_string(kMaxWitnessFrames) + " a witness may";
    return {};
}

Verdict CheckWitness(const StageRecord& record, const std::string& text, const std::string& name) {
    Verdict v;
    session::Script script;
    session::Options options;
    if (std::string e = ReadWitness(record, text, script, options); !e.empty()) {
        v.status = Verdict::Status::Refused;
        v.why = name + ": " + e;
        return v;
    }
    const Header header = HeaderOf(text);
    v.bySolver = header.bySolver;
    const uint64_t hash = StageHash(record);
    if (!header.hash) {
        v.status = Verdict::Status::Refused;
        v.why = name + ": it names no hash of the map it proves (a \"#proves HASH\" line)";
        return v;
    }
    if (*header.hash != hash) {
        v.status = Verdict::Status::MapChanged;
        v.why = name + ": it proves another version of the map (hash " + HashText(*header.hash) + ", the map's " +
                HashText(hash) + ")";
        return v;
    }
    const Played p = Play(script, options);
    if (p.goal >= 0) {
        v.status = Verdict::Status::Proven;
        v.frame = p.goal;
        return v;
    }
    v.status = Verdict::Status::Astray;
    if (p.astray >= 0) {
        v.frame = p.astray;
        v.why = name + ": it went astray at frame " + std::to_string(p.astray) +
                " (the game left its recorded path there)" +
                (p.death >= 0 ? ", she dies at frame " + std::to_string(p.death) + "," : "") +
                " and does not reach the goal";
    } else if (p.death >= 0) {
        v.frame = p.death;
        v.why = name + ": it went astray at frame " + std::to_string(p.death) +
                " (she dies there) and does not reach the goal";
    } else {
        v.frame = p.frames - 1;
        v.why = name + ": it ends at frame " + std::to_string(v.frame) + " without reaching the goal";
    }
    return v;
}

Verdict CheckBeside(const StageRecord& record, const std::string& mapPath, const std::string& root) {
    const std::string path = WitnessPathOf(mapPath);
    Verdict v;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) {
        v.why = "no witness beside the map (" + fs::path(path).filename().string() + ")";
        return v;
    }
    v.status = Verdict::Status::Refused;
    const fs::path where = fs::weakly_canonical(path, ec);
    const fs::path rel = ec ? fs::path("..") : where.lexically_relative(fs::weakly_canonical(root, ec));
    if (ec || rel.empty() || *rel.begin() == "..") {
        v.why = path + ": a link that leads outside the pack";
        return v;
    }
    std::string why;
    const std::optional<std::string> text = files::ReadWholeFile(path, session::kMaxRunBytes, &why);
    if (!text) {
        v.why = why;
        return v;
    }
    return CheckWitness(record, *text, path);
}

std::string UnprovenStage(const packs::Pack& pack) {
    for (size_t i = 0; i < pack.stages.size(); ++i) {
        const std::string map = (fs::path(pack.folder) / pack.manifest.maps[i]).string();
        const Verdict v = CheckBeside(pack.stages[i].record, map, pack.folder);
        if (!v.Proven())
            return "stage " + std::to_string(i + 1) + " (" + pack.manifest.maps[i] + ") is not proven: " + v.why;
    }
    return {};
}

std::string SolverWitness(const StageRecord& record, const std::string& mapName, const std::vector<Hold>& holds,
                          const std::string& note, std::string& why) {
    const std::string head = "#! --map " + mapName + '\n' + ProvesLine(record, kBySolver);
    const std::string text = WitnessScript(head, note, holds);
    session::Script script;
    session::Options options;
    if (std::string e = ReadWitness(record, text, script, options); !e.empty()) {
        why = e;
        return {};
    }
    auto result = std::make_unique<session::Result>();
    session::RunScript(options, script, *result, nullptr);
    const std::vector<std::string> failures = session::ReplayFailures(script, *result);
    if (!failures.empty()) {
        why = "the runner does not play the keys found as the search did: " + failures.front();
        return {};
    }
    return session::WithPath(text, result->path);
}

std::string PlayedWitness(const StageRecord& record, const std::string& run) {
    std::string out;
    std::istringstream in(run);
    bool first = true;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(kProves)) continue;
        const bool bang = first && line.starts_with("#!");
        if (first && !bang) out += ProvesLine(record, kByPlayer);
        out += line + '\n';
        if (bang) out += ProvesLine(record, kByPlayer);
        first = false;
    }
    return out;
}

}  // namespace pelo::proof
