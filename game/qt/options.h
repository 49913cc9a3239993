#pragma once
// The command line of pelo13c. Parsed before the window system is touched, so
// --help and a mistyped option answer on any terminal. Plain C++.
#include <optional>
#include <string>
#include <vector>

#include "pelo/language.h"

namespace pelo::shell {

struct ProgramOptions {
    bool help = false;
    std::optional<int> zoom;  // --zoom N: whole-number zoom of the window (none: the remembered one)
    std::string record;       // --record FILE: write what the player does as an input script
    std::string replay;       // --replay FILE: play a recorded run in the window
    bool fullFlash = false;   // --full-flash: the summon's original full-area flashing
    std::string pack;  // --pack DIR, or --map FILE: play that pack, or that one map, in place of the game's stages
    bool packIsMap = false;
    bool unproven = false;    // --unproven: an author's test-play of a pack not yet proven
    bool userFolder = false;  // --user-folder: run in the user's own folder for the game (the launcher's way)
    // --language ja|en (none: the remembered one).
    std::optional<cmdline::Language> language;
    std::vector<std::string> qtArguments;  // the window system's own options, passed on to Qt untouched
};

// Reads the arguments after the program's name. Returns an empty string, or a
// one-line message naming what was wrong.
std::string ParseProgramOptions(const std::vector<std::string>& args, ProgramOptions& options);

// What --help prints.
std::string ProgramUsage();

}  // namespace pelo::shell
