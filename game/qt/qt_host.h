#pragma once
// The core's requests turned into window, sound and device calls.
#include <functional>
#include <memory>

#include <QString>

#include "core/outside.h"
#include "input/input.h"
#include "session/recorder.h"
#include "sound/sound_thread.h"

namespace pelo::shell {

class MainForm;

class QtHost final : public SoundOut,
                     public Panel,
                     public Dialogs,
                     public Clock,
                     public SettingsFile,
                     public JoystickPort {
public:
    QtHost(MainForm& form, QString programDir, sound::MidiLibrary* midi, std::function<void(int32_t)> effect,
           JoystickDevice* joystick);
    ~QtHost() override;

    void LoadEffects() override;
    void PlayEffect(int32_t n) override;
    void OpenMusic() override;
    void LoadSong(int32_t& handle, const char* name) override;
    void PlaySong(int32_t handle) override;
    void PauseMusic() override;
    void ResumeSong(int32_t handle) override;
    void StopMusic() override;
    void CloseMusic() override;

    void ShowLabel(PanelLabel which, const std::string& text) override;
    void EnableCommand(Command c, bool enabled) override;
    void RenameCommand(Command c, const std::string& caption) override;
    void CheckCommand(Command c, bool checked) override;
    void RedrawIcons() override;
    void FocusPlayArea() override;
    void Minimise() override;

    void ShowStageSelect() override;
    void ShowWaitDialog() override;

    uint32_t Now() override;

    void Load(GameState& s) override;

    JoyReading Read() override;

    // After each frame: the first one lets the sound thread open the device
    // and read the song, once the frame is on the screen.
    void FrameDone();

    // Told of each clock reading and joystick poll the game keeps, while a run is recorded.
    session::Recorder* recorder = nullptr;

private:
    MainForm& form_;
    QString programDir_;
    sound::MidiLibrary* midi_;
    std::function<void(int32_t)> effect_;
    JoystickDevice* joystick_;
    std::unique_ptr<JoystickDevice> ownJoystick_;
    // The real player on a thread of its own, when something above is not given.
    std::unique_ptr<sound::SoundThread> sound_;
    bool soundStarted_ = false;
};

}  // namespace pelo::shell
