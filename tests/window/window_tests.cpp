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
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include "qt/main_form.h"
#include "qt/zoom.h"
#include "support/file_kinds.h"
#include "support/qt_environment.h"
#include "window_fixture.h"

namespace pelo::shell {
namespace {

namespace fs = std::filesystem;

TEST_F(WindowTest, ZoomShowsEveryPixelAsAWholeBlock) {
    for (int zoom : {2, 3}) {
        ShellOptions o = Options();
        o.zoom = zoom;
        MainForm& f = Open(std::move(o));
        Trigger(Command::Start);
        for (int i = 0; i < 12; ++i) f.Frame();
        EXPECT_EQ(f.centralWidget()->size(), QSize(412, 321) * zoom);
        EXPECT_EQ(f.PlayAreaView()->geometry(), QRect(0, 0, 321 * zoom, 321 * zoom));
        EXPECT_EQ(f.StatusPanelView()->geometry(), QRect(QPoint(323, 0) * zoom, QSize(89, 233) * zoom));
        EXPECT_EQ(f.StatusPanelView()->stageLabel->font().pixelSize(), 19 * zoom) << "drawn at the larger size";
        QMenu* menu = f.menuBar()->actions().front()->menu();
        EXPECT_EQ(menu->font().pixelSize(), 13 * zoom);
        EXPECT_GE(menu->minimumWidth(), menu->fontMetrics().horizontalAdvance(QStringLiteral("タイトルに戻る(B)")) +
                                            menu->actionGeometry(menu->actions().front()).height())
            << "room for the longest caption beside a check column as tall as its row";

        const QImage shot = f.PlayAreaView()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shot.size(), QSize(321, 321) * zoom);
        const PixelBuffer& back = f.GameRef().backBuffer;
        int wrong = 0;
        for (int y = 0; y < kPlayArea; ++y)
            for (int x = 0; x < kPlayArea; ++x)
                for (int dy = 0; dy < zoom; ++dy)
                    for (int dx = 0; dx < zoom; ++dx) {
                        const QRgb got =
                            shot.pixel((PlayArea::kBorder + x) * zoom + dx, (PlayArea::kBorder + y) * zoom + dy);
                        wrong += (got | 0xff000000u) != (back.At(x, y) | 0xff000000u);
                    }
        EXPECT_EQ(wrong, 0) << "zoom " << zoom;
        // The border's lines are whole zoomed pixels too.
        EXPECT_EQ(shot.pixel(zoom - 1, zoom - 1), QColor(128, 128, 128).rgb());
        EXPECT_EQ(shot.pixel(zoom, zoom), QColor(0, 0, 0).rgb());
        form.reset();
    }
}

TEST_F(WindowTest, ZoomKeysStepWithinTheRangeAndTheChoiceIsKept) {
    ShellOptions o = Options();
    o.zoomFile = Path("config/pelloria/zoom");
    MainForm& f = Open(std::move(o));
    const struct {
        Qt::Key key;
        int zoom;
    } steps[] = {{Qt::Key_Minus, 1}, {Qt::Key_Plus, 2},  {Qt::Key_Equal, 3}, {Qt::Key_Plus, 4},
                 {Qt::Key_Plus, 4},  {Qt::Key_Minus, 3}, {Qt::Key_0, 1}};
    for (const auto& s : steps) {
        QTest::keyClick(f.PlayAreaView(), s.key, Qt::ControlModifier);
        EXPECT_EQ(f.Zoom(), s.zoom) << QKeySequence(s.key).toString().toStdString();
        EXPECT_EQ(ReadZoom(Path("config/pelloria/zoom")), s.zoom);
    }
    // A dialog opened later, and one already open, follow the window.
    QTest::keyClick(f.PlayAreaView(), Qt::Key_Plus, Qt::ControlModifier);
    Trigger(Command::Information);

    ASSERT_TRUE(f.ShownInformation());
    EXPECT_EQ(f.ShownInformation()->size(), QSize(548, 276));
    EXPECT_EQ(f.ShownInformation()->okButton->geometry(), QRect(112, 192, 306, 66));
    QTest::keyClick(f.ShownInformation(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(f.ShownInformation()->size(), QSize(822, 414));
    EXPECT_EQ(f.ShownInformation()->okButton->font().pixelSize(), 24 * 3);
}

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
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.text);
        f.close();
        EXPECT_EQ(ReadZoom(file), c.zoom) << c.text;
    }
    EXPECT_EQ(WriteZoom(dir.filePath(QStringLiteral("a/b/zoom")), 2), "");
    EXPECT_EQ(ReadZoom(dir.filePath(QStringLiteral("a/b/zoom"))), 2);
    EXPECT_NE(WriteZoom(file + QStringLiteral("/under/a/file"), 2), "");
    EXPECT_EQ(FittingZoom({412, 340}, {1920, 1050}), 3);
    EXPECT_EQ(FittingZoom({412, 340}, {3840, 2100}), 4);
    EXPECT_EQ(FittingZoom({412, 340}, {400, 300}), 1);
}

TEST(ZoomFile, NeverWaitsOnNorWritesOverWhatIsNotARegularFile) {
    test::TempFolder dir;
    fs::create_directory(dir / "pelloria");
    const bool device = test::MakeNullDeviceNode(dir / "mynull");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_symlink(dir / "mynull", dir / "pelloria/to-device");
    fs::create_symlink(dir / "fifo", dir / "pelloria/to-fifo");
    const test::HangGuard guard;
    for (const char* name : {"to-device", "to-fifo", "../fifo", "../mynull"}) {
        if (!device && std::string(name).find("null") != std::string::npos) continue;
        const QString file = QString::fromStdString(dir / (std::string("pelloria/") + name));
        const mode_t before = test::KindAt(file.toStdString());
        EXPECT_EQ(ReadZoom(file), 1) << name;
        EXPECT_NE(WriteZoom(file, 2), "") << name;
        EXPECT_EQ(test::KindAt(file.toStdString()), before) << name;
    }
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
    for (int i = 0; i < 15; ++i) f.Frame();
    QTest::keyPress(area, Qt::Key_Right);
    for (int i = 0; i < 20; ++i) {
        f.Frame();
        if (i % 3 == 0) f.Tick();
        QTest::keyPress(area, Qt::Key_Right, Qt::NoModifier, -1);  // its repeat
    }
    QTest::keyPress(area, Qt::Key_Space);
    for (int i = 0; i < 6; ++i) f.Frame();
    QTest::keyRelease(area, Qt::Key_Space);
    QTest::keyRelease(area, Qt::Key_Right);
    f.Action(Command::Pause)->trigger();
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
    const GameState left = f.GameRef().s;
    form.reset();  // the recording ends with the window

    std::ifstream in(Path("run.txt").toStdString());
    session::Script script;
    ASSERT_EQ(session::ParseScript(in, script), "");
    ASSERT_FALSE(script.endState.empty());
    session::Options options;
    ASSERT_EQ(session::ParseArgs(script.args, options), "");
    auto r = std::make_unique<session::Result>();
    session::RunScript(options, script, *r, nullptr);
    EXPECT_TRUE(r->failedExpectations.empty());
    EXPECT_EQ(r->path.size(), 57u) << "every frame";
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
    QTest::qWait(1100);
    f.Tick();  // the caption's refresh, a second on
    Trigger(Command::WaitSetting);
    ASSERT_TRUE(f.ShownWaitDialog());
    f.Tick();
    for (const char* typed : {"500", "45"}) {
        QTest::keyClicks(f.ShownWaitDialog()->entry, QString::fromLatin1(typed));
        f.ShownWaitDialog()->okButton->click();
        f.Frame();
    }
    Trigger(Command::Restart);  // its new copy does not start here
    f.Frame();
    Trigger(Command::Quit);
    form.reset();

    std::ifstream in(Path("run.txt").toStdString());
    session::Script script;
    session::Options options;
    ASSERT_EQ(session::ParseReplay(in, script, options), "");
    options.events = true;
    auto r = std::make_unique<session::Result>();
    std::ostringstream out;
    session::RunScript(options, script, *r, &out);
    std::vector<std::string> headless;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        if (line.find(" background") == std::string::npos) headless.push_back(line);  // the session's own
    EXPECT_EQ(session::StateDifference(r->game().s, script.endState), "");
    for (const char* word : {"effect 10", "midi Pause", "check Joystick", "dialog wait", "message", "settings saved",
                             "restart refused", "caption", "random"})
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                                [&](const std::string& l) { return l.find(word) != std::string::npos; }))
            << "no " << word << " among the window's events";
    // Closing the window unloads it, past the run's end: the music stops and
    // the library is closed twice.
    const std::string last = std::to_string(r->session->Frames()) + " ";
    for (const char* unload : {"midi Close", "midi Close", "midi Stop"}) {
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), last + unload);
        shown.pop_back();
    }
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
    session::RunScript(options, *script, *headless, nullptr);

    ShellOptions o = Options();
    o.replay = script;
    o.replayOptions = options;
    MainForm& f = Open(std::move(o));
    for (int i = 0; i < 60 && !f.Replay()->Done(); ++i) {
        f.Frame();
        QTest::keyPress(f.PlayAreaView(), Qt::Key_Left);  // the viewer's keys and menus play nothing
        Trigger(Command::BackToTitle);
    }
    ASSERT_TRUE(f.Replay()->Done());
    EXPECT_TRUE(f.Replay()->game().s == headless->game().s);
    const QImage& shown = f.PlayAreaView()->Shown();
    int wrong = 0;
    for (int y = 0; y < kPlayArea; ++y)
        for (int x = 0; x < kPlayArea; ++x)
            wrong += (shown.pixel(x, y) | 0xff000000u) != (headless->game().backBuffer.At(x, y) | 0xff000000u);
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(f.StatusPanelView()->stageLabel->Text(), QStringLiteral("1")) << "its panel shown";
}

}  // namespace
}  // namespace pelo::shell
