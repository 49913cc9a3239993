#pragma once
// Where the game finds its read-only data and where a player's settings live.
//
// Data (the sound archive, the song, the default settings) lies beside the
// program, as in a build folder or an unpacked copy, or else in the installed
// data folder, ../share/pelloria from the program's folder. The settings file
// lives in the folder the game runs in: the current folder, or the user's own
// folder for the game ($XDG_CONFIG_HOME/pelloria) when the launcher asks for
// it or when the current folder is one of an installed game's own folders.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelo::files {

// The installed data folder, relative to the program's folder.
inline constexpr std::string_view kInstalledData = "../share/pelloria";
// The user's folder for the game, inside their configuration folder.
inline constexpr std::string_view kUserFolderName = "pelloria";

// Joins a folder and a name with exactly one '/' between them.
std::string Join(std::string_view folder, std::string_view name);

// The folder that holds the data file `name`: the program's folder when it
// is there, else the installed data folder when it is there, else the
// program's folder (where a missing file is then missed).
std::string DataFolderOf(const std::string& programDir, std::string_view name);
// That folder joined to the name.
std::string FindDataFile(const std::string& programDir, std::string_view name);

// The installed data folder of a program in programDir, when it exists.
std::optional<std::string> InstalledDataFolder(const std::string& programDir);

// The user's folder for the game from the two variables (either may be
// null): $XDG_CONFIG_HOME/pelloria, or $HOME/.config/pelloria when the first
// is unset, empty or not absolute. None when neither gives an absolute path
// below the root (the root itself is nobody's configuration folder).
std::optional<std::string> UserFolder(const char* xdgConfigHome, const char* home);
// The same from this process's environment, with the password database's
// home folder when $HOME is unset or not absolute.
std::optional<std::string> UserFolderOfThisUser();

// The folders that hold packs of stages, the player's first: the user's
// data folder's ($XDG_DATA_HOME/pelloria/packs, or
// $HOME/.local/share/pelloria/packs), then the installed ones (packs in the
// installed data folder, or, in a build folder, the packs it assembled).
// Only those that exist.
std::vector<std::string> PackFolders(const std::string& programDir, const char* xdgDataHome, const char* home);

// A player's own settings file of ours (the zoom, and the like), NAME in the
// user's folder for the game; none without a user folder. Read it with
// ReadRegular, save it with SaveUserConfig.
std::optional<std::string> UserConfigFile(std::string_view name);
// Saves such a file, making its folder (private to the user) first. Empty,
// or why it could not be saved.
std::string SaveUserConfig(const std::string& path, std::string_view text);
// What a program says when there is no user folder, for `what` ("the zoom
// is not remembered").
std::string NoUserFolder(std::string_view what);

// Whether two paths name the same existing folder.
bool SameFolder(const std::string& a, const std::string& b);

// Creates folder (and any missing folder above it, private to the user), and
// when it holds no file `settingsName` puts a copy of the file `seed` there.
// False when folder is not a folder that can be used.
bool PrepareUserFolder(const std::string& folder, std::string_view settingsName, const std::string& seed);

}  // namespace pelo::files
