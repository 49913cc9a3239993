#pragma once
// The game's window offscreen, silent and without a joystick, its timers
// stepped by the test, in a fresh current folder.
#include <gtest/gtest.h>

#include <memory>

#include <QAction>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "qt/main_form.h"
#include "sound/midi_library.h"

namespace pelo::shell {

// Numbers the songs it loads from 1, as the library does.
class SilentMidi : public sound::MidiLibrary {
public:
    int32_t KBGMOpen(int32_t, int32_t) override { return 0; }
    int32_t KBGMLoadFile(int32_t& handle, const char*) override {
        handle = ++loaded_;
        return 0;
    }
    int32_t KBGMPlay(int32_t, int32_t) override { return 0; }
    int32_t KBGMPause() override { return 0; }
    int32_t KBGMResume(int32_t) override { return 0; }
    int32_t KBGMStop() override { return 0; }
    int32_t KBGMClose() override { return 0; }

private:
    int32_t loaded_ = 0;
};

class NoStick : public JoystickDevice {
public:
    JoyInfo Query() override { return {kJoyUnplugged}; }
};

class WindowTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString oldDir = QDir::currentPath();
    SilentMidi midi;
    NoStick stick;
    std::unique_ptr<MainForm> form;

    void SetUp() override { QDir::setCurrent(dir.path()); }
    void TearDown() override {
        form.reset();
        QDir::setCurrent(oldDir);
    }
    ShellOptions Options() {
        ShellOptions o;
        o.runTimers = false;
        o.quitOnUnload = false;
        o.midi = &midi;
        o.playEffect = [](int32_t) {};
        o.joystick = &stick;
        o.messageBox = [](const QString&) {};
        o.StartProgram = [](const QString&) { return false; };
        o.zoomFitsScreen = false;  // the offscreen screen is small
        return o;
    }
    MainForm& Open(ShellOptions o) {
        form = std::make_unique<MainForm>(std::move(o));
        form->show();
        // The zoom keys answer while a window of the game is the active one.
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return *form;
    }
    void Trigger(Command c) { form->Action(c)->trigger(); }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
};

}  // namespace pelo::shell
