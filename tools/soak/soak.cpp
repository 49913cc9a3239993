#include "soak.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <ostream>
#include <sstream>

#include "flow/commands.h"
#include "flow/frame.h"
#include "flow/frame_logic.h"
#include "flow/input.h"
#include "flow/status_tick.h"
#include "play/draw.h"
#include "play/scroll.h"
#include "play/steps.h"
#include "session/script.h"
#include "stages/catalogue.h"
#include "stages/scripts.h"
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

private:
    uint64_t state_;
};

class FakeJoystick : public JoystickDevice {
public:
    JoyInfo next;
    JoyInfo Query() override { return next; }
};

// Simulated time; records what the checks need of the core's requests.
class SoakHost : public Host {
public:
    uint32_t now = 0;
    bool stageDialog = false;
    bool waitDialog = false;
    std::map<Command, bool> enabled;  // a command never touched is enabled
    std::vector<int> strayEffects;
    FakeJoystick joystick;

    uint32_t TickCount() override { return now; }
    void ReadSettings(GameState& s) override {
        s.WaitMs = 33;  // the shipped settings line
        s.InputMode = 0;
    }
    void PollJoystick(GameState& s) override { pelo::PollJoystick(s, joystick); }
    void PlayEffect(int32_t n) override {
        if (n < 1 || n > 10) strayEffects.push_back(n);
    }
    void EnableCommand(Command c, bool on) override { enabled[c] = on; }
    bool Enabled(Command c) const {
        const auto it = enabled.find(c);
        return it == enabled.end() || it->second;
    }
    void ShowStageSelect() override { stageDialog = true; }
    void ShowWaitDialog() override { waitDialog = true; }
};

// Block 1 minus block 0 of the bonus records; scrolling moves both alike.
constexpr int kBonusSpanX = 600 - 16;
constexpr int kBonusSpanY = 2000 - -20;

std::string RecordInPlay(const GameState& s) {
    if (s.StageNo == kTitleStage) return "title";
    if (s.StageNo == kEndingStage) return "ending";
    if (s.BlockX[1] - s.BlockX[0] == kBonusSpanX && s.BlockY[1] - s.BlockY[0] == kBonusSpanY)
        return s.BonusDraw <= 47 ? "bonus A" : "bonus B";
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

// Every record, or those of `only` ("title", "1".."22", "80", "81", "A", "B", "ending").
std::vector<Start> Starts(const std::vector<std::string>& only) {
    std::vector<Start> all = {{"title", kTitleStage, 0}};
    for (int n = 1; n <= 22; ++n) all.push_back({"stage " + std::to_string(n), n, 0});
    all.push_back({"stage 80", 80, 0});
    all.push_back({"stage 81", 81, 0});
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

constexpr int kStages[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 80, 81};
constexpr uint32_t kStatusTickMs = 80;
enum HeldKeys : uint8_t { kL = 1, kR = 2, kU = 4, kD = 8, kJ = 16 };
constexpr struct {
    uint8_t bit;
    int code;
} kKeys[] = {{kL, key::Left}, {kR, key::Right}, {kU, key::Up}, {kD, key::Down}, {kJ, key::Space}};

class Driver {
public:
    Driver(const Options& o, Report& r, std::ostream* log)
        : o_(o), r_(r), log_(log), rng_(o.seed), starts_(Starts(o.records)) {
        g_.host = &host_;
        g_.s.RandomState = static_cast<uint32_t>(o.seed * 2654435761u) & kRandomMask;
        StartUp(g_);
        for (int n : kStages)
            if (FindStage(n)) designed_.push_back(n);
        if (designed_.empty()) designed_.push_back(1);
        LoadReplays();
    }
    ~Driver() { g_.host = &Game::NullHost(); }

    void Run() {
        const auto began = std::chrono::steady_clock::now();
        while (r_.frames < o_.frames) {
            BeginEpisode();
            for (long f = 0; (f < episodeLength_ || replay_) && r_.frames < o_.frames; ++f) {
                Events();
                Frame();
                if (o_.dumpAt && r_.frames == *o_.dumpAt) {
                    r_.dump = ToJson(g_.s);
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
    void Note(const char* name) { ++r_.commands[name]; }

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
            std::ifstream in(file);
            session::Script script;
            session::Options args;
            if (!ParseScript(in, script).empty() || !ParseArgs(script.args, args).empty()) continue;
            // A run recorded on its own seed or wait leans on the draws and the
            // clock of that run (the whole-road ones do), which an episode here
            // does not reproduce; only plain one-stage clears open episodes.
            const session::Options plain;
            if (args.seed != plain.seed || args.wait != plain.wait) continue;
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
            episodeLength_ = 20000;
            CommitWait(g_, 100);
        } else if (rng_.OneIn(5)) {
            static constexpr int32_t waits[] = {1, 10, 33, 50, 100};
            CommitWait(g_, waits[rng_.Below(5)]);  // as the wait dialog would
        }
        Enter();
    }

    // Onto the episode's record, by one of the ways the game gets there.
    void Enter() {
        reenterIn_ = -1;
        replay_ = nullptr;  // one cut short by the end of its episode
        GameState& s = g_.s;
        const std::vector<session::Script>* replays = nullptr;
        if (const auto it = replays_.find(start_->name); it != replays_.end()) replays = &it->second;
        const bool replay = replays && s.InputMode != 2 && rng_.OneIn(2);
        if (replay) RestartProgram();  // replays were recorded from a fresh start
        if (start_->bonus) {
            // As a clear gets there: a regular stage, then the draw, then the bonus record.
            const int after = replay ? 1 : designed_[static_cast<size_t>(rng_.Below(std::ssize(designed_)))];
            Guarded([&] { SetUpStage(g_, StageByNumber(after)); });
            s.BonusDraw = static_cast<uint8_t>(start_->bonus == 'A' ? rng_.Between(45, 47) : rng_.Between(48, 50));
            Guarded([&] { SetUpStage(g_, start_->bonus == 'A' ? BonusStageA() : BonusStageB()); });
        } else if (start_->stage == kTitleStage) {
            Guarded([&] { BackToTitleCommand(g_); });
        } else if (start_->stage == kEndingStage) {
            Guarded([&] { SetUpStage(g_, EndingRecord()); });
        } else if (replay) {
            Guarded([&] { SetUpStage(g_, StageByNumber(start_->stage)); });
        } else if (start_->stage == 1 && rng_.OneIn(2)) {
            Guarded([&] { StartCommand(g_); });
        } else if (rng_.OneIn(2)) {
            StageSelectGo(g_, start_->stage);  // switched to by the next frame's logic
        } else {
            Guarded([&] { SetUpStage(g_, RestartTable(start_->stage)); });
        }
        if (replay) {
            replay_ = &(*replays)[static_cast<size_t>(rng_.Below(std::ssize(*replays)))];
            replayLine_ = 0;
            replayLeft_ = 0;
        }
    }

    // As the restart command does it: a new program with a new window.
    void RestartProgram() {
        g_ = Game{};
        g_.host = &host_;
        g_.s.RandomState = static_cast<uint32_t>(rng_.Below(1 << 24));
        host_.enabled.clear();
        host_.stageDialog = host_.waitDialog = false;
        held_ = 0;
        holdLeft_ = 0;
        resumeIn_ = -1;
        StartUp(g_);
        Note("program restarted");
    }

    // A menu command, only while the window lets it be chosen.
    template <class F>
    void Choose(pelo::Command c, const char* name, F&& command) {
        if (!host_.Enabled(c)) return;
        Guarded(command);
        Note(name);
    }

    // Everything that happens between two frames; a replay in progress has
    // them all to itself.
    void Events() {
        GameState& s = g_.s;
        if (replay_) {
            ReplayKeys();
            return;
        }
        // The stage select dialog, once shown: Go with a good or a refused entry, or its close box.
        if (host_.stageDialog) {
            if (rng_.OneIn(40)) {
                std::optional<int> stage;
                if (rng_.Below(10) < 7) stage = kStages[rng_.Below(std::ssize(kStages))];
                Guarded([&] { StageSelectGo(g_, stage); });
                host_.stageDialog = false;
                Note("stage select Go");
            } else if (rng_.OneIn(150)) {
                host_.stageDialog = false;  // shown again by the next frame while PlayPhase is 7
                Note("stage select closed");
            }
        }
        // The wait dialog: OK with a wait of 1 to 100, or its close box.
        if (host_.waitDialog) {
            if (rng_.OneIn(100)) {
                Guarded([&] { CommitWait(g_, static_cast<int32_t>(rng_.Between(1, 100))); });
                Guarded([&] { WaitDialogClosed(g_); });
                host_.waitDialog = false;
                Note("wait OK");
            } else if (rng_.OneIn(400)) {
                Guarded([&] { WaitDialogClosed(g_); });
                host_.waitDialog = false;
                Note("wait closed");
            }
        }
        if (resumeIn_ >= 0 && resumeIn_-- == 0 && s.PlayPhase == kPaused)
            Choose(pelo::Command::Pause, "resume", [&] { PauseCommand(g_); });
        if (rng_.OneIn(4000)) {
            Choose(pelo::Command::Pause, "pause", [&] { PauseCommand(g_); });
            if (s.PlayPhase == kPaused) resumeIn_ = rng_.Between(1, 300);
        }
        if (rng_.OneIn(30000)) {
            Guarded([&] { PanicCommand(g_); });  // the button is always there
            resumeIn_ = rng_.Between(1, 300);
            Note("panic");
        }
        if (rng_.OneIn(3000)) Choose(pelo::Command::Summon, "summon", [&] { SummonCommand(g_); });
        if (rng_.OneIn(60000)) Choose(pelo::Command::BackToTitle, "back to title", [&] { BackToTitleCommand(g_); });
        if (rng_.OneIn(60000)) Choose(pelo::Command::Start, "start", [&] { StartCommand(g_); });
        if (rng_.OneIn(40000)) Choose(pelo::Command::Joystick, "joystick switch", [&] { JoySwitchCommand(g_); });
        if (!host_.waitDialog && rng_.OneIn(5000))
            Choose(pelo::Command::WaitSetting, "wait menu", [&] { WaitMenuCommand(g_); });
        // A stage select dialog left open from earlier can be answered in any phase.
        if (rng_.OneIn(50000)) {
            Guarded([&] { StageSelectGo(g_, kStages[rng_.Below(std::ssize(kStages))]); });
            Note("stage select Go, late");
        }
        // After a game over, back to the episode's record before long.
        if (start_->stage != kTitleStage && s.StageNo == kTitleStage && s.PlayPhase == kTitle && reenterIn_ < 0)
            reenterIn_ = rng_.Between(0, 150);
        if (reenterIn_ >= 0 && reenterIn_-- == 0) Enter();
        if (replay_)
            ReplayKeys();  // Enter may have opened one
        else
            Keys();
    }

    // The next frame's keys from the replay in progress; random play takes
    // over where it ends.
    void ReplayKeys() {
        GameState& s = g_.s;
        while (replayLeft_ == 0 && replayLine_ < replay_->lines.size()) {
            const session::Line& line = replay_->lines[replayLine_++];
            if (line.kind == session::Line::Kind::Menu) {
                Guarded([&] {
                    if (line.word == "start")
                        StartCommand(g_);
                    else if (line.word == "pause")
                        PauseCommand(g_);
                    else if (line.word == "title")
                        BackToTitleCommand(g_);
                    else
                        SummonCommand(g_);
                });
            } else if (line.kind == session::Line::Kind::Hold) {
                const uint8_t keys = static_cast<uint8_t>(line.keys);  // the same LRUDJ bits
                for (const auto& k : kKeys)
                    if ((held_ & k.bit) && !(keys & k.bit)) Guarded([&] { KeyUp(s, k.code); });
                for (const auto& k : kKeys)
                    if (!(held_ & k.bit) && (keys & k.bit)) Guarded([&] { KeyDown(s, k.code); });
                held_ = keys;
                replayLeft_ = line.count;
            }
        }
        if (replayLeft_ > 0) {
            --replayLeft_;
            return;
        }
        ++r_.replays;  // played to its end; one cut short by its episode's end is not counted
        r_.replaysToGoal += s.GoalReached == kTrue;
        replay_ = nullptr;
        holdLeft_ = 0;
    }

    void Keys() {
        GameState& s = g_.s;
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
            for (const auto& k : kKeys)
                if ((held_ & k.bit) && !(keys & k.bit)) Guarded([&] { KeyUp(s, k.code); });
            for (const auto& k : kKeys)
                if (!(held_ & k.bit) && (keys & k.bit)) Guarded([&] { KeyDown(s, k.code); });
            held_ = keys;
        } else {
            // Key repeat of what is held.
            for (const auto& k : kKeys)
                if ((held_ & k.bit) && rng_.OneIn(4)) Guarded([&] { KeyDown(s, k.code); });
        }
        // The same hands on a joystick, which now and then is not there at all.
        JoyInfo& joy = host_.joystick.next;
        joy = {};
        joy.x = held_ & kL ? 0 : held_ & kR ? 65535 : static_cast<uint32_t>(rng_.Between(12288, 53248));
        joy.y = held_ & kU ? 0 : held_ & kD ? 65535 : 32768;
        joy.buttons = held_ & kJ ? (rng_.OneIn(20) ? 3 : 1) : 0;
        if (rng_.OneIn(200)) joy.result = kJoyUnplugged;
    }

    void Frame() {
        GameState& s = g_.s;
        const bool wasDying = s.Dying == kTrue, wasClearing = s.GoalReached == kTrue;
        const int skipped = SoakFrame(g_, GameSheets());
        // The frame's work plus its wait; now and then a slow one.
        host_.now += static_cast<uint32_t>(std::max<int32_t>(s.FrameWait, 1));
        if (rng_.OneIn(10)) host_.now += static_cast<uint32_t>(rng_.Below(40));
        while (host_.now - lastTick_ >= kStatusTickMs) {
            Guarded([&] { StatusTick(g_); });
            lastTick_ += kStatusTickMs;
        }
        RefreshFps(s, host_.now);
        ++r_.frames;

        RecordCount& count = r_.records[RecordInPlay(s)];
        ++count.frames;
        count.overflowSteps += skipped;
        count.deaths += !wasDying && s.Dying == kTrue;
        count.clears += !wasClearing && s.GoalReached == kTrue;
        Check();
    }

    void Check() {
        const GameState& s = g_.s;
        std::vector<std::string> broken = CheckState(s);
        if (host_.Enabled(Command::Summon) && (s.PlayPhase != kPlaying || s.StageNo == kEndingStage))
            broken.push_back("Syokan enabled with PlayPhase " + std::to_string(s.PlayPhase) + " on stage " +
                             std::to_string(s.StageNo));
        for (int n : host_.strayEffects) broken.push_back("PlayEffect " + std::to_string(n) + " names no effect");
        host_.strayEffects.clear();
        // Every pixel shown stays opaque; checked now and then, it costs a pass over the buffer.
        if (r_.frames % 16 == 0) {
            for (uint32_t p : g_.backBuffer.pixels)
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
    SoakHost host_;
    Game g_;
    std::vector<Start> starts_;
    const Start* start_ = nullptr;
    long episode_ = 0;
    long episodeLength_ = 0;
    long reenterIn_ = -1;
    long resumeIn_ = -1;
    uint8_t held_ = 0;
    long holdLeft_ = 0;
    uint32_t lastTick_ = 0;
    std::map<std::string, std::vector<session::Script>> replays_;  // by the record they start on
    std::vector<int> designed_;                                // stages in the catalogue
    const session::Script* replay_ = nullptr;
    size_t replayLine_ = 0;
    long replayLeft_ = 0;
};

}  // namespace

std::vector<std::string> CheckState(const GameState& s) {
    Checker c;
    // What the frame loop is doing, and where.
    c.OneOf("PlayPhase", s.PlayPhase, {0, 1, 2, 3, 4, 7, 8});
    c.OneOf("StageNo", s.StageNo,
            {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 24, 80, 81});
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
    c.Relation(s.HeroY <= 2000 || s.RidingLift == kTrue, "HeroY below the fall-out guard's 2000");
    if (s.Dying == kTrue)
        c.Range("SequenceTicks", s.SequenceTicks, 0, 71);  // the restart comes at 72
    else if (s.GoalReached == kTrue)
        c.Range("SequenceTicks", s.SequenceTicks, 0, 70);  // the next stage at 71
    else
        c.Range("SequenceTicks", s.SequenceTicks, 0, 0);

    // Cyclic counters.
    c.Range("FrameTick", s.FrameTick, 1, 1000);
    c.Range("LiftClockA", s.LiftClockA, 1, 50);
    c.Range("LiftClockB", s.LiftClockB, 1, 110);
    c.Range("AnimPhase", s.AnimPhase, 1, 3);
    c.Range("ScriptClock", s.ScriptClock, 0, 30000);
    c.Range("ClimbTicks", s.ClimbTicks, 0, 10);
    c.Range("TitleTicks", s.TitleTicks, 0, 20);
    c.Range("TitlePose", s.TitlePose, 0, 7);
    c.Range("EndingTicks", s.EndingTicks, 0, 20000);
    c.Range("SoundLockTicks", s.SoundLockTicks, 1, 4);
    c.Range("FpsFrames", s.FpsFrames, 0, 1'000'000);

    // Counters of the game.
    c.Range("DonutCount", s.DonutCount, 0, 9);
    c.Range("Lives", s.Lives, 0, 32767);
    c.Range("BonusDraw", s.BonusDraw, 1, 50);
    c.Range("SummonTicks", s.SummonTicks, 1, 32767);
    c.Range("SummonRadius", s.SummonRadius, 3, 120);

    // The heroine.
    c.OneOf("Facing", s.Facing, {-1, 0});
    c.OneOf("WalkStep", s.WalkStep, {0, 6});
    c.OneOf("VertStep", s.VertStep, {0, 10});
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

    // Script steps keep their size and only change sign.
    c.Step("Stage12SpikeStep", s.Stage12SpikeStep, 3);
    for (int i = 0; i < kStage16Steps; ++i) c.Step({"Stage16SpikeStep", i}, s.Stage16SpikeStep[i], 4);
    c.Step("Stage21Spike5Step", s.Stage21Spike5Step, 4);
    c.Step("Stage21Spike6Step", s.Stage21Spike6Step, 4);
    c.Step("Stage21Spike7Step", s.Stage21Spike7Step, 8);
    c.Step("Stage21Spike8StepX", s.Stage21Spike8StepX, 12);
    c.Step("Stage21Spike8StepY", s.Stage21Spike8StepY, 22);
    c.Step("Stage21Spike9StepX", s.Stage21Spike9StepX, 8);
    c.Step("Stage21Spike9StepY", s.Stage21Spike9StepY, 20);
    c.Step("Stage21Spike10StepX", s.Stage21Spike10StepX, 10);
    c.Step("Stage21Spike10StepY", s.Stage21Spike10StepY, 18);
    c.Step("Stage22SpikeStep", s.Stage22SpikeStep, 11);
    c.OneOf("Stage81SpikeStep", s.Stage81SpikeStep, {0, 15, -15, 27, -27});
    return c.broken;
}

int SoakFrame(Game& g, const Sheets& sheets) { return RunFrame(g, sheets); }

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
