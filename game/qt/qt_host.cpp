#include "qt/qt_host.h"

#include <QAction>

#include "files/file_io.h"
#include "files/places.h"
#include "music/music.h"
#include "qt/main_form.h"
#include "qt/sdl_joystick.h"
#include "settings/settings.h"
#include "sound/audio.h"

namespace pelo::shell {

QtHost::QtHost(MainForm& form, QString programDir, sound::MidiLibrary* midi, std::function<void(int32_t)> effect,
               JoystickDevice* joystick)
    : form_(form), programDir_(std::move(programDir)), midi_(midi), effect_(std::move(effect)), joystick_(joystick) {
    if (!midi_ || !effect_) {
        // The device, the archive and the song are opened and read on the
        // sound thread, once the window shows its first frame. A bare song
        // name is looked for in the current folder, then where the data lies.
        sound_ = std::make_unique<sound::SoundThread>(
            [dir = programDir_.toStdString()] {
                return std::make_unique<sound::Audio>(files::DataFolderOf(dir, kSongName));
            },
            sound::SoundThread::Start::WhenAsked);
        if (!midi_) midi_ = sound_.get();
        if (!effect_) effect_ = [this](int32_t n) { sound_->PlayEffect(n); };
    }
}

QtHost::~QtHost() = default;

void QtHost::Load(GameState& s) {
    // By bare name: the settings live in the current folder. A folder without
    // them plays at the pace of the shipped ones rather than at no wait.
    files::RemoveStaleTemporaries(kSettingsFile);
    auto text = files::ReadRegular(kSettingsFile, kSettingsReadLimit);
    if (!text)
        text = files::ReadRegular(files::FindDataFile(programDir_.toStdString(), kSettingsFile), kSettingsReadLimit);
    if (text) ApplySettings(s, *text);
}

void QtHost::LoadEffects() {
    if (!sound_) return;
    sound_->LoadArchive(files::FindDataFile(programDir_.toStdString(), sound::kArchiveName));
}

JoyReading QtHost::Read() {
    if (!joystick_) {
        // Opened at the first poll, so a game that never uses it never touches it.
        ownJoystick_ = std::make_unique<SdlJoystick>();
        joystick_ = ownJoystick_.get();
    }
    const JoyReading reading = ReadJoystick(*joystick_);
    if (recorder) recorder->Stick(reading);
    return reading;
}

void QtHost::PlayEffect(int32_t n) { effect_(n); }

void QtHost::OpenMusic() { midi_->KBGMOpen(kMusicOpenArgs[0], kMusicOpenArgs[1]); }
void QtHost::LoadSong(int32_t& handle, const char* name) { midi_->KBGMLoadFile(handle, name); }
void QtHost::PlaySong(int32_t handle) { midi_->KBGMPlay(handle, kSongPlayMode); }
void QtHost::PauseMusic() { midi_->KBGMPause(); }
void QtHost::ResumeSong(int32_t handle) { midi_->KBGMResume(handle); }
void QtHost::StopMusic() { midi_->KBGMStop(); }
void QtHost::CloseMusic() { midi_->KBGMClose(); }

void QtHost::ShowLabel(PanelLabel which, const std::string& caption) {
    StatusPanel* panel = form_.StatusPanelView();
    qtkit::TextLabel* label = which == PanelLabel::Stage   ? panel->stageLabel
                              : which == PanelLabel::Lives ? panel->livesLabel
                                                           : panel->donutsLabel;
    label->SetText(QString::fromStdString(caption));  // repaints only when it changed
}

void QtHost::EnableCommand(Command c, bool enabled) { form_.Action(c)->setEnabled(enabled); }

void QtHost::RenameCommand(Command c, const std::string& caption) {
    form_.Action(c)->setText(QString::fromStdString(caption));
}

void QtHost::CheckCommand(Command c, bool checked) {
    QAction* action = form_.Action(c);
    // A command without its check shows no empty box beside it.
    action->setCheckable(checked);
    action->setChecked(checked);
}

void QtHost::FocusPlayArea() { form_.PlayAreaView()->setFocus(Qt::OtherFocusReason); }

void QtHost::ShowStageSelect() { form_.ShowStageSelect(); }

void QtHost::ShowWaitDialog() { form_.ShowWaitDialog(); }

void QtHost::RedrawIcons() {
    // The panel's two icons never change, and Qt repaints them whenever they
    // are uncovered: a repaint every tick would only send the X server the
    // same pixels 12 times a second.
}

void QtHost::Minimise() { form_.Minimise(); }

uint32_t QtHost::Now() {
    const uint32_t now = form_.TickCount();
    if (recorder) recorder->Reading(now);
    return now;
}

void QtHost::FrameDone() {
    if (soundStarted_ || !sound_) return;
    soundStarted_ = true;
    // Queued behind the frame's repaint, so that it reaches the screen first.
    QMetaObject::invokeMethod(
        &form_, [this] { sound_->StartPlayer(); }, Qt::QueuedConnection);
}

}  // namespace pelo::shell
