/*
 * Turns the command line into a ProgramOptions and supplies the help text. The parser goes through
 * the arguments once, left to right, trying the program's own options first, then the language and
 * Qt ones; an argument none of them takes is an error. The first error ends the parse and leaves
 * earlier options stored, so the struct is complete only when the returned string is empty.
 * Conflicts between options are checked after the loop, so their order on the line does not
 * matter.
 */
#include "qt/options.h"

#include <charconv>

#include "pelo/cmdline.h"
#include "session/limits.h"

namespace pelo::shell {

std::string ParseProgramOptions(const std::vector<std::string>& args, ProgramOptions& o) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i onto the value, and the loop's own ++i then steps past it: for "--zoom 2" at 0
        // and 1, the next option read is at 2.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--full-flash") {
            o.fullFlash = true;
        } else if (a == "--unproven") {
            o.unproven = true;
        } else if (a == "--pack" || a == "--map") {
            // Both options share o.pack, so a second one of either kind is refused. An empty value
            // is refused too, since empty means not given.
            if (!o.pack.empty()) return "give one --pack or --map";
            if (!value(v) || v.empty()) return "option " + a + " needs a " + (a == "--pack" ? "folder" : "file");
            o.pack = v;
            o.packIsMap = a == "--map";
        } else if (a == "--user-folder") {
            o.userFolder = true;
        } else if (a == "--zoom") {
            int n = 0;
            if (!value(v)) return "option --zoom needs a value (1 to 4)";
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // "3x" parses as 3 but stops before the x, so the end test rejects it; an empty value
            // fails through ec, and 5 through the range.
            if (ec != std::errc{} || end != v.data() + v.size() || n < 1 || n > 4)
                return "bad zoom (a whole number from 1 to 4): " + v;
            o.zoom = n;
        } else if (a == "--record" || a == "--replay") {
            if (!value(v) || v.empty()) return "option " + a + " needs a file name";
            (a == "--record" ? o.record : o.replay) = v;
        } else if (std::string error; cmdline::TakeLanguageOption(args, i, o.language, error)) {
            // The option was recognised, so its own error is returned instead of "unknown option".
            if (!error.empty()) return error;
        } else if (std::string error; cmdline::TakeQtOption(args, i, o.qtArguments, error)) {
            if (!error.empty()) return error;
        } else {
            return "unknown option: " + a;
        }
    }
    if (!o.record.empty() && !o.replay.empty()) return "--record and --replay cannot be used together";
    if (!o.pack.empty() && !o.replay.empty()) return "a replay plays the stages its run names: give no --pack or --map";
    return {};
}

std::string ProgramUsage() {
    // The 1 to 4 range is also written in the parser's test and messages; change them together.
    return "usage: pelo13c [OPTION]...\n"
           "Plays Pelloria.\n"
           "\n"
           "  --zoom N         show the window N times larger (1 to 4); Ctrl++, Ctrl+- and\n"
           "                   Ctrl+0 change it while playing, and the choice is remembered\n"
           "  --full-flash     flash the whole play area saturated red when a spike is\n"
           "                   summoned (by default the warning is gentler on the eyes)\n"
           "  --record FILE    write what the player does to FILE, frame by frame, as a\n"
           "                   pelo-sim input script\n"
           "  --replay FILE    play a recorded run in the window\n"
           "  --pack DIR       play the stage pack in DIR (a folder with a pack.json)\n"
           "  --map FILE       play one stage map (.tmx or .tmj), as Tiled's \"Play in\n"
           "                   Pelloria\" command does\n"
           "  --unproven       play a pack whose stages are not yet all proven clearable\n"
           "  --user-folder    keep the settings in the user's own folder for the game\n"
           "                   ($XDG_CONFIG_HOME/pelloria), as the desktop entry starts it\n" +
           std::string(cmdline::kLanguageUsage) + cmdline::kUsageTail + "\n" + session::LimitsText();
}

}  // namespace pelo::shell
