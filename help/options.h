#pragma once
// The command line of peloHelp: --help, --language, and the window system's
// own options, which go to Qt. Plain C++.
#include <optional>
#include <string>
#include <vector>

#include "pelo/language.h"

namespace pelo::help {

struct HelpOptions {
    bool help = false;
    std::optional<cmdline::Language> language;  // --language: none, the remembered one
    std::vector<std::string> qtArguments;       // the window system's own options, passed on to Qt untouched
};

// Reads the arguments after the program's name. Returns an empty string, or a
// one-line message naming what was wrong.
std::string ParseHelpOptions(const std::vector<std::string>& args, HelpOptions& options);

// What --help prints.
std::string HelpUsage();

}  // namespace pelo::help
