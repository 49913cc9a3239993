// Recorded runs headless: the lines a recording adds to the script language,
// the check of a recording's end state, and a run recorded through the
// window's driver (a real clock that moves while the game reads it, status
// ticks falling between keys, key repeats, the joystick, the dialogs)
// replayed to the same state after every frame.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "driver/driver.h"
#include "session/recorder.h"
#include "session/script.h"
#include "stages/catalogue.h"

namespace pelo::session {
namespace {

TEST(RecordedScript, ReadsTheRecordingsLinesAndRefusesBadOnes) {
    std::istringstream good(
        "#! --stage 0 --wait -5 --input-mode 2 --song 1 --clock 420\n"
        "at 500 501 503\ntick\nfps\nstick -1 0 167\nmenu wait\nclose wait\nmenu quit\n1 -\n"
        "#state {\"HeroX\":3}\n");
    Script script;
    ASSERT_EQ(ParseScript(good, script), "");
    EXPECT_TRUE(script.timed);
    EXPECT_EQ(script.endState, "{\"HeroX\":3}");
    ASSERT_EQ(script.lines.size(), 8u);
    EXPECT_EQ(script.Clock(script.lines[0]), (std::vector<uint32_t>{500, 501, 503}));
    EXPECT_EQ(script.Stick(script.lines[3]), (JoyReading{-1, 0, 167}));
    EXPECT_EQ(script.lines[5].kind, Line::Kind::CloseWait);
    Options o;
    ASSERT_EQ(ParseArgs(script.args, o), "");
    EXPECT_EQ(o.wait, -5);  // a hand-edited settings file's wait: no waiting
    EXPECT_EQ(o.inputMode, 2);
    EXPECT_EQ(*o.clock, 420u);

    for (const char* bad :
         {"at\n", "at 5 x\n", "at -1\n", "stick 1 2\n", "tick 2\n", "fps now\n", "close stage\n", "menu panic\n"}) {
        std::istringstream in(bad);
        Script s;
        EXPECT_NE(ParseScript(in, s), "") << bad;
    }
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--clock", "-1"}, {"--song", "-1"}, {"--input-mode", "40000"}, {"--clock"}}) {
        Options refused;
        EXPECT_NE(ParseArgs(bad, refused), "") << bad[0];
    }
}

TEST(RecordedScript, StateDifferenceNamesTheFirstFieldThatDiffers) {
    GameState s;
    s.HeroX = 120;
    s.BlockX[3] = 7;
    const std::string json = ToJson(s);
    EXPECT_EQ(StateDifference(s, json), "");
    GameState moved = s;
    moved.HeroX = 118;
    moved.RandomState = 5;
    EXPECT_EQ(StateDifference(moved, json), "HeroX is 118, recorded 120");
    GameState block = s;
    block.BlockX[3] = 8;
    EXPECT_EQ(StateDifference(block, json), "BlockX[3] is 8, recorded 7");
    EXPECT_EQ(StateDifference(s, json.substr(0, json.size() / 2)), "the recorded state cannot be read");
    EXPECT_EQ(StateDifference(s, "{\"HeroX\":120}"), "BlockX[0] is missing from the recorded state");
    EXPECT_EQ(StateDifference(s, json.substr(0, json.size() - 1) + ",\"Later\":1}"),
              "the recorded state has a field this program does not know: Later");
}

// A joystick that reads a given answer.
class Stick : public JoystickDevice {
public:
    JoyInfo info{kJoyUnplugged};
    JoyInfo Query() override { return info; }
};

// The window as its driver sees it, on a test's clock that moves on by a
// millisecond at every reading (so a frame's readings differ): the frame
// timer and the status timer ring as they fall due, the caption is refreshed
// around each frame, and every input is recorded where the driver hands it
// to the game.
class Window final : public Place, public SoundOut, public SettingsFile {
public:
    Game g = BuiltInGame();
    std::string text;
    Recorder rec{[this](const std::string& t) { text += t; }};
    Stick stick;
    DeviceJoystick port{stick};
    std::optional<Driver> d;
    uint32_t clock = 3000;
    uint32_t frameDue = 3000;
    std::vector<uint16_t> path;  // the checkpoint after each frame

    Window() {
        g.sound = this;
        g.settings = this;
        g.joystick = &port;
        d.emplace(g, static_cast<Place&>(*this), &rec);
        d->StartUp();
        d->StartTicking();
    }
    uint32_t Now() override { return clock++; }
    void ShowFrame(const Game&, bool) override { path.push_back(Checkpoint(g.s)); }
    void DismissWaitDialog() override { d->WaitDialogClosed(); }
    // The library numbers the songs it loads from 1.
    void LoadSong(int32_t& handle, const char*) override { handle = ++songs; }
    int32_t songs = 0;
    void Load(GameState& s) override { s.WaitMs = 30; }

    // Time passes: the two timers ring as they fall due, the frame's first.
    void Pass(uint32_t ms) {
        const uint32_t until = clock + ms;
        for (;;) {
            const uint32_t tick = d->TickTimerAt();
            const bool frame = static_cast<int32_t>(frameDue - tick) <= 0;
            const uint32_t at = frame ? frameDue : tick;
            if (static_cast<int32_t>(at - until) > 0) break;
            if (static_cast<int32_t>(at - clock) > 0) clock = at;
            if (frame)
                frameDue = clock + d->FrameTimerWoke();
            else
                d->StatusTimerRang();
        }
        if (static_cast<int32_t>(until - clock) > 0) clock = until;
    }
    // Until the next frame has run.
    void Frame() {
        for (const size_t before = path.size(); path.size() == before;) Pass(1);
    }
};

TEST(RecordedRun, ReplaysToTheSameStateAfterEveryFrame) {
    Window w;
    w.Pass(400);
    for (int i = 0; i < 5; ++i) w.Frame();
    w.d->Choose(Menu::Start);
    // Stage 1's replay played by hand: releases and presses in an order of
    // their own, a tick among them, and each held key's repeat every frame.
    std::ifstream file(PELO_REPLAY_DIR "/stage01.txt");
    Script stage01;
    ASSERT_EQ(ParseScript(file, stage01), "");
    uint8_t held = 0;
    bool cleared = false;
    for (const Line& line : stage01.lines) {
        if (line.kind != Line::Kind::Hold) continue;
        for (const KeyInfo& k : kKeyTable)
            if (!(held & k.bit) && (line.keys & k.bit)) w.d->Key(k.code, true);
        w.Pass(3);
        for (const KeyInfo& k : kKeyTable)
            if ((held & k.bit) && !(line.keys & k.bit)) w.d->Key(k.code, false);
        held = line.keys;
        for (long f = 0; f < line.count; ++f) {
            for (const KeyInfo& k : kKeyTable)
                if (held & k.bit) w.d->Key(k.code, true);
            w.Frame();
        }
    }
    // On through the clear: the draw re-seeds from the clock in mid-frame.
    for (int f = 0; f < 400 && !cleared; ++f) {
        w.Frame();
        cleared = w.g.s.StageNo != 1;
    }
    EXPECT_TRUE(cleared);
    // Right, then Left, between two frames: Left wins, as no held line would
    // have it. Left let go, Right's repeat takes her right again by itself.
    for (int f = 0; f < 40 && w.g.s.PlayPhase != kPlaying; ++f) w.Frame();
    ASSERT_EQ(w.g.s.PlayPhase, kPlaying);
    w.d->Key(key::Right, true);
    w.d->Key(key::Left, true);
    w.Frame();
    w.d->Key(key::Left, false);
    w.Frame();
    w.d->Key(key::Right, true);
    w.Frame();
    EXPECT_EQ(w.g.s.RightHeld, kTrue);
    w.d->Key(key::Right, false);
    w.Frame();
    // The joystick, a pause, and the wait dialog answered and closed.
    w.d->Choose(Menu::Joystick);
    const JoyInfo readings[] = {{0, 65535, 32768, 0}, {0, 65535, 32768, 1}, {kJoyUnplugged}, {0, 0, 0, 3}};
    for (const JoyInfo& r : readings) {
        w.stick.info = r;
        for (int f = 0; f < 6; ++f) w.Frame();
    }
    w.d->Choose(Menu::Pause);
    w.Frame();
    w.d->Choose(Menu::WaitSetting);
    w.Pass(100);
    EXPECT_EQ(w.d->AnswerWaitDialog("x1"), WaitAnswer::Refused);  // the dialog stays
    EXPECT_EQ(w.d->AnswerWaitDialog("40"), WaitAnswer::Accepted);
    w.Frame();
    w.d->Choose(Menu::WaitSetting);
    w.Frame();
    w.d->WaitDialogClosed();  // its close box
    // A restart whose new copy did not start: the song is loaded again.
    w.d->Choose(Menu::Restart);
    EXPECT_EQ(w.g.s.MusicHandle, 2);
    w.Frame();
    w.d->Choose(Menu::Quit);
    w.rec.End(w.g.s);

    const std::string& text = w.text;
    bool twoReadings = false;  // a frame that read the clock twice, and at two times
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string verb;
        uint32_t a = 0, b = 0;
        twoReadings = twoReadings || ((words >> verb >> a >> b) && verb == "at" && a != b);
    }
    EXPECT_TRUE(twoReadings);
    EXPECT_NE(text.find("\ntick\n"), std::string::npos) << "the status timer's ticks";
    EXPECT_NE(text.find("\nfps\n"), std::string::npos) << "the caption's refreshes";
    EXPECT_NE(text.find("\nkey down Space\n"), std::string::npos) << "keys out of the hold order stay single";
    EXPECT_NE(text.find("\nstick 1 0 1\n"), std::string::npos);
    EXPECT_NE(text.find("\nwait x1\nwait 40\n"), std::string::npos);
    EXPECT_EQ(text.find("\nwait 40\nclose wait\n"), std::string::npos) << "the OK closed it";
    EXPECT_NE(text.find("\nclose wait\nmenu restart\n"), std::string::npos);
    EXPECT_NE(text.find("\nmenu quit\n#state "), std::string::npos);

    std::istringstream in(text);
    Script script;
    Options o;
    ASSERT_EQ(ParseReplay(in, script, o), "");
    auto r = std::make_unique<Result>();
    RunScript(o, script, *r, nullptr);
    EXPECT_TRUE(r->failedExpectations.empty()) << r->failedExpectations.front();
    ASSERT_EQ(r->path.size(), w.path.size());
    for (size_t f = 0; f < w.path.size(); ++f) ASSERT_EQ(r->path[f], w.path[f]) << "frame " << f;
    EXPECT_EQ(StateDifference(r->game().s, script.endState), "");
    EXPECT_EQ(StateDifference(r->game().s, ToJson(w.g.s)), "");
}

}  // namespace
}  // namespace pelo::session
