/*
 * Decides whether the game runs from the user's own folder and moves the process there.
 * EnterGameFolder prepares the folder first and changes directory last, because the option file
 * names must be resolved against the starting folder.
 */
#include "qt/folders.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "files/places.h"
#include "settings/settings.h"

namespace pelo::shell {

std::string GameFolder(const ProgramOptions& options, const std::string& programDir) {
    bool leave = options.userFolder;
    if (const auto data = files::InstalledDataFolder(programDir))
        leave = leave || files::SameFolder(".", programDir) || files::SameFolder(".", *data);
    if (!leave) return {};
    return files::UserFolderOfThisUser().value_or(std::string());
}

std::string EnterGameFolder(ProgramOptions& options, const std::string& programDir) {
    const std::string folder = GameFolder(options, programDir);
    // An empty folder is an error only if the option asked for the move.
    if (folder.empty()) return options.userFolder ? "no home folder to keep the settings in" : std::string();
    if (!files::PrepareUserFolder(folder, kSettingsFile, files::FindDataFile(programDir, kSettingsFile)))
        return "cannot use the folder " + folder;
    for (std::string* name : {&options.record, &options.replay}) {
        std::error_code error;
        const std::filesystem::path absolute = std::filesystem::absolute(*name, error);
        // An empty name stays empty, and one that cannot be resolved keeps its text.
        if (!name->empty() && !error) *name = absolute.string();
    }
    if (::chdir(folder.c_str()) != 0) return "cannot enter the folder " + folder;
    return {};
}

}  // namespace pelo::shell
