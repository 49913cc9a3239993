#pragma once
// main_form: the game's window. It owns the game, drives the frame loop and
// the 80 ms status timer, and turns menus, keys and dialogs into calls on the
// pure commands.
#include <functional>
#include <map>
#include <memory>

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include "shell/dialogs.h"
#include "flow/frame.h"
#include "core/game.h"
#include "shell/play_area.h"
#include "shell/qt_host.h"
#include "flow/input.h"
#include "shell/status_panel.h"

class QAction;
class QPushButton;

namespace pelo::sound {
class MidiLibrary;
}

namespace pelo::shell {

struct ShellOptions {
    bool runTimers = true;     // off: tests step frames and ticks themselves
    bool quitOnUnload = true;  // end the application when the window unloads
    QString programDir;        // where pelo.cwv and the two programs are; empty: our own folder
    sound::MidiLibrary* midi = nullptr;         // null: the real music player
    std::function<void(int32_t)> playEffect;    // null: the real effect player
    JoystickDevice* joystick = nullptr;         // null: the first SDL joystick
    std::function<bool(const QString&)> startProgram;     // null: a detached process
    std::function<void(const QString&)> messageBox;       // null: the game's message box
};

class MainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit MainForm(ShellOptions options = {});
    ~MainForm() override;

    Game& GameRef() { return game_; }
    QAction* Action(Command c) const { return actions_.at(c); }
    PlayArea* Picture1() const { return picture1_; }
    StatusPanel* Picture4() const { return picture4_; }
    QPushButton* PanicButton() const { return command1_; }
    WaitChange* WaitDialog() const { return waitChange_; }
    MenSele* StageSelect() const { return menSele_; }
    AboutTolven* Information() const { return about_; }

    // One frame of the loop and one status tick, for the timers and for tests.
    void Frame();
    void Tick();
    // Starts the frame loop (the first frame runs from the event loop).
    void StartLoop();

    // What the host forwards from the core.
    void ShowStageSelect();
    void ShowWaitDialog();
    void Minimise();
    void MessageBox(const QString& text);
    uint32_t TickCount() const;
    bool WriteSettings(const std::string& line);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void createMenus();
    void createPanel();
    void createPanicButton();
    void startUp();

    void onFrameTimer();
    void refreshCaption();
    void armFrame(uint32_t ms);

    void onStart();
    void onPause();
    void onBackToTitle();
    void onSummon();
    void onJoystick();
    void onQuit();
    void onWaitMenu();
    void onRestart();
    void onHelp();
    void onInformation();
    void onPanic();
    void onWaitOk();
    void onStageGo();
    bool startProgram(const QString& name);

    ShellOptions options_;
    Game game_;
    std::unique_ptr<QtHost> host_;
    QElapsedTimer clock_;
    QTimer frameTimer_;  // Timer1: one frame per shot
    QTimer timer2_;      // the 80 ms status timer
    int suspended_ = 0;  // frames wait while a message box is up
    bool unloaded_ = false;

    PlayArea* picture1_ = nullptr;
    StatusPanel* picture4_ = nullptr;
    QPushButton* command1_ = nullptr;
    std::map<Command, QAction*> actions_;
    QPointer<WaitChange> waitChange_;
    QPointer<MenSele> menSele_;
    QPointer<AboutTolven> about_;
    QImage icon_;
};

}  // namespace pelo::shell
