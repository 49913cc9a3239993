#include "qt/settings_file.h"

#include "files/file_io.h"
#include "files/places.h"
#include "settings/settings.h"

namespace pelo::shell {

void SettingsOnDisk::Load(GameState& s) {
    // By bare name: the settings live in the current folder. A folder without
    // them plays at the pace of the shipped ones rather than at no wait.
    files::RemoveStaleTemporaries(kSettingsFile);
    auto text = files::ReadRegular(kSettingsFile, kSettingsReadLimit);
    if (!text)
        text = files::ReadRegular(files::FindDataFile(programDir_.toStdString(), kSettingsFile), kSettingsReadLimit);
    if (text) ApplySettings(s, *text);
}

bool SettingsOnDisk::Save(const std::string& line) {
    // Written whole or not at all, and never over anything but a regular file.
    return files::SaveFile(kSettingsFile, line) == files::SaveResult::Saved;
}

}  // namespace pelo::shell
