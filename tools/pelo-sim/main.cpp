// pelo-sim: runs the game headless, frame by frame, from an input script.
#include <fstream>
#include <iostream>
#include <memory>

#include "cli.h"
#include "png.h"
#include "session/script.h"

namespace {

const pelo::ToolHelp kTool = {
    "pelo-sim",
    "usage: pelo-sim [--stage N] [--bonus A|B] [--map FILE] [--frames N] [--input FILE|-] [--wait MS]\n"
    "                [--seed S] [--input-mode N] [--song N] [--clock MS]\n"
    "                [--trace FIELDS] [--events] [--json] [--png FILE]\n",
    "Runs the game headless, frame by frame, from an input script.\n"
    "\n"
    "  --stage N       the stage to set up after start-up (0: stay on the title; default 1)\n"
    "  --bonus A|B     then bonus stage A or B\n"
    "  --map FILE      set up the stage map FILE (.tmx or .tmj) in place of a stage\n"
    "  --frames N      frames to run (default: as many as the script holds keys for)\n"
    "  --input FILE    the input script (- for standard input)\n"
    "  --wait MS       the settings' wait and the simulated time of a frame (default 30)\n"
    "  --seed S        the generator's first state\n"
    "  --input-mode N  the settings' input mode (2: the joystick)\n"
    "  --song N        the music library's number for the song it loads (0: none)\n"
    "  --clock MS      run on a recorded clock that reads MS at start-up: frames take\n"
    "                  no time of their own, and ticks and refreshes come from the script\n"
    "  --trace FIELDS  print these fields after every frame, comma-separated\n"
    "  --events        print what the game asks of the outside, frame by frame\n"
    "  --json          print the whole state at the end\n"
    "  --png FILE      write the last frame's picture\n"
    "\n"
    "Script lines: COUNT KEYS (KEYS from LRUDJ, or - for none),\n"
    "menu start|pause|title|summon|quit|wait|restart, panic, joy,\n"
    "key down|up Left|Right|Up|Down|Space, stage ENTRY, wait ENTRY, close wait,\n"
    "#expect FIELD=VALUE..., #path FRAME CHECKPOINT...; # starts a comment.\n"
    "A run recorded by pelo13c --record also has at MS..., tick, fps, stick X Y BUTTONS,\n"
    "its own options on its first line and #state JSON at its end: it is replayed with\n"
    "those options, and the state it ends with is compared with the recorded one\n"
    "(\"replay matches\", or the first field that differs).\n"
    "Exit status 1 when an expectation, a checkpoint, a dialog line or the end state failed.\n"};

}  // namespace

// Options are parsed, the script is read, the game is run, and the results are reported. Trace and
// JSON go to standard output, failures and the replay verdict to standard error, so the data can
// be piped on its own. Exit status 2 means that a file could not be read, understood or written; 1
// means that the run itself failed a check.
int main(int argc, char** argv) {
    using namespace pelo::session;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (pelo::AnswerHelp(kTool, args)) return 0;
    Options options;
    // This first parse is needed even for a recorded run, because it yields the name of the script
    // to read.
    std::string error = ParseArgs(args, options);
    if (!error.empty()) return pelo::CommandLineError(kTool, error);
    Script script;
    if (!options.input.empty()) {
        // Declared outside the branch below because in may point to it until the script is parsed.
        std::ifstream file;
        std::istream* in = &std::cin;
        if (options.input != "-") {
            file.open(options.input);
            if (!file) {
                std::cerr << "pelo-sim: cannot read input script " << options.input << '\n';
                return 2;
            }
            in = &file;
        }
        error = ParseScript(*in, script);
        if (!error.empty()) {
            std::cerr << "pelo-sim: " << options.input << ": " << error << '\n';
            return 2;
        }
        // A recorded run starts as the window did; the command line still has the last word.
        if (!script.endState.empty()) {
            // The options are cleared and built again in two passes: first the script's own, then
            // the command line's over them. If the recording says --wait 30 and the user --wait
            // 50, 50 is used. Clearing first keeps values of the earlier parse from mixing with
            // the recorded ones.
            options = {};
            error = ParseArgs(script.args, options, FolderOf(options.input));
            if (error.empty()) error = ParseArgs(args, options);
            if (!error.empty()) {
                std::cerr << "pelo-sim: " << options.input << ": " << error << '\n';
                return 2;
            }
        }
    }
    auto result = std::make_unique<Result>();
    RunScript(options, script, *result, &std::cout);
    // Failed expectations do not stop the program here: the end state, JSON and picture are still
    // produced, which helps to find the cause.
    for (const std::string& failure : result->failedExpectations) std::cerr << "pelo-sim: " << failure << '\n';
    std::string difference;
    if (!script.endState.empty()) {
        // An empty difference means that the states agree. It also stays empty when the script has
        // no recorded end state, so the exit status below needs no separate case.
        difference = StateDifference(result->game().s, script.endState);
        std::cerr << (difference.empty() ? "replay matches" : "replay differs: " + difference) << '\n';
    }
    if (options.json) std::cout << pelo::ToJson(result->game().s) << '\n';
    if (!options.png.empty()) {
        const pelo::PixelBuffer& back = result->game().backBuffer;
        constexpr int side = pelo::kPlayArea;
        // Copies the square of the back buffer that starts at its top left corner into packed
        // rows, as the PNG writer is given only a width and a height: pixel (3, 2) lands at 2 *
        // side + 3.
        std::vector<uint32_t> view(side * side);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) view[static_cast<size_t>(y) * side + x] = back.At(x, y);
        // A picture that cannot be written gives status 2 even when an expectation has failed as
        // well.
        if (!pelo::WritePng(options.png, side, side, view)) {
            std::cerr << "pelo-sim: cannot write " << options.png << '\n';
            return 2;
        }
    }
    return result->failedExpectations.empty() && difference.empty() ? 0 : 1;
}
