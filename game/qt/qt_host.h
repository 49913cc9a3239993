#pragma once
// The core's requests turned into window, sound and device calls.
#include <functional>
#include <memory>

#include <QString>

#include "core/host.h"
#include "flow/input.h"
#include "session/recorder.h"
#include "sound/sound_thread.h"

namespace pelo::shell {

class MainForm;

class QtHost final : public Host {
public:
    QtHost(MainForm& form, QString programDir, sound::MidiLibrary* midi, std::function<void(int32_t)> effect,
           JoystickDevice* joystick);
    ~QtHost() override;

    void ReadSettings(GameState& s) override;
    void LoadSoundArchive() override;
    void PollJoystick(GameState& s) override;
    void PlayEffect(int32_t n) override;

    void KBGMOpen(int32_t a, int32_t b) override;
    void KBGMLoadFile(int32_t& handle, const char* name) override;
    void KBGMPlay(int32_t handle, int32_t mode) override;
    void KBGMPause() override;
    void KBGMResume(int32_t handle) override;
    void KBGMStop() override;
    void KBGMClose() override;

    void SetLabel(PanelLabel which, const std::string& caption) override;
    void EnableCommand(Command c, bool enabled) override;
    void SetCommandCaption(Command c, const std::string& caption) override;
    void CheckCommand(Command c, bool checked) override;
    void FocusPlayArea() override;
    void ShowStageSelect() override;
    void ShowWaitDialog() override;
    void RedrawPanelIcons() override;
    void Minimise() override;
    uint32_t TickCount() override;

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
