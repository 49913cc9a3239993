// The real main window, offscreen: menus, keys, dialogs and leaving.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include "commands/commands.h"
#include "qt/folders.h"
#include "qt/main_form.h"
#include "settings/entries.h"
#include "sound/midi_library.h"
#include "stages/catalogue.h"
#include "support/file_kinds.h"
#include "support/qt_environment.h"

namespace pelo::shell {
namespace {

class MidiRecorder : public sound::MidiLibrary {
public:
    std::vector<std::string> calls;
    int32_t KBGMOpen(int32_t, int32_t) override { return note("Open"); }
    int32_t KBGMLoadFile(int32_t& handle, const char*) override {
        // A value of its own, so the start-up test can see in MusicHandle that the handle given
        // here was the one kept.
        handle = 7;
        return note("Load");
    }
    int32_t KBGMPlay(int32_t, int32_t) override { return note("Play"); }
    int32_t KBGMPause() override { return note("Pause"); }
    int32_t KBGMResume(int32_t) override { return note("Resume"); }
    int32_t KBGMStop() override { return note("Stop"); }
    int32_t KBGMClose() override { return note("Close"); }

private:
    // All calls go into one list by name, without their arguments, so a test compares the order
    // across the whole library at once.
    int32_t note(const char* what) {
        calls.emplace_back(what);
        return 0;
    }
};

class StickAtRest : public JoystickDevice {
public:
    // Open to the tests, which change it between frames to decide what the next poll reads.
    JoyInfo info{kJoyUnplugged};
    JoyInfo Query() override { return info; }
};

std::string ReadFile(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) return "<none>";
    return file.readAll().toStdString();
}

void WriteFile(const QString& name, const char* text) {
    QFile file(name);
    // ASSERT leaves only this helper, not the test that called it, and needs the void return.
    // Without the Text flag the "\r\n" in the text reaches the file unchanged.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// A window in a fresh current folder, its sound, processes and messages recorded.
class MainFormTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Taken while the fixture is being built, before SetUp changes the folder, so TearDown can go
    // back.
    QString oldDir = QDir::currentPath();
    MidiRecorder midi;
    StickAtRest stick;
    std::vector<int> effects;
    std::vector<QString> messages;
    std::vector<QString> started;
    // Read at the moment a program is started, so a test may change it after Open.
    bool startSucceeds = true;
    // Copied into the options by Open, so a test that wants another folder must set it before that
    // call.
    QString programDir = QStringLiteral("/opt/pelo");
    // Declared last so that it is destroyed first: the window holds pointers to midi and stick,
    // and its callbacks use this fixture.
    std::unique_ptr<MainForm> form;

    void SetUp() override { QDir::setCurrent(dir.path()); }
    void TearDown() override {
        // The window goes while its folder is still the current one; the folder itself is removed
        // later, with dir.
        form.reset();
        QDir::setCurrent(oldDir);
    }
    MainForm& Open() {
        ShellOptions o;
        // Without this, frames and ticks would also come by themselves whenever a test processes
        // events, and exact checks on calls and state would depend on timing.
        o.runTimers = false;
        // Quit and Restart are triggered in the middle of the test program, which has more tests
        // to run in the same application.
        o.quitOnUnload = false;
        o.programDir = programDir;
        o.midi = &midi;
        o.playEffect = [this](int32_t n) { effects.push_back(n); };
        o.joystick = &stick;
        o.messageBox = [this](const QString& text) { messages.push_back(text); };
        o.StartProgram = [this](const QString& path) {
            started.push_back(path);
            return startSucceeds;
        };
        // The new window is built before the assignment destroys an old one, so a test that opens
        // a second window calls form.reset() first.
        form = std::make_unique<MainForm>(std::move(o));
        form->show();
        return *form;
    }
    GameState& S() { return form->GameRef().s; }
    QAction* A(Command c) { return form->Action(c); }
    void Trigger(Command c) { A(c)->trigger(); }
};

TEST_F(MainFormTest, WindowLayoutAndMenus) {
    MainForm& f = Open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Pelloria Ver1.3C"));
    // The status panel starts at 323 and is 89 wide, which gives the 412; the height is that of
    // the play area.
    EXPECT_EQ(f.centralWidget()->size(), QSize(412, 321));
    EXPECT_EQ(f.PlayAreaView()->geometry(), QRect(0, 0, 321, 321));
    EXPECT_EQ(f.StatusPanelView()->geometry(), QRect(323, 0, 89, 233));
    EXPECT_EQ(f.PanicButton()->geometry(), QRect(324, 236, 89, 85));
    EXPECT_EQ(f.PanicButton()->text(), QStringLiteral("Panic !!"));
    EXPECT_EQ(f.pos(), QPoint(141, 145));
    QStringList menus;
    for (QAction* a : f.menuBar()->actions()) {
        menus << a->text();
        // The menus are flattened into one list, each title followed by its items. Separators are
        // written as "-" so that their places are checked too.
        for (QAction* item : a->menu()->actions()) menus << (item->isSeparator() ? QStringLiteral("-") : item->text());
    }
    EXPECT_EQ(
        menus.join(QLatin1Char('|')),
        QStringLiteral(
            "ﾒﾆｭｰ(&F)|始めから(&S)|中断(&P)|-|タイトルに戻る(&B)|ｽﾃｰｼﾞﾊﾟｯｸ(&K)|-|トゲ召喚 !!(&T)|-|ｼﾞｮｲｽﾃｨｯｸ|終了(&E)|"
            "ｽﾋﾟｰﾄﾞ&S)|ｳｪｲﾄ調節(&W)|異常に遅い時(&X)|その他(&O)|ﾍﾙﾌﾟ(&H)|情報(&I)|-|ｷｰ設定(&K)...|全画面表示(&U)"));
    // Start-up: title, pause disabled, the song loaded after the title's stop.
    EXPECT_EQ(S().StageNo, 0);
    EXPECT_EQ(S().PlayPhase, kTitle);
    EXPECT_FALSE(A(Command::Pause)->isEnabled());
    EXPECT_FALSE(A(Command::Joystick)->isChecked());
    EXPECT_EQ(midi.calls, (std::vector<std::string>{"Stop", "Open", "Load"}));
    EXPECT_EQ(S().MusicHandle, 7);
    EXPECT_EQ(S().WaitMs, 0);  // no pelo.ini
}

TEST_F(MainFormTest, SettingsAreReadAtStartUp) {
    // Written before Open, because the settings are read while the window starts.
    WriteFile(QStringLiteral("pelo.ini"), "\"35\",2\r\n");
    Open();
    EXPECT_EQ(S().WaitMs, 35);
    EXPECT_EQ(S().InputMode, 2);
    EXPECT_TRUE(A(Command::Joystick)->isChecked());
}

TEST_F(MainFormTest, StartPauseResumeAndBackToTitle) {
    MainForm& f = Open();
    Trigger(Command::Start);
    f.Frame();
    f.Tick();
    EXPECT_EQ(S().StageNo, 1);
    EXPECT_EQ(S().PlayPhase, kPlaying);
    EXPECT_EQ(f.StatusPanelView()->livesLabel->Text(), QStringLiteral("3"));
    EXPECT_EQ(f.StatusPanelView()->stageLabel->Text(), QStringLiteral("1"));
    EXPECT_TRUE(A(Command::Pause)->isEnabled());
    EXPECT_FALSE(A(Command::WaitSetting)->isEnabled());
    EXPECT_FALSE(A(Command::Restart)->isEnabled());
    EXPECT_EQ(midi.calls.back(), "Play");

    // Moves the focus off the play area, so that finding it there below proves the command moved
    // it back.
    f.StatusPanelView()->setFocus();
    Trigger(Command::Pause);
    EXPECT_EQ(S().PlayPhase, kPaused);
    EXPECT_EQ(A(Command::Pause)->text(), QStringLiteral("再開(&P)"));
    EXPECT_EQ(midi.calls.back(), "Pause");
    EXPECT_EQ(f.focusWidget(), f.PlayAreaView());

    Trigger(Command::Pause);
    EXPECT_EQ(S().PlayPhase, kPlaying);
    EXPECT_EQ(A(Command::Pause)->text(), QStringLiteral("中断(&P)"));
    EXPECT_EQ(midi.calls.back(), "Resume");
    EXPECT_EQ(S().SoundLock, kTrue);

    // Pausing first leaves the item reading 再開 (resume). Going back to the title disables the item
    // but does not change its text, as checked below.
    Trigger(Command::Pause);
    Trigger(Command::BackToTitle);
    f.Frame();
    f.Tick();
    EXPECT_EQ(S().StageNo, 0);
    EXPECT_EQ(S().PlayPhase, kTitle);
    EXPECT_FALSE(A(Command::Pause)->isEnabled());
    EXPECT_EQ(A(Command::Pause)->text(), QStringLiteral("再開(&P)"));
    EXPECT_TRUE(A(Command::WaitSetting)->isEnabled());
    EXPECT_TRUE(A(Command::Restart)->isEnabled());
    EXPECT_EQ(midi.calls.back(), "Stop");
}

TEST_F(MainFormTest, PauseDuringASequenceOnlyMovesTheFocus) {
    MainForm& f = Open();
    Trigger(Command::Start);
    // Set by hand: a phase that is neither playing nor paused, in which the command may touch
    // neither the phase nor the music.
    S().PlayPhase = kDyingPhase;
    const auto calls = midi.calls.size();
    f.PanicButton()->setFocus();
    Trigger(Command::Pause);
    EXPECT_EQ(S().PlayPhase, kDyingPhase);
    EXPECT_EQ(midi.calls.size(), calls);
    EXPECT_EQ(f.focusWidget(), f.PlayAreaView());
}

TEST_F(MainFormTest, SummonIsOnlyOfferedInPlayWithoutASpike) {
    MainForm& f = Open();
    f.Frame();
    EXPECT_FALSE(A(Command::Summon)->isEnabled()) << "title";
    Trigger(Command::Start);
    f.Frame();
    EXPECT_TRUE(A(Command::Summon)->isEnabled()) << "stage 1";
    Trigger(Command::Summon);
    Trigger(Command::Summon);  // twice is once
    EXPECT_EQ(S().SpikeSummoned, kTrue);
    f.Frame();
    EXPECT_FALSE(A(Command::Summon)->isEnabled()) << "spike in play";
    for (int i = 0; i < 3; ++i) f.Tick();  // the warning sounds on every third tick
    // The whole list is compared, so a sound on the first or second tick would fail as well.
    EXPECT_EQ(effects, (std::vector<int>{10}));

    Trigger(Command::Start);
    Trigger(Command::Pause);
    f.Frame();
    EXPECT_FALSE(A(Command::Summon)->isEnabled()) << "paused";
    Trigger(Command::Pause);
    // The ending is forced by its stage number instead of being played to, and the next frame
    // updates the menu item from it.
    S().StageNo = kEndingStage;
    f.Frame();
    EXPECT_FALSE(A(Command::Summon)->isEnabled()) << "ending";
}

TEST_F(MainFormTest, StartIsDisabledWhileTheWaitDialogIsAskedFor) {
    MainForm& f = Open();
    Trigger(Command::WaitSetting);
    ASSERT_TRUE(f.ShownWaitDialog());
    EXPECT_EQ(S().WaitDialogRequested, kTrue);
    EXPECT_EQ(f.ShownWaitDialog()->currentWaitLabel->Text(), QStringLiteral("0ﾐﾘ秒"));
    // The Start item is updated on the status tick, not when the dialog opens or closes, so each
    // check comes after a Tick.
    f.Tick();
    EXPECT_FALSE(A(Command::Start)->isEnabled());
    f.ShownWaitDialog()->close();  // its close box: nothing saved
    // The closed dialog is gone only after pending events have run.
    QApplication::processEvents();
    EXPECT_FALSE(f.ShownWaitDialog());
    EXPECT_EQ(S().WaitDialogRequested, kFalse);
    f.Tick();
    EXPECT_TRUE(A(Command::Start)->isEnabled());
    EXPECT_EQ(ReadFile(QStringLiteral("pelo.ini")), "<none>");
}

TEST_F(MainFormTest, WaitDialogEntries) {
    MainForm& f = Open();
    struct Case {
        const char* typed;
        std::vector<std::string> messages;
        std::string file;  // after the OK; "<none>": not written
        int32_t wait;
        bool stays;
    };
    const Case cases[] = {
        {"", {kWaitEmptyMessage}, "\"1\",0\r\n", 1, false},
        {"0", {kWaitRangeMessage}, "<none>", 0, true},
        {"101", {kWaitRangeMessage}, "<none>", 0, true},
        {"12345678901", {kWaitRangeMessage}, "<none>", 0, true},
        {"007", {}, "\"007\",0\r\n", 7, false},
    };
    // One window serves all cases, so the file, the wait and the messages are reset each time;
    // otherwise a refused entry could pass on what the case before it left.
    for (const Case& c : cases) {
        QFile::remove(QStringLiteral("pelo.ini"));
        S().WaitMs = 0;
        messages.clear();
        Trigger(Command::WaitSetting);
        ASSERT_TRUE(f.ShownWaitDialog());
        QTest::keyClicks(f.ShownWaitDialog()->entry, QString::fromLatin1(c.typed));
        // "101" and the eleven digits do go into the field: the key filter looks at single
        // characters, and the range is judged on OK.
        EXPECT_EQ(f.ShownWaitDialog()->entry->text(), QString::fromLatin1(c.typed));
        f.ShownWaitDialog()->okButton->click();
        QApplication::processEvents();
        std::vector<std::string> got;
        for (const QString& m : messages) got.push_back(m.toStdString());
        EXPECT_EQ(got, c.messages) << c.typed;
        EXPECT_EQ(ReadFile(QStringLiteral("pelo.ini")), c.file) << c.typed;
        EXPECT_EQ(S().WaitMs, c.wait) << c.typed;
        EXPECT_EQ(static_cast<bool>(f.ShownWaitDialog()), c.stays) << c.typed;
        if (c.stays) {
            // A refusal empties the field and keeps the dialog open. It is closed here so that the
            // next case gets a new one.
            EXPECT_TRUE(f.ShownWaitDialog()->entry->text().isEmpty());
            f.ShownWaitDialog()->close();
            QApplication::processEvents();
        }
    }
    // Read back at the next start: 7.
    form.reset();
    // Relies on the last row of the table being one that is saved: it left "007" in the file.
    Open();
    EXPECT_EQ(S().WaitMs, 7);
}

TEST_F(MainFormTest, WaitDialogKeyFilterAndEnter) {
    MainForm& f = Open();
    Trigger(Command::WaitSetting);
    WaitDialog* d = f.ShownWaitDialog();
    d->activateWindow();
    d->entry->setFocus();
    // Of these six keys only the two digits pass, which leaves "12".
    QTest::keyClicks(d->entry, QStringLiteral("1a-.2 "));
    // Sent by hand with key code 0, so the text is all the filter has to go by. The character is a
    // digit, but not an ASCII one.
    QKeyEvent wide(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("３"));  // a full-width digit
    QApplication::sendEvent(d->entry, &wide);
    EXPECT_EQ(d->entry->text(), QStringLiteral("12"));
    QTest::keyClick(d->entry, Qt::Key_Backspace);
    EXPECT_EQ(d->entry->text(), QStringLiteral("1"));
    QTest::keyClick(d->entry, Qt::Key_Return);
    EXPECT_TRUE(f.ShownWaitDialog());  // Enter does not close
    // Enter in the entry only moves the focus to the button; pressing it takes a further key or
    // click.
    EXPECT_EQ(d->focusWidget(), d->okButton);
    QTest::keyClick(d, Qt::Key_Escape);
    EXPECT_TRUE(f.ShownWaitDialog());  // nor does Escape
    // Tab and Shift+Tab move between the entry and the button; the entry
    // keeps what it holds.
    QTest::keyClick(d->okButton, Qt::Key_Backtab);
    EXPECT_EQ(d->focusWidget(), d->entry);
    QTest::keyClick(d->entry, Qt::Key_Tab);
    EXPECT_EQ(d->focusWidget(), d->okButton);
    EXPECT_EQ(d->entry->text(), QStringLiteral("1"));
}

TEST_F(MainFormTest, AFailedSaveIsReportedAndTheWaitStays) {
    MainForm& f = Open();
    QDir().mkdir(QStringLiteral("pelo.ini"));  // a folder in the way of the file
    S().WaitMs = 20;
    Trigger(Command::WaitSetting);
    QTest::keyClicks(f.ShownWaitDialog()->entry, QStringLiteral("50"));
    f.ShownWaitDialog()->okButton->click();
    ASSERT_EQ(messages.size(), 1u);
    // The new wait takes effect only once it is saved, so after the failure the game still runs
    // with 20 and not 50.
    EXPECT_EQ(S().WaitMs, 20);
    EXPECT_TRUE(f.ShownWaitDialog());
    EXPECT_EQ(S().WaitDialogRequested, kTrue);
}

TEST_F(MainFormTest, JoystickSwitchSavesThePlainLine) {
    Open();
    S().WaitMs = 20;
    Trigger(Command::Joystick);
    EXPECT_TRUE(A(Command::Joystick)->isChecked());
    // The switch writes the current wait and the new mode without quotes, going to 2 and then to
    // 1.
    EXPECT_EQ(ReadFile(QStringLiteral("pelo.ini")), "20,2\r\n");
    Trigger(Command::Joystick);
    EXPECT_FALSE(A(Command::Joystick)->isChecked());
    EXPECT_EQ(ReadFile(QStringLiteral("pelo.ini")), "20,1\r\n");
}

TEST_F(MainFormTest, AFullDiskKeepsTheSettingsFileWhole) {
    WriteFile(QStringLiteral("pelo.ini"), "\"45\",0\r\n");
    MainForm& f = Open();
    // Made after Open and alive to the end of the test, so both saves below, the dialog's and the
    // joystick switch's, happen under it.
    const test::FullDiskAfter full(4);
    Trigger(Command::WaitSetting);
    QTest::keyClicks(f.ShownWaitDialog()->entry, QStringLiteral("20"));
    f.ShownWaitDialog()->okButton->click();
    EXPECT_EQ(messages.size(), 1u);  // not saved: said so, and the dialog stays
    EXPECT_TRUE(f.ShownWaitDialog());
    EXPECT_EQ(S().WaitMs, 45);
    Trigger(Command::Joystick);  // silent, and the old file stays as well
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(ReadFile(QStringLiteral("pelo.ini")), "\"45\",0\r\n");
    // The folder must hold nothing else, so a failed save may not leave a partial or temporary
    // file behind. QDir::System makes the list include special files and broken links too.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System), QStringList{QStringLiteral("pelo.ini")});
}

TEST_F(MainFormTest, AFifoOrALinkUnderTheSettingsNameNeitherHangsNorIsReplaced) {
    ASSERT_EQ(::mkfifo("pelo.ini", 0600), 0);
    {
        // A plain open of a fifo with nobody at the other end can block for good, on reading and
        // on writing alike. The block ends the guard before the second half, which has no fifo.
        const test::HangGuard guard;
        MainForm& f = Open();
        EXPECT_EQ(S().WaitMs, 0);  // as if missing
        Trigger(Command::WaitSetting);
        QTest::keyClicks(f.ShownWaitDialog()->entry, QStringLiteral("20"));
        f.ShownWaitDialog()->okButton->click();
        EXPECT_EQ(messages.size(), 1u);
        // This save cannot succeed either; the check after the block shows that the fifo was not
        // replaced by a file.
        Trigger(Command::Joystick);
    }
    EXPECT_EQ(test::KindAt("pelo.ini"), S_IFIFO);

    // A link to a regular file elsewhere is read and written through.
    form.reset();
    QDir().mkdir(QStringLiteral("mine"));
    WriteFile(QStringLiteral("mine/settings.ini"), "\"35\",0\r\n");
    // Removes the fifo, since a link cannot be made under a name that is taken.
    QFile::remove(QStringLiteral("pelo.ini"));
    ASSERT_TRUE(QFile::link(QStringLiteral("mine/settings.ini"), QStringLiteral("pelo.ini")));
    Open();
    EXPECT_EQ(S().WaitMs, 35);
    Trigger(Command::Joystick);
    EXPECT_EQ(ReadFile(QStringLiteral("mine/settings.ini")), "35,2\r\n");
    // The new line must land in the link's target. A save that simply renamed a new file over
    // pelo.ini would turn the link into a regular file and leave the target at 35,0.
    EXPECT_EQ(test::KindAt("pelo.ini"), S_IFLNK);
}

TEST_F(MainFormTest, ANewWaitEndsALongOneAndTheCaptionKeepsTime) {
    // The largest 32-bit wait, nearly 25 days in milliseconds, so no second frame can come by
    // itself during the test.
    WriteFile(QStringLiteral("pelo.ini"), "2147483647,0\r\n");
    MainForm& f = Open();
    ASSERT_EQ(S().WaitMs, 2147483647);
    f.StartLoop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return S().FpsFrames >= 1; }, 2000));
    QTest::qWait(100);
    EXPECT_EQ(S().FpsFrames, 1);  // held by the wait
    // The caption keeps time from the status tick while no frame ends.
    S().FpsStart = static_cast<int32_t>(f.TickCount() - 1500);
    // With FpsStart put 1500 ms into the past, this tick finds the caption due for a refresh
    // without the test having to wait for it.
    f.Tick();
    EXPECT_EQ(f.windowTitle().toStdString(), "Pelloria Ver1.3C   ⇒ 1 (F/S)");
    Trigger(Command::WaitSetting);
    QTest::keyClicks(f.ShownWaitDialog()->entry, QStringLiteral("20"));
    f.ShownWaitDialog()->okButton->click();
    EXPECT_EQ(S().WaitMs, 20);
    // Three frames within two seconds are possible only if the long wait already running was cut
    // short; storing 20 for the next wait would not be enough.
    EXPECT_TRUE(QTest::qWaitFor([&] { return S().FpsFrames >= 3; }, 2000)) << S().FpsFrames;
}

// Where the settings are read and written for the three ways of starting.
class StartingFolderTest : public MainFormTest {
protected:
    // The base class and its dir are built before these members, so the path can be used here.
    QString bin = dir.path() + QStringLiteral("/build/bin");
    QString games = dir.path() + QStringLiteral("/usr/games");
    QString share = dir.path() + QStringLiteral("/usr/share/pelloria");
    QString home = dir.path() + QStringLiteral("/home");
    // Copied into a string because setenv may invalidate the pointer that getenv returned. Empty
    // stands for "not set", and TearDown then unsets the variable.
    std::string oldConfig = std::getenv("XDG_CONFIG_HOME") ? std::getenv("XDG_CONFIG_HOME") : "";
    void SetUp() override {
        MainFormTest::SetUp();
        for (const QString& folder : {bin, games, share, home}) QDir().mkpath(folder);
        // The two files hold different waits, 33 beside the built program and 25 in the installed
        // share folder, so the wait a window starts with tells which file was read.
        WriteFile(bin + QStringLiteral("/pelo.ini"), "\"33\",0\r\n");
        WriteFile(share + QStringLiteral("/pelo.ini"), "\"25\",0\r\n");
        ::setenv("XDG_CONFIG_HOME", (dir.path() + QStringLiteral("/config")).toLocal8Bit().constData(), 1);
    }
    void TearDown() override {
        if (oldConfig.empty())
            ::unsetenv("XDG_CONFIG_HOME");
        else
            ::setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
        MainFormTest::TearDown();
    }
};

TEST_F(StartingFolderTest, FromTheBuildFolder) {
    WriteFile(bin + QStringLiteral("/pelo.ini.AbC123.tmp"), "1,0\r\n");  // left by a save that was killed
    test::MakeOld((bin + QStringLiteral("/pelo.ini.AbC123.tmp")).toStdString());
    QDir::setCurrent(bin);
    programDir = bin;
    // An empty answer means no other folder is to be entered: the program stays in the one it was
    // started from.
    EXPECT_EQ(GameFolder(ProgramOptions{}, bin.toStdString()), "");
    Open();
    EXPECT_EQ(S().WaitMs, 33);
    EXPECT_FALSE(QFile::exists(bin + QStringLiteral("/pelo.ini.AbC123.tmp")));
    Trigger(Command::Joystick);
    EXPECT_EQ(ReadFile(bin + QStringLiteral("/pelo.ini")), "33,2\r\n");
}

TEST_F(StartingFolderTest, FromAFolderWithoutSettings) {
    QDir::setCurrent(home);
    programDir = bin;
    Open();
    EXPECT_EQ(S().WaitMs, 33);  // the ones beside the program, not no wait at all
    Trigger(Command::Joystick);
    // The switch saves into the current folder and leaves the file beside the program as it was,
    // even though the wait came from there.
    EXPECT_EQ(ReadFile(QStringLiteral("pelo.ini")), "33,2\r\n");  // where the next start here reads
    EXPECT_EQ(ReadFile(bin + QStringLiteral("/pelo.ini")), "\"33\",0\r\n");
    form.reset();
    Open();
    // Mode 2 can only come from the file just saved here, as the one beside the program still says
    // 0; so the current folder is looked at first.
    EXPECT_EQ(S().InputMode, 2);

    // Installed, from a folder without settings: the installed default.
    QFile::remove(QStringLiteral("pelo.ini"));
    form.reset();
    // There is no pelo.ini beside the program in games, so the 25 must come from the share folder.
    programDir = games;
    Open();
    EXPECT_EQ(S().WaitMs, 25);
}

TEST_F(StartingFolderTest, InstalledAndStartedByTheLauncher) {
    QDir::setCurrent(home);
    ProgramOptions options;
    options.userFolder = true;
    options.record = "run.txt";
    // Changes the current folder and also rewrites options.record. The relative run.txt is fixed
    // to the folder the user started in, otherwise the recording would end up in the settings
    // folder.
    ASSERT_EQ(EnterGameFolder(options, games.toStdString()), "");
    const QString user = dir.path() + QStringLiteral("/config/pelloria");
    // The canonical path is used because the temporary folder may itself be reached through a
    // link, while currentPath gives the resolved name.
    EXPECT_EQ(QDir::currentPath(), QDir(user).canonicalPath());
    EXPECT_EQ(options.record, (home + QStringLiteral("/run.txt")).toStdString());
    programDir = games;
    Open();
    EXPECT_EQ(S().WaitMs, 25);  // seeded with the installed default
    Trigger(Command::Joystick);
    EXPECT_EQ(ReadFile(user + QStringLiteral("/pelo.ini")), "25,2\r\n");
    EXPECT_EQ(ReadFile(share + QStringLiteral("/pelo.ini")), "\"25\",0\r\n");
    // Nothing may be left in the folder the program was started from.
    EXPECT_TRUE(QDir(home).isEmpty());

    // Without the option but in one of the install's own folders: the same folder.
    for (const QString& folder : {games, share}) {
        QDir::setCurrent(folder);
        // Here the program's own location and the current folder decide, without the option; from
        // home the same call gives an empty answer.
        EXPECT_EQ(GameFolder(ProgramOptions{}, games.toStdString()), user.toStdString());
    }
    QDir::setCurrent(home);
    EXPECT_EQ(GameFolder(ProgramOptions{}, games.toStdString()), "");
}

TEST_F(MainFormTest, KeysOnThePlayArea) {
    MainForm& f = Open();
    Trigger(Command::Start);
    PlayArea* area = f.PlayAreaView();
    QTest::keyPress(area, Qt::Key_Right);
    EXPECT_EQ(S().RightHeld, kTrue);
    // The platform's repeat: a release and a press, both marked as repeats.
    QKeyEvent repeatUp(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(area, &repeatUp);
    // If a repeat's release counted, a held key would drop out for a moment at every repeat.
    EXPECT_EQ(S().RightHeld, kTrue);
    QKeyEvent repeatDown(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(area, &repeatDown);
    EXPECT_EQ(S().RightHeld, kTrue);
    QTest::keyRelease(area, Qt::Key_Right);
    EXPECT_EQ(S().RightHeld, kFalse);
    QTest::keyPress(area, Qt::Key_Space);
    EXPECT_EQ(S().JumpHeld, kTrue);
    Trigger(Command::Pause);
    QTest::keyPress(area, Qt::Key_Left);
    EXPECT_EQ(S().LeftHeld, kFalse);  // presses wait for play
    QTest::keyRelease(area, Qt::Key_Space);
    // A release during the pause must count, or the jump would still be held when play resumes.
    EXPECT_EQ(S().JumpHeld, kFalse);  // releases never do
}

// The play area copies only changed rows; whatever changed must still all arrive.
TEST_F(MainFormTest, PlayAreaShowsEveryChangedRow) {
    // A play area on its own, without a window, as only Show and Shown are tested.
    PlayArea area(nullptr);
    PixelBuffer back(321, 321, Rgb(10, 20, 30));
    // Compares the shown 317 by 317 square only; the buffer is 321 on each side, and its last rows
    // and columns are not looked at.
    auto matches = [&] {
        const QImage& shown = area.Shown();
        for (int y = 0; y < 317; ++y)
            for (int x = 0; x < 317; ++x)
                if (shown.pixel(x, y) != back.At(x, y)) return false;
        return true;
    };
    area.Show(back);
    EXPECT_TRUE(matches());
    // Scattered single pixels: the first row, a middle one, the last shown one.
    for (auto [x, y] : {std::pair{0, 0}, {150, 160}, {316, 316}}) back.At(x, y) = Rgb(x % 256, y % 256, 7);
    back.At(319, 319) = kWhite;  // outside the shown square
    area.Show(back);
    EXPECT_TRUE(matches());
    area.Show(back);  // unchanged: nothing to copy, still equal
    EXPECT_TRUE(matches());
}

TEST_F(MainFormTest, JoystickIsPolledAtTheStartOfAPlayingFrame) {
    MainForm& f = Open();
    Trigger(Command::Joystick);
    Trigger(Command::Start);
    // 0 is the far left of the first axis and 32768 the middle of the second; 1 is the button that
    // jumps.
    stick.info = {0, 0, 32768, 1};
    f.Frame();
    EXPECT_EQ(S().LeftHeld, kTrue);
    EXPECT_EQ(S().JumpHeld, kTrue);
    stick.info = {kJoyUnplugged};
    f.Frame();
    // Unplugging has to clear the flags, or she would go on running left with nothing to stop her.
    EXPECT_EQ(S().LeftHeld, kFalse);
    EXPECT_EQ(S().JumpHeld, kFalse);
    QTest::keyPress(f.PlayAreaView(), Qt::Key_Right);
    EXPECT_EQ(S().RightHeld, kFalse);  // keys are ignored with the joystick
}

TEST_F(MainFormTest, StageSelectDialog) {
    MainForm& f = Open();
    Trigger(Command::Start);
    // The phase alone asks for the dialog; the next frame sees it and opens the window.
    S().PlayPhase = kStageSelect;
    f.Frame();
    ASSERT_TRUE(f.ShownStageSelect());
    EXPECT_EQ(f.ShownStageSelect()->entry->text(), QStringLiteral("?"));
    // Closed by its box: back on the next frame, fresh.
    QTest::keyClicks(f.ShownStageSelect()->entry, QStringLiteral("4"));
    f.ShownStageSelect()->close();
    QApplication::processEvents();
    EXPECT_FALSE(f.ShownStageSelect());
    EXPECT_EQ(S().PlayPhase, kStageSelect);
    f.Frame();
    ASSERT_TRUE(f.ShownStageSelect());
    EXPECT_EQ(f.ShownStageSelect()->entry->text(), QStringLiteral("?"));

    // The 8 replaces the "?", the x is swallowed, the 1 makes "81" and the 5 finds the field full.
    QTest::keyClicks(f.ShownStageSelect()->entry, QStringLiteral("8x15"));  // a third digit does not fit
    EXPECT_EQ(f.ShownStageSelect()->entry->text(), QStringLiteral("81"));
    QTest::keyClick(f.ShownStageSelect()->entry, Qt::Key_Return);
    EXPECT_EQ(f.ShownStageSelect()->focusWidget(), f.ShownStageSelect()->goButton);
    QTest::keyClick(f.ShownStageSelect()->goButton, Qt::Key_Return);  // a second Enter presses Go
    QApplication::processEvents();
    EXPECT_FALSE(f.ShownStageSelect());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(S().PlayPhase, kPlaying);
    // Go only leaves the number behind; the stage changes in the next frame, which also clears the
    // pending number.
    EXPECT_EQ(S().PendingStage, 81);
    f.Frame();
    EXPECT_EQ(S().StageNo, StageByNumber(81).number);  // 81 once its record is written
    EXPECT_EQ(S().PendingStage, kNoPendingStage);

    // Go with the untouched "?": the message, then play goes on where it was.
    S().PlayPhase = kStageSelect;
    f.Frame();
    f.ShownStageSelect()->goButton->click();
    QApplication::processEvents();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].toStdString(), kNoSuchStageMessage);
    EXPECT_EQ(S().PlayPhase, kPlaying);
    EXPECT_EQ(S().PendingStage, kNoPendingStage);
    EXPECT_FALSE(f.ShownStageSelect());
}

TEST_F(MainFormTest, PanicPausesAndMinimises) {
    MainForm& f = Open();
    Trigger(Command::Start);
    f.PanicButton()->click();
    EXPECT_EQ(S().PlayPhase, kPaused);
    EXPECT_EQ(A(Command::Pause)->text(), QStringLiteral("再開(&P)"));
    EXPECT_EQ(midi.calls.back(), "Pause");
    // The state is a set of flags, so the minimised bit is tested by itself.
    EXPECT_TRUE(f.windowState() & Qt::WindowMinimized);
    EXPECT_EQ(f.focusWidget(), f.PlayAreaView());
    const auto calls = midi.calls.size();
    f.PanicButton()->click();  // again: no second pause of the music
    EXPECT_EQ(midi.calls.size(), calls);
    // From the title: paused all the same, the music untouched.
    Trigger(Command::BackToTitle);
    const auto titleCalls = midi.calls.size();
    f.PanicButton()->click();
    EXPECT_EQ(S().PlayPhase, kPaused);
    EXPECT_EQ(midi.calls.size(), titleCalls);
}

TEST_F(MainFormTest, QuitUnloadsOnce) {
    MainForm& f = Open();
    Trigger(Command::Information);
    ASSERT_TRUE(f.ShownInformation());
    // Drops the start-up calls, so that the comparison below sees only what leaving does.
    midi.calls.clear();
    Trigger(Command::Quit);
    EXPECT_EQ(S().PlayPhase, kQuitting);
    // The full list of one unload; a second one would add to it.
    EXPECT_EQ(midi.calls, (std::vector<std::string>{"Stop", "Close", "Close"}));
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.ShownInformation());
}

TEST_F(MainFormTest, RestartStartsOurOwnCopyThenUnloads) {
    MainForm& f = Open();
    midi.calls.clear();
    Trigger(Command::Restart);
    EXPECT_EQ(started, (std::vector<QString>{QStringLiteral("/opt/pelo/pelo13c")}));
    // The first Close belongs to the restart itself, and the other three are the same calls that
    // Quit makes.
    EXPECT_EQ(midi.calls, (std::vector<std::string>{"Close", "Stop", "Close", "Close"}));
    EXPECT_FALSE(f.isVisible());
}

TEST_F(MainFormTest, ARestartThatCannotStartIsReportedAndPlayGoesOn) {
    MainForm& f = Open();
    startSucceeds = false;
    midi.calls.clear();
    Trigger(Command::Restart);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_TRUE(f.isVisible());
    // The sound was closed for the new copy, so when that fails it is opened and the song loaded
    // again. There is no Stop, because nothing is unloaded.
    EXPECT_EQ(midi.calls, (std::vector<std::string>{"Close", "Open", "Load"}));
    Trigger(Command::Help);  // a help that cannot start is silent
    EXPECT_EQ(started.back(), QStringLiteral("/opt/pelo/peloHelp"));
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(MainFormTest, InformationBox) {
    MainForm& f = Open();
    Trigger(Command::Information);
    InformationBox* box = f.ShownInformation();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("情報"));
    EXPECT_EQ(box->size(), QSize(274, 138));
    EXPECT_FALSE(box->isModal());
    Trigger(Command::Information);
    EXPECT_EQ(f.ShownInformation(), box);  // raised, not a second one
    QStringList texts;
    // The labels are found by type, so the check does not depend on how the box names or orders
    // them.
    for (qtkit::TextLabel* l : box->findChildren<qtkit::TextLabel*>()) texts << l->Text();
    EXPECT_TRUE(texts.contains(QStringLiteral("Pelloria")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Tolven")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Ver1.3 C")));
    EXPECT_EQ(box->okButton->text(), QStringLiteral(" OK !!"));
    box->okButton->click();
    QApplication::processEvents();
    EXPECT_FALSE(f.ShownInformation());
}

TEST_F(MainFormTest, MenusAndDialogsHandTheKeyboardBackToThePlayArea) {
    MainForm& f = Open();
    // Without this the play area might have kept the focus all along, and the hand-back would pass
    // without being tested.
    auto takeAway = [&] { f.menuBar()->setFocus(); };
    auto handedBack = [&] {
        // The hand-back waits for the closing event, and a dialog's deletion, to end.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        return f.focusWidget() == f.PlayAreaView();
    };
    for (QAction* entry : f.menuBar()->actions()) {
        takeAway();
        // popup returns at once, where exec would wait for the menu to close.
        entry->menu()->popup({0, 0});
        entry->menu()->hide();  // however it closes: Escape, a click elsewhere, a command
        EXPECT_TRUE(handedBack()) << entry->menu()->objectName().toStdString();
    }
    Trigger(Command::Information);
    takeAway();
    f.ShownInformation()->okButton->click();
    EXPECT_TRUE(handedBack()) << "information box";
    Trigger(Command::WaitSetting);
    takeAway();
    f.ShownWaitDialog()->close();
    EXPECT_TRUE(handedBack()) << "wait dialog";
    Trigger(Command::Start);
    S().PlayPhase = kStageSelect;
    f.Frame();
    takeAway();
    f.ShownStageSelect()->close();
    EXPECT_TRUE(handedBack()) << "stage select";
}

TEST_F(MainFormTest, TheLoopRunsOnItsOwnAndShowsFramesPerSecond) {
    // Builds its own options instead of calling Open, which turns the timers off.
    ShellOptions o;
    o.quitOnUnload = false;
    o.midi = &midi;
    o.playEffect = [](int32_t) {};
    o.joystick = &stick;
    form = std::make_unique<MainForm>(std::move(o));
    form->show();
    S().WaitMs = 20;
    form->StartLoop();
    // Longer than a second, so the caption has had time to show a rate.
    QTest::qWait(1300);
    const QString caption = form->windowTitle();
    ASSERT_TRUE(caption.startsWith(QStringLiteral("Pelloria Ver1.3C   ⇒ "))) << caption.toStdString();
    ASSERT_TRUE(caption.endsWith(QStringLiteral(" (F/S)")));
    // The first 20 characters end with the arrow and the last 6 are " (F/S)"; toInt ignores the
    // blank left in front of the number. A caption that does not parse gives 0 and fails the next
    // check.
    const int fps = caption.mid(20).chopped(6).toInt();
    EXPECT_GE(fps, 5);  // at most 50 with a 20 ms wait, fewer on a busy machine
    EXPECT_LE(fps, 51);
    EXPECT_NE(S().TitleTicks, 0);  // the status timer ran too
}

}  // namespace
}  // namespace pelo::shell
