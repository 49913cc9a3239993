#pragma once
// The folder pelo13c runs in. Started by the launcher (--user-folder), or
// from one of an installed game's own folders, it moves into the user's own
// folder for the game, so that the settings it reads and writes, and a song
// the player puts there, never touch the install or the home folder's root.
// Plain C++.
#include <string>

#include "qt/options.h"

namespace pelo::shell {

// The folder to move into instead of the current one; empty to stay.
std::string GameFolder(const ProgramOptions& options, const std::string& programDir);

// Moves into GameFolder when there is one: creates it, seeds it with the
// default settings, and makes the option's file names absolute first so that
// they still name what the player meant. Returns an empty string, or a
// one-line message saying why the game stays where it is.
std::string EnterGameFolder(ProgramOptions& options, const std::string& programDir);

}  // namespace pelo::shell
