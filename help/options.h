#pragma once
// The command line of peloHelp: --help, and the window system's own options,
// which go to Qt. Plain C++.
#include <string>
#include <vector>

namespace pelo::help {

struct HelpOptions {
    bool help = false;
    std::vector<std::string> qtArguments;  // the window system's own options, passed on to Qt untouched
};

// Reads the arguments after the program's name. Returns an empty string, or a
// one-line message naming what was wrong.
std::string ParseHelpOptions(const std::vector<std::string>& args, HelpOptions& options);

// What --help prints.
std::string HelpUsage();

}  // namespace pelo::help
