#pragma once
// The game's effects and music: the real player on a thread of its own (or
// what a test gives in its place), reading the archive and the song once the
// window shows its first frame.
#include <functional>
#include <memory>

#include <QObject>
#include <QString>

#include "core/outside.h"
#include "sound/sound_thread.h"

namespace pelo::shell {

class GameSound final : public SoundOut {
public:
    // `context` is the window the player waits for; `midi` and `effect`,
    // when given, stand in for the real player.
    GameSound(QObject* context, QString programDir, sound::MidiLibrary* midi, std::function<void(int32_t)> effect);
    ~GameSound() override;

    void LoadEffects() override;
    void PlayEffect(int32_t n) override;
    void OpenMusic() override;
    void LoadSong(int32_t& handle, const char* name) override;
    void PlaySong(int32_t handle) override;
    void PauseMusic() override;
    void ResumeSong(int32_t handle) override;
    void StopMusic() override;
    void CloseMusic() override;

    // After each frame shown: the first lets the sound thread open the device
    // and read the song, once the frame is on the screen.
    void FrameShown();

private:
    QObject* context_;
    QString programDir_;
    sound::MidiLibrary* midi_;
    std::function<void(int32_t)> effect_;
    std::unique_ptr<sound::SoundThread> player_;
    bool started_ = false;
};

}  // namespace pelo::shell
