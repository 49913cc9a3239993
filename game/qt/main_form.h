#pragma once
// main_form: the game's window. It owns the game and runs its driver on two
// timers (the frames and the 80 ms status timer), shows what the game asks
// of the panel, the menus and the dialogs, and hands menus, keys and dialog
// answers to the driver.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include "core/game.h"
#include "driver/driver.h"
#include "input/input.h"
#include "packs/pack_stages.h"
#include "qt/controls.h"
#include "qt/controls_dialog.h"
#include "qt/dialogs.h"
#include "qt/game_sound.h"
#include "qt/keyboard.h"
#include "qt/play_area.h"
#include "qt/runs.h"
#include "qt/sdl_joystick.h"
#include "qt/settings_file.h"
#include "qt/signs.h"
#include "qt/status_panel.h"
#include "session/event_tap.h"

class QAction;
class QPushButton;

namespace pelo::qtkit {
class LanguageChoice;
}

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
    std::string controlsFile;                          // the player's keys and pad buttons; empty: the defaults
    QString fullScreenFile;                            // where full screen is kept; empty: nowhere
    bool fullScreen = false;                           // start filling the screen
    std::shared_ptr<const packs::PackStages> pack;     // the stages played; none: the game's own
    std::string packPath;                              // where it lies, absolute: a pack's folder or a map
    bool packIsMap = false;
    bool unproven = false;      // packs load without their proof (an author's test-play), and the caption says so
    session::EventSink events;  // told what the game asks of the outside, in pelo-sim's --events words
    // Switched by the menu 言語 / Language; null: no such menu.
    qtkit::LanguageChoice* language = nullptr;
};

class MainForm : public QMainWindow, private Panel, private Dialogs, private Place {
    Q_OBJECT
public:
    explicit MainForm(ShellOptions options = {});
    ~MainForm() override;

    Game& GameRef() { return game_; }
    Driver& Loop() { return *driver_; }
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
    const Bindings& Controls() const { return bindings_; }
    // Binds the keys and pad buttons, kept in the controls file when `remember`.
    void SetControls(const Bindings& b, bool remember);
    ControlsDialog* ShownControls() const { return controlsDialog_; }
    Sign* PausedSign() const { return pausedSign_; }
    Sign* ReplaySign() const { return replaySign_; }
    QAction* ControlsAction() const { return controlsAction_; }
    QAction* FullScreenAction() const { return fullScreenAction_; }
    bool FullScreen() const { return fullScreen_; }
    // Fills the screen (at the largest whole zoom that fits) or goes back, kept when `remember`.
    void SetFullScreen(bool on, bool remember = false);

    // One frame of the loop, and one ring of the status timer, for tests.
    void Frame();
    void Tick();
    // Starts the frame loop (the first frame runs from the event loop).
    void StartLoop();

    uint32_t TickCount() const;

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* event) override;

private:
    // ---- what the game asks of the window ----
    void ShowLabel(PanelLabel which, const std::string& text) override;
    void EnableCommand(Command c, bool enabled) override;
    void RenameCommand(Command c, const std::string& caption) override;
    void CheckCommand(Command c, bool checked) override;
    void FocusPlayArea() override;
    void Minimise() override;
    void ShowStageSelect() override;
    void ShowWaitDialog() override;

    // ---- what the driver asks of the place it runs in ----
    uint32_t Now() override { return TickCount(); }
    bool Seen() override { return !isMinimized(); }
    void ShowFrame(const Game& g, bool seen) override;
    void ShowCaption(const std::string& text) override;
    void ShowMessage(const std::string& text) override;
    bool WaitDialogOpen() override { return waitDialog_; }
    void DismissStageSelect() override;
    void DismissWaitDialog() override;
    bool StartNewCopy() override;
    void Leave() override { close(); }

    void CreateMenus();
    // The window's title: the caption, and a sign when the stages are played unproven.
    void ShowTitle(const std::string& caption);
    // Sets every text of the window in the language now spoken.
    void Retranslate();
    void FillPackMenu(QMenu* menu);
    void PlayPack(const std::string& folder);
    void CreatePanel();
    void CreatePanicButton();
    void StartUpGame();
    void CreateZoomKeys();
    uint32_t ReplayFrame();
    void CreateControls();  // the bindings, the signs, and the controls' and full screen's menu items
    void OnControls();
    void PausePressed();  // the pause key or the pad's pause button
    void ShowSigns();     // the signs as the game shown stands

    void OnFrameTimer();
    void ArmFrame(uint32_t ms);
    void ArmTick();
    void OnCommand(Command c);
    void OnHelp();
    void OnInformation();
    void OnWaitOk();
    void OnStageGo();
    bool StartProgram(const QString& name);
    void MessageBox(const QString& text);

    ShellOptions options_;
    Game game_;
    std::unique_ptr<GameSound> sound_;
    std::unique_ptr<SettingsOnDisk> settings_;
    std::unique_ptr<JoystickOfTheGame> joystick_;
    std::unique_ptr<session::EventTap> tap_;  // with options_.events: in front of all of the above
    std::unique_ptr<RecordedRun> recording_;
    std::unique_ptr<Driver> driver_;
    QElapsedTimer clock_;
    QTimer frameTimer_;   // Timer1: one frame per shot
    QTimer statusTimer_;  // the 80 ms status timer, for a tick no frame served
    int suspended_ = 0;   // frames wait while a message box is up
    bool unloaded_ = false;

    PlayArea* playArea_ = nullptr;
    StatusPanel* statusPanel_ = nullptr;
    QPushButton* panicButton_ = nullptr;
    KeyboardReturn* keyboard_ = nullptr;
    std::map<Command, QAction*> actions_;
    std::map<Command, std::string> captions_;  // each command's caption, in Japanese
    std::vector<std::pair<QMenu*, const char*>> menuTitles_;
    QPointer<WaitDialog> waitDialog_;
    QPointer<StageSelectDialog> stageSelect_;
    QPointer<InformationBox> information_;
    QImage icon_;
    int zoom_ = 0;
    std::unique_ptr<ReplayedRun> replay_;
    Bindings bindings_ = DefaultBindings();
    QPointer<ControlsDialog> controlsDialog_;
    Sign* pausedSign_ = nullptr;
    Sign* replaySign_ = nullptr;
    QAction* controlsAction_ = nullptr;
    QAction* fullScreenAction_ = nullptr;
    bool fullScreen_ = false;
    QWidget* fullScreenBack_ = nullptr;  // black around the window's content while it fills the screen
    int zoomBeforeFullScreen_ = 1;
    QRect normalPlace_;  // where the window was before it filled the screen
};

}  // namespace pelo::shell
