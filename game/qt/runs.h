#pragma once
// Recorded runs in the window: one written to a file as the player plays,
// and one played from a script in place of the player. The script's format
// and its player are the headless session's own.
#include <memory>
#include <optional>
#include <string>

#include "files/file_io.h"
#include "session/recorder.h"
#include "session/script.h"

namespace pelo::shell {

class RecordedRun {
public:
    // Whether a run could be recorded at path, without touching what is
    // there: empty, or why not (a fifo, a device, a folder, a link to one).
    static std::string Check(const std::string& path);
    // Replaces what is at path with the run as it is played, frame by frame:
    // the file ends on a whole frame at every moment, so a game cut short
    // leaves a run that replays to its last frame.
    explicit RecordedRun(const std::string& path);
    // False once the run could not be written whole; that is said at once,
    // on standard error.
    bool Good() const { return file_.Error().empty(); }
    session::Recorder& Rec() { return recorder_; }
    // The close of the window: the record as it was left. Only the first counts.
    void End(const GameState& s);
    // Whether a run recorded by this program could not be written whole (its
    // exit status says so).
    static bool AnyFailed();

private:
    void Flush();
    void Told();
    files::GrowingFile file_;
    std::string path_;
    std::string pending_;  // the lines since the last frame
    bool told_ = false;
    bool ended_ = false;
    session::Recorder recorder_;
};

class ReplayedRun {
public:
    // The window shows the run's panel and menus and plays its sound through
    // `panel` and `sound`.
    ReplayedRun(std::shared_ptr<const session::Script> script, const session::Options& options, Panel* panel,
                SoundOut* sound);
    // One frame, with the script's lines due after it; false when none was left.
    bool Frame();
    bool Done() const { return !more_; }
    const Game& game() const { return session_->game; }
    const std::string& Caption() const { return session_->Caption(); }
    // Recorded (or simulated) milliseconds from the last frame to the next.
    uint32_t TimeToNext() const;
    // After the last frame, once: "replay matches", or what went otherwise.
    std::string TakeVerdict();

private:
    // The window's panel and menus, as far as the run shows them: its focus
    // and its size stay the viewer's.
    struct ShownPanel final : Panel {
        Panel* window = nullptr;
        void ShowLabel(PanelLabel which, const std::string& text) override;
        void EnableCommand(Command c, bool enabled) override;
        void RenameCommand(Command c, const std::string& caption) override;
        void CheckCommand(Command c, bool checked) override;
        void RedrawIcons() override;
    };

    std::shared_ptr<const session::Script> script_;
    ShownPanel shownPanel_;
    std::unique_ptr<session::Session> session_;
    std::unique_ptr<session::ScriptPlayer> player_;
    bool more_ = false;
    bool told_ = false;
};

// Reads a script for --replay with its own options; empty, or what is wrong with it.
std::string LoadReplay(const std::string& path, std::shared_ptr<const session::Script>& script,
                       session::Options& options);

}  // namespace pelo::shell
