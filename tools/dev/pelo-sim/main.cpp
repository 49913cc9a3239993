// pelo-sim: runs the game headless, frame by frame, from an input script.
#include <iostream>
#include <memory>

#include "cli.h"
#include "png.h"
#include "session/limits.h"
#include "session/script.h"

namespace {

// Turns a command line and an optional input script into one headless run of the game and reports
// how it ended. Options from the command line are parsed first; the script's own options are then
// merged in with the command line passed along again, and the finished pair goes to the runner.
// The result it fills is the source for the failure messages, the comparison with a recorded end
// state, the JSON and the picture. Failures go to standard error, and the exit status tells a bad
// script or an unwritable picture (2) from a run that did not meet its checks (1).
const std::string kAbout =
    "Runs the game headless, frame by frame, from an input script.\n"
    "\n"
    "  --stage N       the stage to set up after start-up (0: stay on the title; default 1)\n"
    "  --bonus A|B     then bonus stage A or B\n"
    "  --map FILE      set up the stage map FILE (.tmx or .tmj) in place of a stage\n"
    "  --pack DIR      play the pack in DIR: --stage N sets up its stage N\n"
    "  --maps-hash H   refuse the run unless the pack's maps are the version whose hash\n"
    "                  is H (pelo-pack check prints it): a run recorded on a pack says so\n"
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
    "  --full-flash    the summoned spike's warning flashes the whole area in\n"
    "                  saturated red, as pelo13c --full-flash\n"
    "\n"
    "Script lines: COUNT KEYS (KEYS from LRUDJ, or - for none),\n"
    "menu start|pause|title|summon|quit|wait|restart, panic, joy,\n"
    "key down|up Left|Right|Up|Down|Space, stage ENTRY, wait ENTRY, close wait,\n"
    "#expect FIELD=VALUE..., #path FRAME CHECKPOINT...; # starts a comment.\n"
    "A first line #! OPTIONS gives the run's own options, which the command line\n"
    "overrides; a run may set only what it depends on,\n"
    "  " +
    pelo::session::RunOptionNames() +
    ",\n"
    "and nothing that writes, prints or runs longer.\n"
    "A run recorded by pelo13c --record also has at MS..., tick, fps, stick X Y BUTTONS\n"
    "and #state JSON at its end: the state it ends with is compared with the recorded\n"
    "one (\"replay matches\", or the first field that differs).\n" +
    pelo::session::LimitsText() +
    "Exit status 1 when an expectation, a checkpoint, a dialog line or the end state failed.\n";

// Has to stay below kAbout: objects of one file are initialised in the order they are defined, and
// c_str() is read while this one is being built.
const pelo::ToolHelp kTool = {"pelo-sim",
                              "usage: pelo-sim [--stage N] [--bonus A|B] [--map FILE | --pack DIR [--maps-hash H]]\n"
                              "                [--frames N] [--input FILE|-]\n"
                              "                [--wait MS] [--seed S] [--input-mode N] [--song N] [--clock MS]\n"
                              "                [--trace FIELDS] [--events] [--json] [--png FILE] [--full-flash]\n",
                              kAbout.c_str()};

}  // namespace

int main(int argc, char** argv) {
    using namespace pelo::session;
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Asked before ParseArgs, so a request for help is answered without the rest of the line
    // having to parse.
    if (pelo::AnswerHelp(kTool, args)) return 0;
    Options options;
    if (std::string error = ParseArgs(args, options); !error.empty()) return pelo::CommandLineError(kTool, error);
    Script script;
    if (!options.input.empty()) {
        // A run starts with its own options, whoever recorded it; the command
        // line has the last word.
        std::string text;
        // LoadRun is skipped when reading failed, so the first error is the one reported. It gets
        // args as well as options because the command line has to win over what the script's first
        // line sets.
        std::string error = ReadRun(options.input, text);
        if (error.empty()) error = LoadRun(text, options.input, args, script, options);
        if (!error.empty()) {
            std::cerr << "pelo-sim: " << error << '\n';
            return 2;
        }
    }
    auto result = std::make_unique<Result>();
    // Output of the run goes to std::cout while it runs, so it stands ahead of the JSON printed
    // below.
    RunScript(options, script, *result, &std::cout);
    for (const std::string& failure : result->failedExpectations) std::cerr << "pelo-sim: " << failure << '\n';
    bool differs = false;
    // The verdict is also filled in when the replay matches, so its text cannot tell success from
    // failure; differs carries that to the exit status.
    const std::string verdict = EndVerdict(script, result->game().s, &differs);
    if (!verdict.empty()) std::cerr << verdict << '\n';
    if (options.json) std::cout << pelo::ToJson(result->game().s) << '\n';
    if (!options.png.empty()) {
        const pelo::PixelBuffer& back = result->game().backBuffer;
        // The picture is the square of the back buffer that starts at 0,0 and is kPlayArea wide
        // and high; what lies beyond it is left out.
        constexpr int side = pelo::kPlayArea;
        std::vector<uint32_t> view(side * side);
        // Rows follow one another without gaps, as WritePng is told by side, side: the pixel at x
        // 3, y 2 lands at index 2 * side + 3.
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) view[static_cast<size_t>(y) * side + x] = back.At(x, y);
        // A picture that cannot be written ends with 2 even if expectations failed too; their
        // messages are out by now.
        if (std::string why; !pelo::WritePng(options.png, side, side, view, pelo::PngChannels::Rgb, &why)) {
            std::cerr << "pelo-sim: " << why << '\n';
            return 2;
        }
    }
    return result->failedExpectations.empty() && !differs ? 0 : 1;
}
