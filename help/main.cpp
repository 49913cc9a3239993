// peloHelp: the game's help browser.
#include <string>
#include <vector>

#include "options.h"
#include "pelo/cmdline.h"
#include "viewer.h"

int main(int argc, char** argv) {
    pelo::help::HelpOptions options;
    const std::string error = pelo::help::ParseHelpOptions(std::vector<std::string>(argv + 1, argv + argc), options);
    // A status from Answer ends the run here, before any Qt set-up.
    if (const auto status = pelo::cmdline::Answer("peloHelp", error, options.help, pelo::help::HelpUsage()))
        return *status;

    // Stays alive until main returns, because RunHelp works on its argc and argv for the whole
    // run.
    pelo::cmdline::QtArgv qt(argv[0], options.qtArguments);
    return pelo::help::RunHelp(qt.argc, qt.argv.data(), options.language);
}
