#include "qt/runs.h"

namespace pelo::shell {

void ReplayedRun::ShownPanel::ShowLabel(PanelLabel which, const std::string& text) { window->ShowLabel(which, text); }
void ReplayedRun::ShownPanel::EnableCommand(Command c, bool enabled) { window->EnableCommand(c, enabled); }
void ReplayedRun::ShownPanel::RenameCommand(Command c, const std::string& caption) {
    window->RenameCommand(c, caption);
}
void ReplayedRun::ShownPanel::CheckCommand(Command c, bool checked) { window->CheckCommand(c, checked); }
void ReplayedRun::ShownPanel::RedrawIcons() { window->RedrawIcons(); }

RecordedRun::RecordedRun(const std::string& path)
    : out_(path, std::ios::binary | std::ios::trunc),
      good_(out_.good()),
      recorder_([this](const std::string& text) { good_ = good_ && out_.write(text.data(), text.size()).good(); },
                // Each frame reaches the file: a run cut short keeps what was played.
                [this] { good_ = good_ && out_.flush().good(); }) {}

void RecordedRun::End(const GameState& s) {
    if (ended_) return;
    ended_ = true;
    recorder_.End(s);
    out_.close();
    good_ = good_ && !out_.fail();
}

ReplayedRun::ReplayedRun(std::shared_ptr<const session::Script> script, const session::Options& o, Panel* panel,
                         SoundOut* sound)
    : script_(std::move(script)) {
    session_ = std::make_unique<session::Session>(session::StartOf(o));
    shownPanel_.window = panel;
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
    if (!script_->endState.empty()) {
        const std::string difference = session::StateDifference(session_->game.s, script_->endState);
        verdict += difference.empty() ? "replay matches" : "replay differs: " + difference;
    }
    return verdict;
}

std::string LoadReplay(const std::string& path, std::shared_ptr<const session::Script>& script,
                       session::Options& options) {
    std::ifstream in(path);
    if (!in) return "cannot read " + path;
    auto read = std::make_shared<session::Script>();
    if (std::string e = session::ParseScript(in, *read); !e.empty()) return path + ": " + e;
    if (std::string e = session::ParseArgs(read->args, options); !e.empty()) return path + ": " + e;
    script = std::move(read);
    return {};
}

}  // namespace pelo::shell
