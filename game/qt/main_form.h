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

#include "core/game.h"
#include "frame/frame.h"
#include "frame/status_tick.h"
#include "input/input.h"
#include "qt/dialogs.h"
#include "qt/keyboard.h"
#include "qt/play_area.h"
#include "qt/qt_host.h"
#include "qt/runs.h"
#include "qt/status_panel.h"

class QAction;
class QPushButton;

namespace pelo::sound {
class MidiLibrary;
}

namespace pelo::shell {

struct ShellOptions {
    bool runTimers = true;                             // off: tests step frames and ticks themselves
    bool quitOnUnload = true;                          // end the application when the window unloads
    QString programDir;                                // the two programs' folder (data: files/places.h); empty: ours
    sound::MidiLibrary* midi = nullptr;                // null: the real music player
    std::function<void(int32_t)> playEffect;           // null: the real effect player
    JoystickDevice* joystick = nullptr;                // null: the first SDL joystick
    std::function<bool(const QString&)> StartProgram;  // null: a detached process
    std::function<void(const QString&)> messageBox;    // null: the game's message box
    int zoom = 1;                                      // whole-number zoom of the windows
    QString zoomFile;                                  // where the zoom keys keep the choice; empty: nowhere
    bool zoomFitsScreen = true;                        // never larger than the screen's room
    std::string recordFile;                            // write the run there as an input script
    std::shared_ptr<const session::Script> replay;     // play this run in place of the player
    session::Options replayOptions;                    // the run's own options
    bool fullFlash = false;                            // the summon's warning flashes the whole area
};

class MainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit MainForm(ShellOptions options = {});
    ~MainForm() override;

    Game& GameRef() { return game_; }
    QAction* Action(Command c) const { return actions_.at(c); }
    PlayArea* PlayAreaView() const { return playArea_; }
    StatusPanel* StatusPanelView() const { return statusPanel_; }
    QPushButton* PanicButton() const { return panicButton_; }
    WaitDialog* ShownWaitDialog() const { return waitDialog_; }
    StageSelectDialog* ShownStageSelect() const { return stageSelect_; }
    InformationBox* ShownInformation() const { return information_; }
    int Zoom() const { return zoom_; }
    // Lays the windows out at `zoom` (within 1 to 4 and the screen), kept when `remember`.
    void SetZoom(int zoom, bool remember = false);
    const ReplayedRun* Replay() const { return replay_.get(); }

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
    void CreateMenus();
    void CreatePanel();
    void CreatePanicButton();
    void StartUpGame();
    void CreateZoomKeys();
    void DeliverKey(int code, bool down);
    session::Recorder* Rec() const { return recording_ ? &recording_->Rec() : nullptr; }
    uint32_t ReplayFrame();

    void OnFrameTimer();
    void RefreshCaption();
    void ArmFrame(uint32_t ms);

    void OnStart();
    void OnPause();
    void OnBackToTitle();
    void OnSummon();
    void OnJoystick();
    void OnQuit();
    void OnWaitMenu();
    void OnRestart();
    void OnHelp();
    void OnInformation();
    void OnPanic();
    void OnWaitOk();
    void OnStageGo();
    bool StartProgram(const QString& name);
    // A status tick, then the beat's next; the status timer armed for it.
    void ServeTick();
    void ArmTick();

    ShellOptions options_;
    Game game_;
    std::unique_ptr<QtHost> host_;
    QElapsedTimer clock_;
    QTimer frameTimer_;   // Timer1: one frame per shot
    QTimer statusTimer_;  // the 80 ms status timer, for a tick no frame served
    TickBeat tickBeat_;
    int suspended_ = 0;  // frames wait while a message box is up
    bool unloaded_ = false;

    PlayArea* playArea_ = nullptr;
    StatusPanel* statusPanel_ = nullptr;
    QPushButton* panicButton_ = nullptr;
    KeyboardReturn* keyboard_ = nullptr;
    std::map<Command, QAction*> actions_;
    QPointer<WaitDialog> waitDialog_;
    QPointer<StageSelectDialog> stageSelect_;
    QPointer<InformationBox> information_;
    QImage icon_;
    int zoom_ = 0;
    std::unique_ptr<RecordedRun> recording_;
    std::unique_ptr<ReplayedRun> replay_;
};

}  // namespace pelo::shell
