#pragma once
// What the game asks of the outside, as the words pelo-sim --events prints,
// one line each. The tap says each call and passes it on to what it stands in
// front of: nothing headless, the real panel, sound and settings in a window
// asked for its events.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/outside.h"

namespace pelo::session {

using EventSink = std::function<void(const std::string&)>;

const char* CommandName(Command c);  // "Start", "Pause", ...

class EventTap : public SoundOut, public Panel, public Dialogs, public SettingsFile, public RandomTap {
public:
    EventSink events;
    std::map<Command, bool> enabled;  // a command never touched is enabled
    std::map<PanelLabel, std::string> labels;
    bool stageSelectOpen = false;  // shown and not yet answered or closed
    bool waitDialogOpen = false;
    // What each call is passed on to; none: nothing.
    SoundOut* sound = nullptr;
    Panel* panel = nullptr;
    Dialogs* dialogs = nullptr;
    SettingsFile* settings = nullptr;

    bool Enabled(Command c) const;
    void Say(const std::string& event) const;
    // Beside the game's own calls: what the loop shows and the place answers.
    void SayCaption(const std::string& text) const;
    void SayMessage(const std::string& text) const;
    void SayRestartRefused() const;

    void PlayEffect(int32_t n) override;
    void LoadEffects() override;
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

    void Load(GameState& s) override;
    bool Save(const std::string& line) override;

    void Drawn(float value) override;
    void Reseeded(uint32_t clock) override;
};

}  // namespace pelo::session
