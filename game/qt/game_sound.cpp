#include "qt/game_sound.h"

#include "files/places.h"
#include "music/music.h"
#include "sound/audio.h"

namespace pelo::shell {

GameSound::GameSound(QObject* context, QString programDir, sound::MidiLibrary* midi,
                     std::function<void(int32_t)> effect)
    : context_(context), programDir_(std::move(programDir)), midi_(midi), effect_(std::move(effect)) {
    if (!midi_ || !effect_) {
        // The device, the archive and the song are opened and read on the
        // sound thread, once the window shows its first frame. A bare song
        // name is looked for in the current folder, then where the data lies.
        player_ = std::make_unique<sound::SoundThread>(
            [dir = programDir_.toStdString()] {
                return std::make_unique<sound::Audio>(files::DataFolderOf(dir, kSongName));
            },
            sound::SoundThread::Start::WhenAsked);
        if (!midi_) midi_ = player_.get();
        if (!effect_) effect_ = [this](int32_t n) { player_->PlayEffect(n); };
    }
}

GameSound::~GameSound() = default;

void GameSound::LoadEffects() {
    if (!player_) return;
    player_->LoadArchive(files::FindDataFile(programDir_.toStdString(), sound::kArchiveName));
}

void GameSound::PlayEffect(int32_t n) { effect_(n); }

void GameSound::OpenMusic() { midi_->KBGMOpen(kMusicOpenArgs[0], kMusicOpenArgs[1]); }
void GameSound::LoadSong(int32_t& handle, const char* name) { midi_->KBGMLoadFile(handle, name); }
void GameSound::PlaySong(int32_t handle) { midi_->KBGMPlay(handle, kSongPlayMode); }
void GameSound::PauseMusic() { midi_->KBGMPause(); }
void GameSound::ResumeSong(int32_t handle) { midi_->KBGMResume(handle); }
void GameSound::StopMusic() { midi_->KBGMStop(); }
void GameSound::CloseMusic() { midi_->KBGMClose(); }

void GameSound::FrameShown() {
    if (started_ || !player_) return;
    started_ = true;
    // Queued behind the frame's repaint, so that it reaches the screen first.
    QMetaObject::invokeMethod(
        context_, [this] { player_->StartPlayer(); }, Qt::QueuedConnection);
}

}  // namespace pelo::shell
