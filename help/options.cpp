/*
 * Reads the arguments in one pass, offering each to the language option first and the Qt options
 * next, and stops at the first error.
 */
#include "options.h"

#include "pelo/cmdline.h"

namespace pelo::help {

std::string ParseHelpOptions(const std::vector<std::string>& args, HelpOptions& o) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            // Reading goes on after this, so "--help --foo" both sets the flag and returns
            // "unknown option: --foo".
            o.help = true;
        } else if (std::string error; cmdline::TakeLanguageOption(args, i, o.language, error)) {
            if (!error.empty()) return error;
        } else if (std::string error; cmdline::TakeQtOption(args, i, o.qtArguments, error)) {
            if (!error.empty()) return error;
        } else {
            return "unknown option: " + a;
        }
    }
    return {};
}

std::string HelpUsage() {
    return "usage: peloHelp [OPTION]...\n"
           "Shows the help pages of Pelloria (the game opens it from its help menu).\n"
           "\n" +
           std::string(cmdline::kLanguageUsage) + cmdline::kUsageTail;
}

}  // namespace pelo::help
