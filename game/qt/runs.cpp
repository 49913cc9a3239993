/*
 * Writes the game being played to a file and plays a script back through a headless session. While
 * recording, the recorder's text gathers in one pending string and goes to the file at each flush;
 * a failure is printed once per run and also sets a program-wide flag. In a replay, the
 * constructor connects panel and sound and runs the script up to its first frame, and each further
 * frame runs the session, then the player, then the lines due next. The verdict is held back until
 * the script has no frame left.
 */
#include "qt/runs.h"

#include <cstdio>

namespace pelo::shell {

namespace {

bool anyRecordFailed = false;

}  // namespace

std::string RecordedRun::Check(const std::string& path) { return files::GrowingFile::Check(path); }

void ReplayedRun::ShownPanel::ShowLabel(PanelLabel which, const std::string& text) { window->ShowLabel(which, text); }
void ReplayedRun::ShownPanel::EnableCommand(Command c, bool enabled) { window->EnableCommand(c, enabled); }
void ReplayedRun::ShownPanel::RenameCommand(Command c, const std::string& caption) {
    window->RenameCommand(c, caption);
}
void ReplayedRun::ShownPanel::CheckCommand(Command c, bool checked) { window->CheckCommand(c, checked); }
void ReplayedRun::ShownPanel::RedrawIcons() { window->RedrawIcons(); }

RecordedRun::RecordedRun(const std::string& path)
    : path_(path),
      recorder_([this](const std::string& text) { pending_ += text; },
                // Each frame reaches the file whole: a run cut short keeps what was played.
                [this] { Flush(); }) {
    // The recorder is a member, so it already exists here and Told can ask it for the frame count.
    if (!file_.Open(path).empty()) Told();
}

void RecordedRun::Flush() {
    if (!file_.Append(pending_)) Told();
    // Cleared even when the append failed: that text is dropped, not tried again with the next
    // frame.
    pending_.clear();
}

void RecordedRun::Told() {
    anyRecordFailed = true;
    if (told_) return;
    told_ = true;
    std::fprintf(stderr, "pelo13c: the run is not recorded whole: %s (it ends after frame %ld)\n",
                 file_.Error().c_str(), recorder_.Frames());
}

void RecordedRun::End(const GameState& s) {
    if (ended_) return;
    ended_ = true;
    recorder_.End(s);
    if (!file_.Close().empty()) Told();
}

bool RecordedRun::AnyFailed() { return anyRecordFailed; }

ReplayedRun::ReplayedRun(std::shared_ptr<const session::Script> script, const session::Options& o, Panel* panel,
                         SoundOut* sound)
    : script_(std::move(script)) {
    session_ = std::make_unique<session::Session>(session::StartOf(o));
    shownPanel_.window = panel;
    // Panel and sound must be in place before Advance below, which already runs script lines.
    session_->host.panel = &shownPanel_;
    session_->host.sound = sound;
    player_ = std::make_unique<session::ScriptPlayer>(*script_, *session_);
    more_ = player_->Advance();
    if (!more_) player_->Finish();
}

bool ReplayedRun::Frame() {
    if (!more_) return false;
    session_->Frame();
    player_->AfterFrame();
    // The lines due before the next frame run now, so its clock is known.
    more_ = player_->Advance();
    if (!more_) player_->Finish();
    return true;
}

// The next clock is the first queued reading, or the current time if none is queued. Unsigned
// subtraction survives a wrap: next 5 with a FrameStart of 0xFFFFFFFB gives 10.
uint32_t ReplayedRun::TimeToNext() const {
    const session::SessionHost& h = session_->host;
    const uint32_t next = h.readingsFirst.empty() ? h.now : h.readingsFirst.front();
    return next - static_cast<uint32_t>(session_->game.s.FrameStart);
}

std::string ReplayedRun::TakeVerdict() {
    if (more_ || told_) return {};
    told_ = true;
    std::string verdict;
    for (const std::string& failure : player_->Failures()) verdict += failure + "\n";
    return verdict + session::EndVerdict(*script_, session_->game.s);
}

std::string LoadReplay(const std::string& path, std::shared_ptr<const session::Script>& script,
                       session::Options& options) {
    std::string text;
    if (std::string e = session::ReadRun(path, text); !e.empty()) return e;
    auto read = std::make_shared<session::Script>();
    if (std::string e = session::LoadRun(text, path, {}, *read, options); !e.empty()) return e;
    // Handed over only after both steps succeeded, so a failed load leaves the caller's script as
    // it was.
    script = std::move(read);
    return {};
}

}  // namespace pelo::shell
