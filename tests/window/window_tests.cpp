// The window's additions beyond the game, offscreen: the zoom (whole blocks
// for every play-area pixel, fonts drawn larger, dialogs following, the keys
// and the remembered choice), a run recorded in the window and replayed
// headless, and a run replayed in the window.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "qt/controls.h"
#include "qt/main_form.h"
#include "qt/zoom.h"
#include "support/file_kinds.h"
#include "support/qt_environment.h"
#include "window_fixture.h"

namespace pelo::shell {
namespace {

namespace fs = std::filesystem;

// Each pass opens the window at one zoom and asks two things: that each widget has its zoom 1
// geometry times the zoom, and that the grabbed picture repeats each game pixel as a zoom by zoom
// square of one colour.
TEST_F(WindowTest, ZoomShowsEveryPixelAsAWholeBlock) {
    for (int zoom : {2, 3}) {
        ShellOptions o = Options();
        o.zoom = zoom;
        MainForm& f = Open(std::move(o));
        Trigger(Command::Start);
        for (int i = 0; i < 12; ++i) f.Frame();
        EXPECT_EQ(f.centralWidget()->size(), QSize(412, 321) * zoom);
        EXPECT_EQ(f.PlayAreaView()->geometry(), QRect(0, 0, 321 * zoom, 321 * zoom));
        // The panel starts at 323 and is 89 wide, so it ends at 412, the content's full width. At
        // zoom 2 it stands at 646 and measures 178 by 466.
        EXPECT_EQ(f.StatusPanelView()->geometry(), QRect(QPoint(323, 0) * zoom, QSize(89, 233) * zoom));
        EXPECT_EQ(f.StatusPanelView()->stageLabel->font().pixelSize(), 19 * zoom) << "drawn at the larger size";
        QMenu* menu = f.menuBar()->actions().front()->menu();
        EXPECT_EQ(menu->font().pixelSize(), 13 * zoom);
        EXPECT_GE(menu->minimumWidth(), menu->fontMetrics().horizontalAdvance(QStringLiteral("タイトルに戻る(B)")) +
                                            menu->actionGeometry(menu->actions().front()).height())
            << "room for the longest caption beside a check column as tall as its row";

        // Converted to a fixed 32-bit format so that pixel() gives back plain colours whatever
        // format the grab had.
        const QImage shot = f.PlayAreaView()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shot.size(), QSize(321, 321) * zoom);
        const PixelBuffer& back = f.GameRef().backBuffer;
        // Mismatches are counted and checked once after the loops, since a check per pixel would
        // print thousands of failures for a single fault.
        int wrong = 0;
        for (int y = 0; y < kPlayArea; ++y)
            for (int x = 0; x < kPlayArea; ++x)
                for (int dy = 0; dy < zoom; ++dy)
                    for (int dx = 0; dx < zoom; ++dx) {
                        // The border is added before scaling because it is zoomed too: game pixel
                        // (x, y) covers the square that starts at (kBorder + x) * zoom, and dx and
                        // dy walk over that square.
                        const QRgb got =
                            shot.pixel((PlayArea::kBorder + x) * zoom + dx, (PlayArea::kBorder + y) * zoom + dy);
                        // The top byte is forced to FF on both sides, so a difference in alpha
                        // does not count, just one in colour.
                        wrong += (got | 0xff000000u) != (back.At(x, y) | 0xff000000u);
                    }
        EXPECT_EQ(wrong, 0) << "zoom " << zoom;
        // The border's lines are whole zoomed pixels too.
        EXPECT_EQ(shot.pixel(zoom - 1, zoom - 1), QColor(128, 128, 128).rgb());
        // Together with the line above this pins the edge between two border pixels. At zoom 3,
        // (2, 2) is the last dot of the grey pixel 0 and (3, 3) the first dot of the black pixel
        // 1.
        EXPECT_EQ(shot.pixel(zoom, zoom), QColor(0, 0, 0).rgb());
        // Destroys this pass's window, so f must not be used after it; the next zoom opens a
        // window of its own.
        form.reset();
    }
}

TEST_F(WindowTest, ZoomKeysStepWithinTheRangeAndTheChoiceIsKept) {
    ShellOptions o = Options();
    o.zoomFile = Path("config/pelloria/zoom");
    MainForm& f = Open(std::move(o));
    // Each step starts from the zoom the step before it left. Minus at 1 stays at 1 and the second
    // Plus at 4 stays at 4, so both ends hold; Equal steps up just as Plus does, and 0 goes
    // straight back to 1.
    const struct {
        Qt::Key key;
        int zoom;
    } steps[] = {{Qt::Key_Minus, 1}, {Qt::Key_Plus, 2},  {Qt::Key_Equal, 3}, {Qt::Key_Plus, 4},
                 {Qt::Key_Plus, 4},  {Qt::Key_Minus, 3}, {Qt::Key_0, 1}};
    for (const auto& s : steps) {
        QTest::keyClick(f.PlayAreaView(), s.key, Qt::ControlModifier);
        EXPECT_EQ(f.Zoom(), s.zoom) << QKeySequence(s.key).toString().toStdString();
        // Read after each key and not once at the end, so the choice has to reach the file at
        // once, without waiting for the window to close.
        EXPECT_EQ(ReadZoom(Path("config/pelloria/zoom")), s.zoom);
    }
    // A dialog opened later, and one already open, follow the window.
    QTest::keyClick(f.PlayAreaView(), Qt::Key_Plus, Qt::ControlModifier);
    Trigger(Command::Information);

    ASSERT_TRUE(f.ShownInformation());
    // At zoom 1 the dialog is 274 by 138, so it opens at 548 by 276 here and must grow to 822 by
    // 414 at zoom 3.
    EXPECT_EQ(f.ShownInformation()->size(), QSize(548, 276));
    EXPECT_EQ(f.ShownInformation()->okButton->geometry(), QRect(112, 192, 306, 66));
    // The key goes to the dialog and not to the play area: zooming has to work while a dialog has
    // the keyboard.
    QTest::keyClick(f.ShownInformation(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(f.ShownInformation()->size(), QSize(822, 414));
    EXPECT_EQ(f.ShownInformation()->okButton->font().pixelSize(), 24 * 3);
}

// ReadZoom accepts a whole number from 1 to 4, with white space around it, and answers 1 for
// anything else. A number out of range is not pulled to the nearest end: "5" gives 1, not 4.
TEST(ZoomFile, ReadsOnlyAWholeZoomInRange) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("zoom"));
    EXPECT_EQ(ReadZoom(file), 1) << "no file";
    const struct {
        const char* text;
        int zoom;
    } cases[] = {{"3\n", 3}, {" 2 ", 2}, {"4", 4}, {"0", 1}, {"5", 1}, {"2.5", 1}, {"two", 1}, {"", 1}};
    for (const auto& c : cases) {
        QFile f(file);
        // Emptied at each opening, so the end of a longer text cannot stay behind a shorter one
        // from the next case.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.text);
        f.close();
        EXPECT_EQ(ReadZoom(file), c.zoom) << c.text;
    }
    // An empty string means success. The folders a and a/b do not exist yet, so WriteZoom has to
    // create them.
    EXPECT_EQ(WriteZoom(dir.filePath(QStringLiteral("a/b/zoom")), 2), "");
    EXPECT_EQ(ReadZoom(dir.filePath(QStringLiteral("a/b/zoom"))), 2);
    // By now the path in file is a regular file, so no folder can be made under it, and the
    // failure must come back as a message.
    EXPECT_NE(WriteZoom(file + QStringLiteral("/under/a/file"), 2), "");
    // The tighter side decides: 1920 / 412 allows 4 but 1050 / 340 allows 3, so the answer is 3.
    EXPECT_EQ(FittingZoom({412, 340}, {1920, 1050}), 3);
    // Here 3840 / 412 allows 9 and 2100 / 340 allows 6, but the zoom stops at 4.
    EXPECT_EQ(FittingZoom({412, 340}, {3840, 2100}), 4);
    // Not even zoom 1 fits in 400 by 300; the answer is still 1, never 0.
    EXPECT_EQ(FittingZoom({412, 340}, {400, 300}), 1);
}

// Opening a fifo for reading normally blocks until a writer comes, so a careless read would hang
// the program at start. Both functions must turn away such paths, whether they are named directly
// or reached through a link.
TEST(ZoomFile, NeverWaitsOnNorWritesOverWhatIsNotARegularFile) {
    test::TempFolder dir;
    fs::create_directory(dir / "pelloria");
    // The result is kept because the device checks below depend on it: without the node, the name
    // "../mynull" is skipped and so is the last check.
    const bool device = test::MakeNullDeviceNode(dir / "mynull");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_symlink(dir / "mynull", dir / "pelloria/to-device");
    fs::create_symlink(dir / "fifo", dir / "pelloria/to-fifo");
    // Declared before the first read, so that a call that blocks is covered for the rest of the
    // test.
    const test::HangGuard guard;
    for (const char* name : {"to-device", "to-fifo", "../fifo", "../mynull"}) {
        if (!device && std::string(name).find("null") != std::string::npos) continue;
        const QString file = QString::fromStdString(dir / (std::string("pelloria/") + name));
        // The kind is taken before and compared after, which catches a write that reports an error
        // and yet puts a regular file in the place of the link or the fifo.
        const mode_t before = test::KindAt(file.toStdString());
        EXPECT_EQ(ReadZoom(file), 1) << name;
        EXPECT_NE(WriteZoom(file, 2), "") << name;
        EXPECT_EQ(test::KindAt(file.toStdString()), before) << name;
    }
    // The links were checked by their own paths above; here the fifo itself is checked, in case a
    // write through a link replaced its target.
    EXPECT_EQ(test::KindAt(dir / "fifo"), S_IFIFO);
    if (device) { EXPECT_EQ(test::KindAt(dir / "mynull"), S_IFCHR); }
}

// Plays a little in the window: the title, a start, keys held and repeated
// between frames and ticks, a pause and its resume.
void PlayALittle(MainForm& f) {
    QWidget* area = f.PlayAreaView();
    for (int i = 0; i < 5; ++i) f.Frame();
    f.Tick();
    f.Action(Command::Start)->trigger();
    // Keys pressed before play begins hold nothing, as the bound-key test below shows, so the
    // start gets fifteen frames before the first key.
    for (int i = 0; i < 15; ++i) f.Frame();
    QTest::keyPress(area, Qt::Key_Right);
    for (int i = 0; i < 20; ++i) {
        f.Frame();
        // Ticks fall after frames 0, 3, 6 and so on up to 18, seven in all. The uneven mix means a
        // recording must keep where each tick stood among the frames to replay alike.
        if (i % 3 == 0) f.Tick();
        QTest::keyPress(area, Qt::Key_Right, Qt::NoModifier, -1);  // its repeat
    }
    QTest::keyPress(area, Qt::Key_Space);
    for (int i = 0; i < 6; ++i) f.Frame();
    QTest::keyRelease(area, Qt::Key_Space);
    QTest::keyRelease(area, Qt::Key_Right);
    f.Action(Command::Pause)->trigger();
    // One frame and one tick pass while paused, so the recording has to carry the paused stretch
    // as well as the two commands around it.
    f.Frame();
    f.Tick();
    f.Action(Command::Pause)->trigger();
    for (int i = 0; i < 10; ++i) f.Frame();
}

TEST_F(WindowTest, ARunRecordedInTheWindowReplaysHeadlessToTheSameState) {
    ShellOptions o = Options();
    o.recordFile = Path("run.txt").toStdString();
    MainForm& f = Open(std::move(o));
    PlayALittle(f);
    EXPECT_GT(f.GameRef().s.HeroX, 0);
    // A copy by value, since the game goes away with the window in the next statement.
    const GameState left = f.GameRef().s;
    form.reset();  // the recording ends with the window

    std::ifstream in(Path("run.txt").toStdString());
    session::Script script;
    // The parsers answer with an empty string on success; otherwise the text says what was wrong,
    // and the check prints it.
    ASSERT_EQ(session::ParseScript(in, script), "");
    ASSERT_FALSE(script.endState.empty());
    session::Options options;
    ASSERT_EQ(session::ParseArgs(script.args, options), "");
    auto r = std::make_unique<session::Result>();
    session::RunScript(options, script, *r, nullptr);
    EXPECT_TRUE(r->failedExpectations.empty());
    // PlayALittle runs 5 + 15 + 20 + 6 + 1 + 10 = 57 frames, the paused one included. Change the
    // frames there and this number must follow.
    EXPECT_EQ(r->path.size(), 57u) << "every frame";
    // Two comparisons on purpose: this one against the end state written in the file, the next
    // against the copy taken from the live window. A recording that wrote a wrong end state would
    // pass neither unnoticed.
    EXPECT_EQ(session::StateDifference(r->game().s, script.endState), "");
    EXPECT_TRUE(r->game().s == left);
}

// One run through the window's outside (its panel, menus, dialogs, sound and
// settings file) and the same run replayed headless tell the same events,
// line for line: the rules and the words are the same in both.
TEST_F(WindowTest, TheWindowAndTheHeadlessSessionTellTheSameEvents) {
    std::vector<std::string> shown;
    ShellOptions o = Options();
    o.recordFile = Path("run.txt").toStdString();
    // The callback holds shown by reference and is still called while the window unloads in
    // form.reset(), so shown must live longer than the window.
    o.events = [&](const std::string& line) { shown.push_back(line); };
    MainForm& f = Open(std::move(o));
    PlayALittle(f);
    Trigger(Command::Summon);
    for (int i = 0; i < 8; ++i) {
        f.Frame();
        f.Tick();
    }
    Trigger(Command::Joystick);
    f.Frame();
    Trigger(Command::Joystick);
    Trigger(Command::BackToTitle);
    f.Frame();
    f.Tick();                               // on the title the wait and the restart are offered
    for (int i = 0; i < 25; ++i) f.Tick();  // the title's demo draws its next pose
    // The refresh goes by the clock and not by the number of ticks, so real time has to pass; 1100
    // ms leaves a margin over the second.
    QTest::qWait(1100);
    f.Tick();  // the caption's refresh, a second on
    Trigger(Command::WaitSetting);
    ASSERT_TRUE(f.ShownWaitDialog());
    f.Tick();
    // The second pass uses ShownWaitDialog() again, so the dialog must still be open after OK on
    // "500"; "45" is then typed into the same dialog.
    for (const char* typed : {"500", "45"}) {
        QTest::keyClicks(f.ShownWaitDialog()->entry, QString::fromLatin1(typed));
        f.ShownWaitDialog()->okButton->click();
        f.Frame();
    }
    Trigger(Command::Restart);  // its new copy does not start here
    f.Frame();
    Trigger(Command::Quit);
    // Unloading adds the last events to shown and finishes the recording, so the file can be read
    // only after this.
    form.reset();

    std::ifstream in(Path("run.txt").toStdString());
    session::Script script;
    session::Options options;
    ASSERT_EQ(session::ParseReplay(in, script, options), "");
    // The recorded options do not have to ask for events; set here so that RunScript writes them
    // to out, one line each.
    options.events = true;
    auto r = std::make_unique<session::Result>();
    std::ostringstream out;
    session::RunScript(options, script, *r, &out);
    std::vector<std::string> headless;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        if (line.find(" background") == std::string::npos) headless.push_back(line);  // the session's own
    EXPECT_EQ(session::StateDifference(r->game().s, script.endState), "");
    // Two lists that both lack an event would still be equal. These words prove that the window's
    // run really reached each kind before the lists are compared.
    for (const char* word : {"effect 10", "midi Pause", "check Joystick", "dialog wait", "message", "settings saved",
                             "restart refused", "caption", "random"})
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                                [&](const std::string& l) { return l.find(word) != std::string::npos; }))
            << "no " << word << " among the window's events";
    // Closing the window unloads it, past the run's end: the music stops and
    // the library is closed twice.
    const std::string last = std::to_string(r->session->Frames()) + " ";
    // Taken off the back, so they are listed in reverse: the order in time is Stop, Close, Close.
    // Removing them leaves the part that the headless run also has.
    for (const char* unload : {"midi Close", "midi Close", "midi Stop"}) {
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), last + unload);
        shown.pop_back();
    }
    // Runs to the longer list's end, with "" standing for a line the shorter one lacks, so an
    // extra line fails too. It stops at the first difference, as the lines after it would mostly
    // be shifted.
    for (size_t i = 0; i < std::max(shown.size(), headless.size()); ++i)
        ASSERT_EQ(i < shown.size() ? shown[i] : "", i < headless.size() ? headless[i] : "") << "event " << i;
}

TEST_F(WindowTest, ARunReplayedInTheWindowShowsItsGameAndIgnoresThePlayer) {
    std::istringstream text("#! --stage 1\n10 -\n12 R\n1 RJ\n14 R\n");
    auto script = std::make_shared<session::Script>();
    ASSERT_EQ(session::ParseScript(text, *script), "");
    session::Options options;
    ASSERT_EQ(session::ParseArgs(script->args, options), "");
    auto headless = std::make_unique<session::Result>();
    // The headless run comes first and serves as the reference for the state, and for the picture,
    // that the window must reach from the same script and options.
    session::RunScript(options, *script, *headless, nullptr);

    ShellOptions o = Options();
    o.replay = script;
    o.replayOptions = options;
    MainForm& f = Open(std::move(o));
    // What would act on the run is greyed; leaving, help and the window's own are not.
    for (const Command c : {Command::Start, Command::Pause, Command::BackToTitle, Command::Summon, Command::Joystick,
                            Command::WaitSetting, Command::Restart})
        EXPECT_FALSE(f.Action(c)->isEnabled()) << static_cast<int>(c);
    for (const Command c : {Command::Quit, Command::Help, Command::Information})
        EXPECT_TRUE(f.Action(c)->isEnabled()) << static_cast<int>(c);
    EXPECT_FALSE(f.PanicButton()->isEnabled());
    EXPECT_TRUE(f.ControlsAction()->isEnabled());
    f.Frame();
    EXPECT_TRUE(f.ReplaySign()->isVisible());
    EXPECT_EQ(f.ReplaySign()->Text(), QStringLiteral("リプレイ"));
    // The limit of 60 keeps a replay that never ends from looping for ever; the check after the
    // loop then reports it.
    for (int i = 0; i < 60 && !f.Replay()->Done(); ++i) {
        EXPECT_FALSE(f.Action(Command::Pause)->isEnabled()) << "the run's own pause offers nothing";
        f.Frame();
        // Sent after each frame, so a key or command that got through would change the game and
        // break the state comparison below.
        QTest::keyPress(f.PlayAreaView(), Qt::Key_Left);  // the viewer's keys and menus play nothing
        Trigger(Command::BackToTitle);
    }
    ASSERT_TRUE(f.Replay()->Done());
    EXPECT_EQ(f.ReplaySign()->Text(), QStringLiteral("リプレイ終了"));
    EXPECT_TRUE(f.Replay()->game().s == headless->game().s);
    // Shown() is the picture without border or zoom, so (x, y) matches the back buffer directly,
    // unlike the grab in the zoom test.
    const QImage& shown = f.PlayAreaView()->Shown();
    int wrong = 0;
    for (int y = 0; y < kPlayArea; ++y)
        for (int x = 0; x < kPlayArea; ++x)
            wrong += (shown.pixel(x, y) | 0xff000000u) != (headless->game().backBuffer.At(x, y) | 0xff000000u);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(f.StatusPanelView()->stageLabel->Text(), QStringLiteral("1")) << "its panel shown";
}

// ---- the player's controls, the pause key, the signs, full screen ----

TEST(ControlsFile, TakesOnlyAWholeSoundSetOfBindings) {
    // Serves twice: read back it must give the defaults again, and the bad texts below are made
    // from it by one change each.
    const std::string good = WriteBindings(DefaultBindings());
    std::string why;
    ASSERT_EQ(ParseBindings(good, why), DefaultBindings()) << why;
    Bindings mine = DefaultBindings();
    mine.Key(Control::Jump) = Qt::Key_Z;
    mine.Key(Control::Pause) = Qt::Key_Comma;
    mine.Button(Control::Jump) = 1;  // B
    // An action may go without a pad button, while one without a key is refused, as the "no key
    // for jump" case shows.
    mine.Button(Control::Pause) = kNoButton;
    EXPECT_EQ(ParseBindings(WriteBindings(mine), why), mine) << why;
    QString crlf = QString::fromStdString(good);
    crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    EXPECT_EQ(ParseBindings(crlf.toStdString(), why), DefaultBindings()) << "written on another system";

    // Changes the first place where from occurs. It must occur: otherwise find gives npos and
    // replace throws, so a change in the written format shows up here.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const struct {
        std::string text;
        const char* says;
    } bad[] = {
        {"", "first line"},
        {replaced("pelloria-controls 1", "pelloria-controls 2"), "first line"},
        {replaced("key jump Space", "key jump Left"), "bound twice"},
        {replaced("pad jump a", "pad jump dpleft"), "bound twice"},
        {replaced("key jump Space", "key jump Ctrl+Z"), "line 6"},
        {replaced("key jump Space", "key jump F11"), "line 6"},
        {replaced("key jump Space", "key jump"), "line 6"},
        {replaced("pad jump a", "pad jump trigger"), "line 12"},
        {replaced("key jump Space\n", ""), "no key for jump"},
        {good + "key jump Z\n", "line 14"},
        {replaced("key left", "key sideways"), "line 2"},
        {std::string("pelloria-controls 1\n\0\n", 22), "line 2"},
    };
    for (const auto& c : bad) {
        EXPECT_EQ(ParseBindings(c.text, why), std::nullopt) << c.text;
        // The message is checked as well as the refusal, so a text turned away for the wrong
        // reason fails.
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
    }
}

TEST(ControlsFile, ADamagedFileGivesTheDefaultsAndStaysAsItWas) {
    test::TempFolder dir;
    std::string problem;
    // A missing file is the normal first start: defaults, and nothing to report.
    EXPECT_EQ(ReadBindings(dir / "controls", problem), DefaultBindings());
    EXPECT_EQ(problem, "") << "no file is no problem";
    Bindings mine = DefaultBindings();
    mine.Key(Control::Jump) = Qt::Key_Z;
    ASSERT_EQ(SaveBindings(dir / "a/controls", mine), "");
    EXPECT_EQ(ReadBindings(dir / "a/controls", problem), mine);
    EXPECT_EQ(problem, "");

    const std::string damaged = "pelloria-controls 1\nkey jump\n";
    // The unnamed stream closes at the end of the statement, so the text is on disk before it is
    // read.
    std::ofstream(dir / "controls") << damaged;
    EXPECT_EQ(ReadBindings(dir / "controls", problem), DefaultBindings());
    EXPECT_NE(problem.find("default controls"), std::string::npos) << problem;
    EXPECT_EQ(problem.find('\n'), std::string::npos) << "one line";
    std::ifstream in(dir / "controls");
    // The bytes are compared after the read: falling back to the defaults must not write them over
    // what the player had.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), damaged);

    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    const test::HangGuard guard;
    // As with the zoom file, a fifo must be turned away without waiting on it, and saving must not
    // put a regular file in its place.
    EXPECT_EQ(ReadBindings(dir / "fifo", problem), DefaultBindings());
    EXPECT_NE(problem, "");
    EXPECT_NE(SaveBindings(dir / "fifo", mine), "");
    EXPECT_EQ(test::KindAt(dir / "fifo"), S_IFIFO);
}

// Jump on Z and left on A: each acts exactly as Space and Left did, and the
// recorded run keeps the game's controls, so it replays headless.
TEST_F(WindowTest, ABoundKeyActsAsItsDefaultDidAndTheRunKeepsTheGamesControls) {
    Bindings mine = DefaultBindings();
    mine.Key(Control::Jump) = Qt::Key_Z;
    mine.Key(Control::Left) = Qt::Key_A;
    // Saved before the window opens, because the options carry just the path and the window takes
    // the bindings from there.
    ASSERT_EQ(SaveBindings(Path("controls").toStdString(), mine), "");
    ShellOptions o = Options();
    o.controlsFile = Path("controls").toStdString();
    o.recordFile = Path("run.txt").toStdString();
    MainForm& f = Open(std::move(o));
    // A reference into the window's game, good until form.reset(); that is why the final state is
    // copied into left before it.
    GameState& s = f.GameRef().s;
    QWidget* area = f.PlayAreaView();
    QTest::keyPress(area, Qt::Key_A);
    EXPECT_EQ(s.LeftHeld, kFalse) << "presses wait for play";
    Trigger(Command::Start);
    for (int i = 0; i < 15; ++i) f.Frame();
    QTest::keyPress(area, Qt::Key_Space);
    QTest::keyPress(area, Qt::Key_Left);
    EXPECT_EQ(s.JumpHeld, kFalse) << "the old keys are free";
    EXPECT_EQ(s.LeftHeld, kFalse);
    QTest::keyPress(area, Qt::Key_A);
    EXPECT_EQ(s.LeftHeld, kTrue);
    EXPECT_EQ(s.Facing, -1);
    for (int i = 0; i < 8; ++i) f.Frame();
    QTest::keyPress(area, Qt::Key_Z);
    EXPECT_EQ(s.JumpHeld, kTrue);
    // Built by hand for its last argument, which marks it as an auto-repeat. Some systems send
    // such releases while a key is held down, and taking one for real would cut the jump short.
    QKeyEvent repeatUp(QEvent::KeyRelease, Qt::Key_Z, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(area, &repeatUp);
    EXPECT_EQ(s.JumpHeld, kTrue) << "a repeat's release lets nothing go";
    for (int i = 0; i < 6; ++i) f.Frame();
    QTest::keyPress(area, Qt::Key_P);
    ASSERT_EQ(s.PlayPhase, kPaused);
    // Let go during the pause. Were these releases dropped, jump and left would still be held when
    // play resumes.
    QTest::keyRelease(area, Qt::Key_Z);
    QTest::keyRelease(area, Qt::Key_A);
    EXPECT_EQ(s.JumpHeld, kFalse) << "releases are taken in every phase";
    EXPECT_EQ(s.LeftHeld, kFalse);
    QTest::keyPress(area, Qt::Key_P);
    for (int i = 0; i < 6; ++i) f.Frame();
    const GameState left = s;
    form.reset();

    std::ifstream in(Path("run.txt").toStdString());
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // The P key is recorded as the menu's command, not as a key, so the replay does not depend on
    // the player's bindings.
    EXPECT_NE(text.find("menu pause"), std::string::npos);
    std::istringstream lines(text);
    session::Script script;
    ASSERT_EQ(session::ParseScript(lines, script), "");
    session::Options options;
    ASSERT_EQ(session::ParseArgs(script.args, options), "");
    auto r = std::make_unique<session::Result>();
    session::RunScript(options, script, *r, nullptr);
    EXPECT_EQ(session::StateDifference(r->game().s, script.endState), "");
    EXPECT_TRUE(r->game().s == left);
}

TEST_F(WindowTest, ThePauseKeyIsThePauseCommandAndASignShowsOverThePicture) {
    MainForm& f = Open(Options());
    GameState& s = f.GameRef().s;
    QWidget* area = f.PlayAreaView();
    QTest::keyPress(area, Qt::Key_P);
    EXPECT_EQ(s.PlayPhase, kTitle) << "not offered on the title";
    EXPECT_FALSE(f.PausedSign()->isVisible());
    Trigger(Command::Start);
    for (int i = 0; i < 15; ++i) f.Frame();
    QTest::keyPress(area, Qt::Key_P);
    EXPECT_EQ(s.PlayPhase, kPaused);
    EXPECT_EQ(f.Action(Command::Pause)->text(), QStringLiteral("再開(&P)"));
    EXPECT_TRUE(f.PausedSign()->isVisible());
    EXPECT_EQ(f.PausedSign()->Text(), QStringLiteral("中断中"));
    // Marked as an auto-repeat by its last argument. Taken as a fresh press it would resume the
    // game at once, and a held key would flicker between pause and play.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_P, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(area, &repeat);
    EXPECT_EQ(s.PlayPhase, kPaused) << "a held key pauses once";
    // Frames go on while paused, so the picture compared next was shown with the sign up.
    for (int i = 0; i < 3; ++i) f.Frame();
    // The sign is the window's: the picture shown under it is the game's own.
    const QImage& shown = f.PlayAreaView()->Shown();
    int wrong = 0;
    for (int y = 0; y < kPlayArea; ++y)
        for (int x = 0; x < kPlayArea; ++x)
            wrong += (shown.pixel(x, y) | 0xff000000u) != (f.GameRef().backBuffer.At(x, y) | 0xff000000u);
    EXPECT_EQ(wrong, 0);
    // P was never released in between, so it is the missing repeat mark, not a release seen
    // earlier, that makes this a new press.
    QTest::keyPress(area, Qt::Key_P);
    EXPECT_EQ(s.PlayPhase, kPlaying);
    EXPECT_FALSE(f.PausedSign()->isVisible());
    // Panic pauses too, and the sign says so.
    f.PanicButton()->click();
    EXPECT_TRUE(f.PausedSign()->isVisible());
}

TEST_F(WindowTest, TheControlsDialogRefusesWhatIsBoundTwiceAndKeepsTheChoice) {
    ShellOptions o = Options();
    o.controlsFile = Path("pelloria/controls").toStdString();
    MainForm& f = Open(std::move(o));
    f.ControlsAction()->trigger();
    ControlsDialog* d = f.ShownControls();
    ASSERT_TRUE(d);
    QPushButton* jump = d->KeyButton(Control::Jump);
    // A click makes the button wait for a key, and a refused key leaves it waiting: Left, F11 and
    // Z below all follow this one click. Accepting Z ends the wait, so X changes nothing.
    jump->click();
    QTest::keyClick(jump, Qt::Key_Left);
    EXPECT_EQ(d->Chosen().Key(Control::Jump), Qt::Key_Space) << "Left is the left's";
    EXPECT_NE(d->Message()->text().indexOf(QStringLiteral("「左」")), -1) << d->Message()->text().toStdString();
    QTest::keyClick(jump, Qt::Key_F11);
    EXPECT_EQ(d->Chosen().Key(Control::Jump), Qt::Key_Space) << "the window's own key";
    // F11 must neither be bound nor act on the window while the button is waiting for a key.
    EXPECT_FALSE(f.FullScreen());
    QTest::keyClick(jump, Qt::Key_Z);
    EXPECT_EQ(d->Chosen().Key(Control::Jump), Qt::Key_Z);
    QTest::keyClick(jump, Qt::Key_X);
    EXPECT_EQ(d->Chosen().Key(Control::Jump), Qt::Key_Z) << "one key each time the button is pressed";

    // Entries are found by the button number stored as their data. setCurrentIndex does not emit
    // activated, which Qt keeps for the user's own choice, so the test emits it.
    QComboBox* pad = d->PadBox(Control::Jump);
    pad->setCurrentIndex(pad->findData(13));  // the direction pad's left
    emit pad->activated(pad->currentIndex());
    EXPECT_EQ(d->Chosen().Button(Control::Jump), 0) << "the left's";
    // After a refusal the box must go back as well, or it would show a button other than the one
    // bound.
    EXPECT_EQ(pad->currentData().toInt(), 0);
    pad->setCurrentIndex(pad->findData(1));
    emit pad->activated(pad->currentIndex());
    EXPECT_EQ(d->Chosen().Button(Control::Jump), 1);

    d->DefaultsButton()->click();
    EXPECT_EQ(d->Chosen(), DefaultBindings());
    d->KeyButton(Control::Pause)->click();
    // Return would normally press a dialog's default button; here the waiting button has to take
    // it as the new key.
    QTest::keyClick(d->KeyButton(Control::Pause), Qt::Key_Return);
    d->OkButton()->click();
    EXPECT_EQ(f.Controls().Key(Control::Pause), Qt::Key_Return);
    std::string problem;
    EXPECT_EQ(ReadBindings(Path("pelloria/controls").toStdString(), problem), f.Controls());
    QTest::keyPress(f.PlayAreaView(), Qt::Key_P);
    EXPECT_EQ(f.GameRef().s.PlayPhase, kTitle);
}

TEST_F(WindowTest, FullScreenFillsTheScreenAtAWholeZoomAndGoesBack) {
    ShellOptions o = Options();
    o.fullScreenFile = Path("fullscreen");
    MainForm& f = Open(std::move(o));
    const QRect before = f.geometry();
    f.FullScreenAction()->trigger();
    ASSERT_TRUE(f.FullScreen());
    // Lets the resize that follows the switch arrive before the sizes are read.
    QApplication::processEvents();
    const QRect screen = f.screen()->geometry();
    EXPECT_EQ(f.size(), screen.size());
    const int zoom = f.Zoom();
    // FittingZoom takes sizes at zoom 1, so the bar's height is divided by the zoom first. A bar
    // of 38 at zoom 2 counts as 19, which makes 412 by 340.
    EXPECT_EQ(zoom, FittingZoom(QSize(412, 321 + f.menuBar()->height() / zoom), screen.size()));
    QWidget* content = f.PlayAreaView()->parentWidget();
    EXPECT_EQ(content->size(), QSize(412, 321) * zoom);
    // Both centres are in the central widget's coordinates. Halving odd sizes rounds, hence the
    // slack of 2 pixels over both axes together.
    const QPoint middle = content->geometry().center() - f.centralWidget()->rect().center();
    EXPECT_LE(std::abs(middle.x()) + std::abs(middle.y()), 2) << "centred";
    EXPECT_TRUE(ReadFullScreen(Path("fullscreen")));
    f.FullScreenAction()->trigger();
    EXPECT_FALSE(f.FullScreen());
    EXPECT_FALSE(ReadFullScreen(Path("fullscreen")));
    QApplication::processEvents();
    EXPECT_EQ(f.geometry(), before);
    // In full screen the content sat inside another central widget; on the way back it must be the
    // central widget itself again.
    EXPECT_EQ(f.centralWidget(), content);
}

}  // namespace
}  // namespace pelo::shell
