#include "soak.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <ostream>
#include <sstream>

#include "commands/commands.h"
#include "core/effects.h"
#include "core/tuning.h"
#include "input/input.h"
#include "session/script.h"
#include "settings/entries.h"
#include "stages/catalogue.h"
#include "stages/setup.h"

namespace pelo::soak {
namespace {

// ---- the rules ----

// A field's name, with a slot for table fields; spelt out only when a rule
// breaks, so the checks of a sound frame build no strings.
struct Name {
    Name(const char* f, int i = -1) : field(f), slot(i) {}  // NOLINT: implicit on purpose
    const char* field;
    int slot;
    std::string Text() const { return slot < 0 ? field : std::string(field) + "[" + std::to_string(slot) + "]"; }
};

class Checker {
public:
    std::vector<std::string> broken;

    void Range(Name name, long v, long lo, long hi) {
        if (v < lo || v > hi) Break(name, v, "outside " + std::to_string(lo) + ".." + std::to_string(hi));
    }
    void Flag(Name name, long v) {
        if (v != kTrue && v != kFalse) Break(name, v, "is neither -1 nor 0");
    }
    void OneOf(Name name, long v, std::initializer_list<long> allowed) {
        for (long a : allowed)
            if (v == a) return;
        std::string set;
        for (long a : allowed) {
            if (!set.empty()) set += ',';
            set += std::to_string(a);
        }
        Break(name, v, "not in {" + set + "}");
    }
    // A step that the game only ever negates: 0 before its stage sets it up, else +-size.
    void Step(Name name, long v, long size) { OneOf(name, v, {0, size, -size}); }
    void Require(Name name, long v, bool holds, const char* why) {
        if (!holds) Break(name, v, why);
    }
    void Relation(bool holds, const char* what) {
        if (!holds) broken.emplace_back(what);
    }

private:
    void Break(Name name, long v, const std::string& why) {
        broken.push_back(name.Text() + " " + std::to_string(v) + " " + why);
    }
};

// ---- the world around the game ----

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t Next() {  // splitmix64
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    long Below(long n) { return static_cast<long>(Next() % static_cast<uint64_t>(n)); }
    long Between(long lo, long hi) { return lo + Below(hi - lo + 1); }
    bool OneIn(long n) { return Below(n) == 0; }
    template <class T>
    const T& Pick(const std::vector<T>& from) {
        return from[static_cast<size_t>(Below(std::ssize(from)))];
    }

private:
    uint64_t state_;
};

class FakeJoystick : public JoystickDevice {
public:
    JoyInfo next;
    JoyInfo Query() override { return next; }
};

constexpr int32_t kShippedWait = 33;  // the wait of the settings line the game ships with

// Every stage the catalogue holds, by number.
const std::vector<int>& CatalogueStages() {
    static const std::vector<int> stages = [] {
        std::vector<int> all;
        for (int n = 1; n <= INT16_MAX; ++n)
            if (FindStage(n)) all.push_back(n);
        return all;
    }();
    return stages;
}

// The bonus records are told apart by their corner markers: scrolling moves both alike.
bool BonusLayout(const GameState& s) {
    for (const StageRecord* r : {&BonusStageA(), &BonusStageB()})
        if (s.BlockX[1] - s.BlockX[0] == r->blocks[1].x - r->blocks[0].x &&
            s.BlockY[1] - s.BlockY[0] == r->blocks[1].y - r->blocks[0].y)
            return true;
    return false;
}

std::string RecordInPlay(const GameState& s) {
    if (s.StageNo == kTitleStage) return "title";
    if (s.StageNo == kEndingStage) return "ending";
    if (BonusLayout(s)) return s.BonusDraw <= kLastBonusADraw ? "bonus A" : "bonus B";
    char name[16];
    std::snprintf(name, sizeof name, "stage %d", int{s.StageNo});
    return name;
}

// Every record an episode can start on.
struct Start {
    std::string name;
    int stage;   // StageNo of the record, -1 for a bonus record
    char bonus;  // 'A', 'B' or 0
};

// Every record, or those of `only` ("title", a stage number, "A", "B", "ending").
std::vector<Start> Starts(const std::vector<std::string>& only) {
    std::vector<Start> all = {{"title", kTitleStage, 0}};
    for (int n : CatalogueStages()) all.push_back({"stage " + std::to_string(n), n, 0});
    all.push_back({"bonus A", -1, 'A'});
    all.push_back({"bonus B", -1, 'B'});
    all.push_back({"ending", kEndingStage, 0});
    if (only.empty()) return all;
    std::vector<Start> chosen;
    for (const Start& start : all) {
        const std::string key = start.bonus                   ? std::string(1, start.bonus)
                                : start.stage == kTitleStage  ? "title"
                                : start.stage == kEndingStage ? "ending"
                                                              : std::to_string(start.stage);
        if (std::find(only.begin(), only.end(), key) != only.end()) chosen.push_back(start);
    }
    return chosen;
}

// Entries the stage select and the wait dialog refuse (the wait dialog takes
// an empty one as 1, after its message).
const std::vector<std::string> kRefusedStages = {"", "?", "0", "23", "79", "82", "90", "1x"};
const std::vector<std::string> kOddWaits = {"", "0", "101", "-5", "3.5", "x"};

class Driver {
public:
    Driver(const Options& o, Report& r, std::ostream* log)
        : o_(o), r_(r), log_(log), rng_(o.seed), starts_(Starts(o.records)) {
        NewProgram(static_cast<uint32_t>(o.seed * 2654435761u));
        LoadReplays();
    }

    void Run() {
        const auto began = std::chrono::steady_clock::now();
        while (r_.frames < o_.frames) {
            BeginEpisode();
            for (long f = 0; (f < episodeLength_ || player_) && r_.frames < o_.frames; ++f) {
                Events();
                Frame();
                if (o_.dumpAt && r_.frames == *o_.dumpAt) {
                    r_.dump = ToJson(State());
                    return;
                }
                if (log_ && r_.frames % 1'000'000 == 0) {
                    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - began;
                    *log_ << "pelo-soak: " << r_.frames << " frames, " << r_.faults << " faults, "
                          << static_cast<long>(spent.count()) << " s" << std::endl;
                }
            }
        }
    }

private:
    GameState& State() { return session_->State(); }
    Game& G() { return session_->game; }
    session::SessionHost& Host() { return session_->host; }
    void Note(const char* name) { ++r_.commands[name]; }

    // A fresh program on the title, reading the shipped settings.
    void NewProgram(uint32_t seed) {
        session::Start start;
        start.stage = kTitleStage;
        start.wait = kShippedWait;
        start.seed = seed;
        player_.reset();
        session_ = std::make_unique<session::Session>(start);
        Host().joystick = &joystick_;
    }

    // Recorded runs that clear their stage: an episode may open with one, so
    // clears, bonus draws and the stages after them get played too.
    void LoadReplays() {
        namespace fs = std::filesystem;
        std::error_code ec;
        if (o_.replayDir.empty() || !fs::is_directory(o_.replayDir, ec)) return;
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(o_.replayDir, ec))
            if (entry.path().extension() == ".txt") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::string text;
            session::Script script;
            session::Options args;
            if (!session::ReadRun(file.string(), text).empty() ||
                !session::LoadRun(text, file.string(), {}, script, args).empty())
                continue;
            // A run recorded on its own seed or wait leans on the draws and the
            // clock of that run (the whole-road ones do), which an episode here
            // does not reproduce; only plain one-stage clears open episodes.
            // A run of a pack clears its map, not a record of the game.
            const session::Options plain;
            if (args.seed != plain.seed || args.wait != plain.wait || args.pack) continue;
            // Nor does an episode follow the recorded path to the frame: its
            // seed and clock are its own, so the checkpoints are not checked.
            script.path.clear();
            const std::string name =
                args.bonus ? std::string("bonus ") + args.bonus : "stage " + std::to_string(args.stage);
            replays_[name].push_back(std::move(script));
        }
    }

    void BeginEpisode() {
        episode_ = r_.episodes++;
        start_ = &starts_[static_cast<size_t>(episode_) % starts_.size()];
        episodeLength_ = rng_.Between(o_.minEpisode, o_.maxEpisode);
        // Now and then a long stay on the ending, slowly, so its timer reaches its cap.
        if (start_->stage == kEndingStage && rng_.OneIn(8)) {
            episodeLength_ = kEndingTicksHeld;  // frames: at the longest wait, more ticks than that
            CommitWait(G(), kMaxWait);
        } else if (rng_.OneIn(5)) {
            static constexpr int32_t waits[] = {kMinWait, 10, kShippedWait, 50, kMaxWait};
            CommitWait(G(), waits[rng_.Below(5)]);  // as the wait dialog would
        }
        Enter();
    }

    // Onto the episode's record, by one of the ways the game gets there.
    void Enter() {
        reenterIn_ = -1;
        player_.reset();  // one cut short by the end of its episode
        const std::vector<session::Script>* replays = nullptr;
        if (const auto it = replays_.find(start_->name); it != replays_.end()) replays = &it->second;
        const bool replay = replays && State().InputMode != 2 && rng_.OneIn(2);
        if (replay) RestartProgram();  // replays were recorded from a fresh start
        Game& g = G();
        if (start_->bonus) {
            // As a clear gets there: a regular stage, then the draw, then the bonus record.
            const int after = replay ? 1 : rng_.Pick(CatalogueStages());
            Guarded([&] { SetUpStage(g, StageByNumber(after)); });
            g.s.BonusDraw = static_cast<uint8_t>(start_->bonus == 'A' ? rng_.Between(kFirstBonusDraw, kLastBonusADraw)
                                                                      : rng_.Between(kFirstBonusBDraw, kDraws));
            Guarded([&] { SetUpStage(g, start_->bonus == 'A' ? BonusStageA() : BonusStageB()); });
        } else if (start_->stage == kTitleStage) {
            Guarded([&] { BackToTitleCommand(g); });
        } else if (start_->stage == kEndingStage) {
            Guarded([&] { SetUpStage(g, EndingRecord()); });
        } else if (replay) {
            Guarded([&] { SetUpStage(g, StageByNumber(start_->stage)); });
        } else if (start_->stage == 1 && rng_.OneIn(2)) {
            Guarded([&] { StartCommand(g); });
        } else if (rng_.OneIn(2)) {
            StageSelectGo(g, start_->stage);  // switched to by the next frame's logic
        } else {
            Guarded([&] { SetUpStage(g, RestartTable(start_->stage)); });
        }
        if (replay) player_ = std::make_unique<session::ScriptPlayer>(rng_.Pick(*replays), *session_);
    }

    // As the restart command does it: a new program with a new window.
    void RestartProgram() {
        NewProgram(static_cast<uint32_t>(rng_.Below(1 << 24)));
        holdLeft_ = 0;
        resumeIn_ = -1;
        Note("program restarted");
    }

    // A menu command, only while the window lets it be chosen.
    void Choose(session::Menu menu, const char* name) {
        if (const auto c = session::CommandOf(menu); c && !Host().Enabled(*c)) return;
        session_->Choose(menu);
        Note(name);
    }

    // Everything that happens between two frames; a replay in progress has
    // them all to itself.
    void Events() {
        if (player_) {
            ReplayKeys();
            return;
        }
        GameState& s = State();
        // The stage select dialog, once shown: Go with a good or a refused entry, or its close box.
        if (Host().stageSelectOpen) {
            if (rng_.OneIn(40)) {
                const bool good = rng_.Below(10) < 7;
                session_->StageSelect(good ? std::to_string(rng_.Pick(CatalogueStages())) : rng_.Pick(kRefusedStages));
                Note(good ? "stage select Go" : "stage select Go, refused entry");
            } else if (rng_.OneIn(150)) {
                session_->CloseStageSelect();  // shown again by the next frame while PlayPhase is 7
                Note("stage select closed");
            }
        }
        // The wait dialog: OK with a wait of 1 to 100 or an entry it refuses, or its close box.
        if (Host().waitDialogOpen) {
            if (rng_.OneIn(100)) {
                const bool good = rng_.Below(5) > 0;
                session_->WaitDialogOk(good ? std::to_string(rng_.Between(1, 100)) : rng_.Pick(kOddWaits));
                Note(good ? "wait OK" : "wait OK, odd entry");
            } else if (rng_.OneIn(400)) {
                session_->CloseWaitDialog();
                Note("wait closed");
            }
        }
        if (resumeIn_ >= 0 && resumeIn_-- == 0 && s.PlayPhase == kPaused) Choose(session::Menu::Pause, "resume");
        if (rng_.OneIn(4000)) {
            Choose(session::Menu::Pause, "pause");
            if (s.PlayPhase == kPaused) resumeIn_ = rng_.Between(1, 300);
        }
        if (rng_.OneIn(30000)) {
            Choose(session::Menu::Panic, "panic");  // the button is always there
            resumeIn_ = rng_.Between(1, 300);
        }
        if (rng_.OneIn(3000)) Choose(session::Menu::Summon, "summon");
        if (rng_.OneIn(60000)) Choose(session::Menu::Title, "back to title");
        if (rng_.OneIn(60000)) Choose(session::Menu::Start, "start");
        if (rng_.OneIn(40000)) Choose(session::Menu::Joystick, "joystick switch");
        if (!Host().waitDialogOpen && rng_.OneIn(5000)) Choose(session::Menu::WaitSetting, "wait menu");
        // The stage select is a window of its own: one left open from an
        // earlier visit to phase 7 can be answered in any phase.
        if (rng_.OneIn(50000)) {
            Guarded([&] { StageSelectGo(G(), rng_.Pick(CatalogueStages())); });
            Host().stageSelectOpen = false;
            Note("stage select Go, late");
        }
        // After a game over, back to the episode's record before long.
        if (start_->stage != kTitleStage && s.StageNo == kTitleStage && s.PlayPhase == kTitle && reenterIn_ < 0)
            reenterIn_ = rng_.Between(0, 150);
        if (reenterIn_ >= 0 && reenterIn_-- == 0) Enter();
        if (player_)
            ReplayKeys();  // Enter may have opened one
        else
            Keys();
    }

    // The next frame's keys from the replay in progress; random play takes
    // over where it ends.
    void ReplayKeys() {
        if (player_->Advance()) return;
        ++r_.replays;  // played to its end; one cut short by its episode's end is not counted
        r_.replaysToGoal += State().GoalReached == kTrue;
        player_.reset();
        holdLeft_ = 0;
    }

    void Keys() {
        using namespace session;
        if (--holdLeft_ <= 0) {
            uint8_t keys = 0;
            const long side = rng_.Below(10);
            if (side < 4)
                keys |= kR;
            else if (side < 7)
                keys |= kL;
            const long upDown = rng_.Below(6);
            if (upDown == 0)
                keys |= kU;
            else if (upDown == 1)
                keys |= kD;
            if (rng_.OneIn(3)) keys |= kJ;
            holdLeft_ = rng_.OneIn(8) ? rng_.Between(40, 200) : rng_.Between(1, 40);
            session_->Hold(keys);
        } else {
            // Key repeat of what is held.
            for (const KeyInfo& k : kKeyTable)
                if ((session_->Held() & k.bit) && rng_.OneIn(4)) session_->KeyDown(k.code);
        }
        // The same hands on a joystick, which now and then is not there at all.
        const uint8_t held = session_->Held();
        JoyInfo& joy = joystick_.next;
        joy = {};
        joy.x = held & kL ? 0 : held & kR ? 65535 : static_cast<uint32_t>(rng_.Between(kJoyLow, kJoyHigh));
        joy.y = held & kU ? 0 : held & kD ? 65535 : 32768;
        joy.buttons = held & kJ ? (rng_.OneIn(20) ? 3 : 1) : 0;
        if (rng_.OneIn(200)) joy.result = kJoyUnplugged;
    }

    void Frame() {
        GameState& s = State();
        const bool wasDying = s.Dying == kTrue, wasClearing = s.GoalReached == kTrue;
        // The frame's work plus its wait; now and then a slow one.
        uint32_t elapsed = static_cast<uint32_t>(std::max<int32_t>(s.WaitMs, 1));
        if (rng_.OneIn(10)) elapsed += static_cast<uint32_t>(rng_.Below(40));
        const int skipped = session_->Frame(elapsed);
        ++r_.frames;

        RecordCount& count = r_.records[RecordInPlay(s)];
        ++count.frames;
        count.overflowSteps += skipped;
        count.deaths += !wasDying && s.Dying == kTrue;
        count.clears += !wasClearing && s.GoalReached == kTrue;
        Check();
    }

    void Check() {
        const GameState& s = State();
        std::vector<std::string> broken = CheckState(s);
        if (Host().Enabled(Command::Summon) && (s.PlayPhase != kPlaying || s.StageNo == kEndingStage))
            broken.push_back("Syokan enabled with PlayPhase " + std::to_string(s.PlayPhase) + " on stage " +
                             std::to_string(s.StageNo));
        for (int n : Host().strayEffects) broken.push_back("PlayEffect " + std::to_string(n) + " names no effect");
        Host().strayEffects.clear();
        // Every pixel shown stays opaque; checked now and then, it costs a pass over the buffer.
        if (r_.frames % 16 == 0) {
            for (uint32_t p : G().backBuffer.pixels)
                if ((p & kOpaque) != kOpaque) {
                    broken.push_back("the back buffer holds a pixel that is not opaque");
                    break;
                }
        }
        for (const std::string& line : broken) {
            ++r_.faults;
            ++r_.faultsByRule[line.substr(0, line.find(' '))];
            if (static_cast<long>(r_.faultLines.size()) < o_.keepFaults)
                r_.faultLines.push_back("frame " + std::to_string(r_.frames) + " (episode " + std::to_string(episode_) +
                                        ", started on " + start_->name + ", now " + RecordInPlay(s) + "): " + line);
        }
    }

    const Options& o_;
    Report& r_;
    std::ostream* log_;
    Rng rng_;
    FakeJoystick joystick_;
    std::unique_ptr<session::Session> session_;
    std::vector<Start> starts_;
    const Start* start_ = nullptr;
    long episode_ = 0;
    long episodeLength_ = 0;
    long reenterIn_ = -1;
    long resumeIn_ = -1;
    long holdLeft_ = 0;
    std::map<std::string, std::vector<session::Script>> replays_;  // by the record they start on
    std::unique_ptr<session::ScriptPlayer> player_;                // the replay in progress
};

// Script steps keep the size their stage's record starts them with and only
// change sign; 0 before the stage sets them up.
struct StepRule {
    const char* name;
    int stage;
    Param param;
    int16_t (*read)(const GameState&);
};
#define PELO_STEP(stage, field)                                                            \
    {                                                                                      \
#field, stage, Param::field, [](const GameState& s) -> int16_t { return s.field; } \
    }
const StepRule kStepRules[] = {
    PELO_STEP(12, Stage12SpikeStep),    PELO_STEP(21, Stage21Spike5Step),  PELO_STEP(21, Stage21Spike6Step),
    PELO_STEP(21, Stage21Spike7Step),   PELO_STEP(21, Stage21Spike8StepX), PELO_STEP(21, Stage21Spike8StepY),
    PELO_STEP(21, Stage21Spike9StepX),  PELO_STEP(21, Stage21Spike9StepY), PELO_STEP(21, Stage21Spike10StepX),
    PELO_STEP(21, Stage21Spike10StepY), PELO_STEP(22, Stage22SpikeStep),   PELO_STEP(81, Stage81SpikeStep)};
#undef PELO_STEP

// The size a stage's record gives a step.
long StepSize(int stage, Param param) {
    for (const ParamValue& p : StageByNumber(stage).params)
        if (p.param == param) return std::abs(p.value);
    return 0;
}

struct StepSizes {
    std::vector<long> sizes;  // by kStepRules
    long stage16;
};
const StepSizes& Steps() {
    static const StepSizes steps = [] {
        StepSizes all;
        for (const StepRule& rule : kStepRules) all.sizes.push_back(StepSize(rule.stage, rule.param));
        all.stage16 = StepSize(16, Param::Stage16SpikeStepAll);
        return all;
    }();
    return steps;
}

constexpr long kStage81FastStep = 27;  // the speed stage 81's script switches its spike to

}  // namespace

std::vector<std::string> CheckState(const GameState& s) {
    Checker c;
    // What the frame loop is doing, and where.
    c.OneOf("PlayPhase", s.PlayPhase, {0, 1, 2, 3, 4, 7, 8});
    c.Require("StageNo", s.StageNo, s.StageNo == kTitleStage || s.StageNo == kEndingStage || FindStage(s.StageNo),
              "names no record");
    c.Range("PendingStage", s.PendingStage, kNoPendingStage, kNoPendingStage);  // applied by the frame that follows Go
    c.Relation(s.PlayPhase != kClearing || s.GoalReached == kTrue, "PlayPhase 1 without GoalReached");
    c.Relation(s.PlayPhase != kDyingPhase || s.Dying == kTrue, "PlayPhase 2 without Dying");
    c.Relation(s.PlayPhase != kStageSelect || s.StageNo == 1, "PlayPhase 7 off stage 1");
    c.Relation(s.GoalLit != kTrue || s.GoalReached == kTrue, "GoalLit without GoalReached");
    c.Relation(s.Pose != 8 || s.Dying == kTrue, "Pose 8 without Dying");
    c.Relation(s.WalkLocked != kTrue || s.StageNo == 20, "WalkLocked off stage 20");
    c.Relation(s.SpikeSummoned != kTrue || (s.GoalReached == kFalse && s.StageNo != kEndingStage),
               "SpikeSummoned during a clear or on the ending");
    // The fall-out guard is the last word on her height, but for a lift that re-seats her.
    static const std::string fallenOut = "HeroY below the fall-out guard's " + std::to_string(kFallOutY);
    c.Relation(s.HeroY <= kFallOutY || s.RidingLift == kTrue, fallenOut.c_str());
    if (s.Dying == kTrue)
        c.Range("SequenceTicks", s.SequenceTicks, 0, kDeathFrames - 1);  // the restart comes at the last
    else if (s.GoalReached == kTrue)
        c.Range("SequenceTicks", s.SequenceTicks, 0, kClearFrames - 1);  // the next stage at the last
    else
        c.Range("SequenceTicks", s.SequenceTicks, 0, 0);

    // Cyclic counters.
    c.Range("FrameTick", s.FrameTick, 1, kFrameTickTop);
    c.Range("LiftClockA", s.LiftClockA, 1, kLiftClockATop);
    c.Range("LiftClockB", s.LiftClockB, 1, kLiftClockBTop);
    c.Range("AnimPhase", s.AnimPhase, 1, kAnimPhases);
    c.Range("ScriptClock", s.ScriptClock, 0, kScriptClockTop);
    c.Range("ClimbTicks", s.ClimbTicks, 0, kClimbTicksTop);
    c.Range("TitleTicks", s.TitleTicks, 0, kTitlePoseTicks);
    c.Range("TitlePose", s.TitlePose, 0, kTitlePoses);
    c.Range("EndingTicks", s.EndingTicks, 0, kEndingTicksHeld);
    c.Range("SoundLockTicks", s.SoundLockTicks, 1, kSoundLockTicks);
    c.Range("FpsFrames", s.FpsFrames, 0, 1'000'000);

    // Counters of the game.
    c.Range("DonutCount", s.DonutCount, 0, kDonutsPerLife - 1);
    c.Range("Lives", s.Lives, 0, 32767);
    c.Range("BonusDraw", s.BonusDraw, 1, kDraws);
    c.Range("SummonTicks", s.SummonTicks, 1, 32767);
    c.Range("SummonRadius", s.SummonRadius, kSummonClosest, kSummonRadiusStart);

    // The heroine.
    c.OneOf("Facing", s.Facing, {-1, 0});
    c.OneOf("WalkStep", s.WalkStep, {0, kWalkStep});
    c.OneOf("VertStep", s.VertStep, {0, kVertStep});
    c.Range("Pose", s.Pose, 0, 8);
    c.Range("WalkFrame", s.WalkFrame, 0, 4);
    c.OneOf("ClimbFlip", s.ClimbFlip, {-1, 1});
    c.Range("JumpPhase", s.JumpPhase, 0, 7);
    c.Range("JumpHoldTicks", s.JumpHoldTicks, 0, 32767);
    c.OneOf("Pushing", s.Pushing, {0, kPushing});
    c.Range("RiddenLift", s.RiddenLift, 0, 3);
    // Ride and lift states: 1 right, 2 left, 3 still; 0 until the first frame of play.
    c.Range("Ride120", s.Ride120, 0, 3);
    c.Range("Ride118", s.Ride118, 0, 3);
    c.Range("Ride116", s.Ride116, 0, 3);
    c.Range("Lift120State", s.Lift120State, 0, 3);
    c.Range("Lift118State", s.Lift118State, 0, 3);
    c.Range("Lift116State", s.Lift116State, 0, 3);
    c.Range("WarpATarget", s.WarpATarget, 0, 1);
    c.Range("WarpBTarget", s.WarpBTarget, 0, 1);
    c.Range("WarpCTarget", s.WarpCTarget, 0, 1);
    c.OneOf("InputMode", s.InputMode, {0, 1, 2});

    // Slots kept from frame to frame and used to index the tables.
    c.Range("FloorIndex", s.FloorIndex, 0, kBlocks - 1);
    c.Range("CeilingIndex", s.CeilingIndex, 0, kBlocks - 1);
    c.Range("WallIndex", s.WallIndex, 0, kBlocks - 1);
    c.Range("CrateSupport", s.CrateSupport, 0, kBlocks - 1);
    c.Range("IvyIndex", s.IvyIndex, 0, kIvy - 1);
    c.Range("SpringIndex", s.SpringIndex, 0, kSprings - 1);

    // Flags: the game only ever writes -1 or 0 into these.
    const struct {
        const char* name;
        int16_t v;
    } flags[] = {{"InJump", s.InJump},
                 {"SpringLaunch", s.SpringLaunch},
                 {"HeadFree", s.HeadFree},
                 {"Airborne", s.Airborne},
                 {"LeftFree", s.LeftFree},
                 {"RightFree", s.RightFree},
                 {"OnIvy", s.OnIvy},
                 {"PoweredUp", s.PoweredUp},
                 {"WalkLocked", s.WalkLocked},
                 {"RidingLift", s.RidingLift},
                 {"LiftRising", s.LiftRising},
                 {"WasAirborne", s.WasAirborne},
                 {"Dying", s.Dying},
                 {"GoalReached", s.GoalReached},
                 {"GoalLit", s.GoalLit},
                 {"RightHeld", s.RightHeld},
                 {"LeftHeld", s.LeftHeld},
                 {"UpHeld", s.UpHeld},
                 {"DownHeld", s.DownHeld},
                 {"JumpHeld", s.JumpHeld},
                 {"WarpALock", s.WarpALock},
                 {"WarpBLock", s.WarpBLock},
                 {"WarpCLock", s.WarpCLock},
                 {"SpikeSummoned", s.SpikeSummoned},
                 {"ScrollRightOk", s.ScrollRightOk},
                 {"ScrollLeftOk", s.ScrollLeftOk},
                 {"ScrollUpOk", s.ScrollUpOk},
                 {"ScrollDownOk", s.ScrollDownOk},
                 {"HeroRising", s.HeroRising},
                 {"HeroSinking", s.HeroSinking},
                 {"BonusLivesTaken", s.BonusLivesTaken},
                 {"SoundLock", s.SoundLock},
                 {"WaitDialogRequested", s.WaitDialogRequested},
                 {"Stage13Trigger", s.Stage13Trigger},
                 {"Stage17Lift", s.Stage17Lift},
                 {"Stage21Trigger", s.Stage21Trigger},
                 {"Stage22Trigger", s.Stage22Trigger},
                 {"Stage80Trigger", s.Stage80Trigger}};
    for (const auto& f : flags) c.Flag(f.name, f.v);
    for (int i = 0; i < kSprings; ++i) c.Flag({"SpringPressed", i}, s.SpringPressed[i]);

    const StepSizes& steps = Steps();
    for (size_t i = 0; i < std::size(kStepRules); ++i) {
        const StepRule& rule = kStepRules[i];
        if (rule.param == Param::Stage81SpikeStep)
            c.OneOf(rule.name, rule.read(s), {0, steps.sizes[i], -steps.sizes[i], kStage81FastStep, -kStage81FastStep});
        else
            c.Step(rule.name, rule.read(s), steps.sizes[i]);
    }
    for (int i = 0; i < kStage16Steps; ++i) c.Step({"Stage16SpikeStep", i}, s.Stage16SpikeStep[i], steps.stage16);
    return c.broken;
}

Report Run(const Options& options, std::ostream* log) {
    Report report;
    Driver(options, report, log).Run();
    return report;
}

std::string Format(const Report& r, const Options& o) {
    std::ostringstream out;
    out << "pelo-soak: seed " << o.seed << ", " << r.frames << " frames in " << r.episodes << " episodes; " << r.replays
        << " stage entries played a recorded clear to its end (" << r.replaysToGoal << " reached the goal)\n";
    out << "record        frames   deaths   clears  overflow-skipped steps\n";
    for (const auto& [name, c] : r.records) {
        char line[128];
        std::snprintf(line, sizeof line, "%-10s %9ld %8ld %8ld %8ld\n", name.c_str(), c.frames, c.deaths, c.clears,
                      c.overflowSteps);
        out << line;
    }
    out << "commands:";
    for (const auto& [name, n] : r.commands) out << ' ' << name << ' ' << n << ';';
    out << "\nfaults: " << r.faults << '\n';
    for (const auto& [rule, n] : r.faultsByRule) out << "  " << rule << ": " << n << '\n';
    for (const std::string& line : r.faultLines) out << "  " << line << '\n';
    return out.str();
}

}  // namespace pelo::soak
