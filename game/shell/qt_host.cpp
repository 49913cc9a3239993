#include "shell/qt_host.h"

#include <QAction>
#include <QFile>

#include "flow/settings.h"
#include "shell/main_form.h"
#include "shell/sdl_joystick.h"

namespace pelo::shell {

QtHost::QtHost(MainForm& form, QString programDir, sound::MidiLibrary* midi, std::function<void(int32_t)> effect,
               JoystickDevice* joystick)
    : form_(form), programDir_(std::move(programDir)), midi_(midi), effect_(std::move(effect)), joystick_(joystick) {
    if (!midi_ || !effect_) {
        audio_ = std::make_unique<sound::Audio>(programDir_.toStdString());
        if (!midi_) midi_ = audio_.get();
        if (!effect_) effect_ = [this](int32_t n) { audio_->PlayEffect(bank_, n); };
    }
}

QtHost::~QtHost() = default;

void QtHost::ReadSettings(GameState& s) {
    // By bare name: the settings live in the current folder.
    QFile file(QString::fromLatin1(kSettingsFile));
    if (!file.open(QIODevice::ReadOnly)) return;
    const QByteArray text = file.read(static_cast<qint64>(kSettingsReadLimit));
    ApplySettings(s, std::string_view(text.constData(), static_cast<size_t>(text.size())));
}

void QtHost::LoadSoundArchive() {
    if (!audio_) return;
    // The folder of the program with exactly one separator, then the archive.
    QString path = programDir_;
    if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
    sound::LoadSoundArchive((path + QStringLiteral("pelo.cwv")).toStdString(), bank_);
}

void QtHost::PollJoystick(GameState& s) {
    if (!joystick_) {
        // Opened at the first poll, so a game that never uses it never touches it.
        ownJoystick_ = std::make_unique<SdlJoystick>();
        joystick_ = ownJoystick_.get();
    }
    pelo::PollJoystick(s, *joystick_);
}

void QtHost::PlayEffect(int32_t n) { effect_(n); }

void QtHost::KBGMOpen(int32_t a, int32_t b) { midi_->KBGMOpen(a, b); }
void QtHost::KBGMLoadFile(int32_t& handle, const char* name) { midi_->KBGMLoadFile(handle, name); }
void QtHost::KBGMPlay(int32_t handle, int32_t mode) { midi_->KBGMPlay(handle, mode); }
void QtHost::KBGMPause() { midi_->KBGMPause(); }
void QtHost::KBGMResume(int32_t handle) { midi_->KBGMResume(handle); }
void QtHost::KBGMStop() { midi_->KBGMStop(); }
void QtHost::KBGMClose() { midi_->KBGMClose(); }

void QtHost::SetLabel(PanelLabel which, const std::string& caption) {
    StatusPanel* panel = form_.StatusPanelView();
    qtkit::TextLabel* label = which == PanelLabel::Stage   ? panel->stageLabel
                              : which == PanelLabel::Lives ? panel->livesLabel
                                                           : panel->donutsLabel;
    label->SetText(QString::fromStdString(caption));  // repaints only when it changed
}

void QtHost::EnableCommand(Command c, bool enabled) { form_.Action(c)->setEnabled(enabled); }

void QtHost::SetCommandCaption(Command c, const std::string& caption) {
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

void QtHost::RedrawPanelIcons() {
    // Only the two icons can change between ticks; the lettering stays put.
    form_.StatusPanelView()->update(form_.StatusPanelView()->IconRects());
}

void QtHost::Minimise() { form_.Minimise(); }

uint32_t QtHost::TickCount() { return form_.TickCount(); }

}  // namespace pelo::shell
