#pragma once
// Input scripts: what a player does, frame by frame, as text. A line holds keys
// for a number of frames ("12 RJ"), gives a menu command ("menu start",
// "panic", "joy"), a single key event ("key down Space"), answers a dialog
// ("stage 12", "wait 33", "close wait"), or checks a field ("#expect
// GoalReached=-1"). "#path FRAME HASH..." lines carry the state's checkpoints:
// a 16-bit hash of the record after each frame from FRAME on, so a replay that
// leaves its recorded path says at which frame it did. The first line may be
// "#! ARGS", the run's own options.
//
// A run recorded in the window also carries what the outside gave the game:
// "at MS..." the clock's next readings (the last one stays), "tick" a tick of
// the status timer, "fps" a refresh of the frames-per-second caption, "stick
// X Y BUTTONS" what the joystick's three readers read from then on, and at its
// end "#state JSON", the record as the window left it.
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "packs/pack_stages.h"
#include "session/session.h"

namespace pelo::session {

struct Options {
    int stage = 1;
    char bonus = 0;  // 'A', 'B' or none
    // --pack DIR or --map FILE (a pack of one stage): the stages played, and
    // --stage numbers the pack's stages. None: the game's own.
    std::shared_ptr<const packs::PackStages> pack;
    std::string mapsHash;  // --maps-hash: the pack's maps the run was recorded on
    std::optional<long> frames;
    std::string input;  // script file, "-" for standard input
    int32_t wait = 30;  // simulated milliseconds per frame
    uint32_t seed = kRandomSeed;
    int16_t inputMode = 0;
    int32_t song = 0;
    std::optional<uint32_t> clock;  // given: the recorded clock
    std::vector<std::string> trace;
    bool json = false;
    bool events = false;
    std::string png;
};

// One line of a script, kept small: a run from a stranger may hold millions
// of them. What a line carries beyond its kind lies in the script's tables.
struct Line {
    enum class Kind : uint8_t { Hold, Menu, KeyDown, KeyUp, Stage, Wait, Expect, CloseWait, At, Tick, Fps, Stick };
    Kind kind = Kind::Hold;
    uint8_t keys = 0;  // Hold: the keys held
    Menu menu = Menu::Start;
    int lineNo = 0;
    int32_t count = 0;  // Hold: frames to hold `keys`
    int code = 0;       // KeyDown, KeyUp: the key
    // Stage, Wait: the dialog's entry, Expect: "FIELD=VALUE", in the script's
    // words; At: the readings; Stick: the reading. Where they start, and how many.
    uint32_t item = 0;
    uint32_t items = 0;
};

struct Script {
    std::vector<std::string> args;  // from a first line "#! ..." (replays)
    std::vector<Line> lines;
    std::vector<std::pair<int32_t, uint16_t>> path;  // checkpoints by frame, in the order of frames
    bool timed = false;                              // it has "at", "tick" or "fps" lines: the recorded clock
    std::string endState;                            // "#state": the record as the recording ended
    std::string words;                               // the words of Stage, Wait and Expect lines, one after another
    std::vector<uint32_t> readings;                  // of At lines
    std::vector<JoyReading> sticks;                  // of Stick lines

    // What a line carries.
    std::string Word(const Line& line) const { return words.substr(line.item, line.items); }
    std::vector<uint32_t> Clock(const Line& line) const;
    const JoyReading& Stick(const Line& line) const { return sticks[line.item]; }
    // The checkpoint recorded for a frame, if any.
    std::optional<uint16_t> CheckpointAt(long frame) const;
    // Frames its hold lines hold keys for.
    long Frames() const;
};

// Where a session run with these options starts.
Start StartOf(const Options& options);

// Who gives a run its options: the command line may give any; a run's own
// "#!" line only those the run itself depends on (where it starts, the
// settings, the seed, the song and the clock), never what to print or
// write, or how long to run.
enum class ArgsFrom { CommandLine, Run };
// The options a run may set: "--stage, --bonus, ...".
std::string RunOptionNames();

// All return an empty string on success, else a message naming the problem.
// A map named by --map is read at once; a run names one by a path inside
// `runFolder`, the folder the run lies in.
std::string ParseArgs(const std::vector<std::string>& args, Options& options, ArgsFrom from = ArgsFrom::CommandLine,
                      const std::string& runFolder = {});
std::string ParseScript(std::string_view text, Script& script);
std::string ParseScript(std::istream& in, Script& script);
// A replay: its script, then the options of its own "#!" line.
std::string ParseReplay(std::istream& in, Script& script, Options& options, const std::string& folder = {});

// The folder a file lies in, to read the paths it names from.
std::string FolderOf(const std::string& file);

// The text of a run's file ("-": standard input), refused when it is not a
// regular file or larger than the limit. Empty, or one line naming the file.
std::string ReadRun(const std::string& path, std::string& text);
// A run as pelo-sim --input and pelo13c --replay take it: the script of
// `text`, then the options of its own "#!" line (whether or not it ends with
// a recorded state), then `commandLine`, which has the last word. Empty, or
// one line that begins with `name`.
std::string LoadRun(std::string_view text, const std::string& name, const std::vector<std::string>& commandLine,
                    Script& script, Options& options);

// The script line of a menu command ("menu start", "panic", "joy").
std::string MenuLine(Menu command);

// Compares a state with a recorded "#state" record: empty when they are the
// same, else the first field that differs ("HeroX is 120, recorded 118").
std::string StateDifference(const GameState& s, const std::string& json);
// A run's end compared with its "#state": "replay matches", or "replay
// differs: " and the first field (and `differs` set); empty for a run
// without one (a script, or a run cut short).
std::string EndVerdict(const Script& script, const GameState& s, bool* differs = nullptr);

// The checkpoint of a state.
uint16_t Checkpoint(const GameState& s);

// The script's text with its "#path" lines replaced by `path` (one checkpoint
// a frame from frame 0), written at its end.
std::string WithPath(const std::string& text, const std::vector<uint16_t>& path);

// Plays a script into a session line by line: Advance gives the lines due
// before the next frame and reports whether a frame of it is left.
class ScriptPlayer {
public:
    ScriptPlayer(const Script& script, Session& session);
    // Runs the lines due before the next frame; false when the script has no
    // more frames to hold (its trailing lines have then run too).
    bool Advance();
    // After a frame: checks the frame's checkpoint, if the script has one.
    void AfterFrame();
    // After the last frame: the expectations still left (other lines are not
    // played, but for a recorded run's: what happened after its last frame),
    // and how many failures were not kept to be told.
    void Finish();
    const std::vector<std::string>& Failures() const { return failures_; }

private:
    void Run(const Line& line);
    // Kept to be told, as far as kMostFailuresTold; the rest are counted.
    void Fail(std::string what);
    const Script& script_;
    Session& session_;
    size_t next_ = 0;
    long remaining_ = 0;  // frames left on the current hold line
    bool pathLeft_ = false;
    std::vector<std::string> failures_;
    long untold_ = 0;
};

struct Result {
    std::unique_ptr<Session> session;
    std::vector<std::string> failedExpectations;  // and the first frame that left the recorded path
    std::vector<uint16_t> path;                   // the checkpoint after each frame
    Game& game() { return session->game; }
};

// Runs the script; trace rows and events (when asked for) go to `out`.
void RunScript(const Options& options, const Script& script, Result& result, std::ostream* out);

// What a replay must do, once run: meet its "#expect" lines and keep to its
// recorded path, and, with no "#expect" line, end with the goal reached. The
// ways it failed; none when it did.
std::vector<std::string> ReplayFailures(const Script& script, Result& result);

}  // namespace pelo::session
