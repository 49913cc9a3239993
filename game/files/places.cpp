/*
 * Finds the folders the game reads from and writes to, asking the file system afresh at each call
 * instead of keeping answers. Data look-ups test the program's folder first and the installed one
 * second, while user folders are built from environment values that pass the Absolute check.
 * Building a user path creates nothing on disk; folders are made when settings are saved or a user
 * folder is prepared.
 */
#include "files/places.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

#include "files/file_io.h"

namespace pelo::files {
namespace {

// A default settings file is one short line; a seed is copied this far.
constexpr size_t kSeedLimit = 64 * 1024;

// stat follows symbolic links, so a link to a regular file counts. Any failure of stat, not just a
// missing file, reads as no.
bool IsRegular(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsFolder(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// An absolute path that names something below the root.
bool Absolute(const char* path) {
    // The null test must come first, since string_view reads the text. "/home" passes; "", "home"
    // and "///" do not.
    return path != nullptr && path[0] == '/' && std::string_view(path).find_first_not_of('/') != std::string_view::npos;
}

// mkdir -p, each folder made private to the user as configuration folders are.
bool MakeFolders(const std::string& folder) {
    // The search starts at 1 to step over a leading slash: "/a/b" makes "/a", then, when no slash
    // is left, the whole "/a/b". Folders that already exist keep their permissions.
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string prefix = folder.substr(0, slash);
        if (!prefix.empty() && ::mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    // mkdir also reports EEXIST when a plain file has the name, so the end result is checked here.
    return IsFolder(folder);
}

}  // namespace

std::string Join(std::string_view folder, std::string_view name) {
    std::string path(folder);
    // An empty folder adds no slash, which leaves a bare name relative to the current folder
    // instead of one at the root.
    if (!path.empty() && path.back() != '/') path += '/';
    return path.append(name);
}

std::optional<std::string> InstalledDataFolder(const std::string& programDir) {
    // The ".." is folded away in the text: "/opt/game/bin" gives "/opt/game/share/pelloria".
    const std::string folder =
        (std::filesystem::path(programDir) / std::filesystem::path(kInstalledData)).lexically_normal().string();
    if (!IsFolder(folder)) return std::nullopt;
    return folder;
}

std::string DataFolderOf(const std::string& programDir, std::string_view name) {
    if (IsRegular(Join(programDir, name))) return programDir;
    // Tests for the file itself, so an installed folder without it falls through. Each name is
    // resolved alone, and two files may come from different folders.
    if (const auto installed = InstalledDataFolder(programDir); installed && IsRegular(Join(*installed, name)))
        return *installed;
    return programDir;
}

std::string FindDataFile(const std::string& programDir, std::string_view name) {
    return Join(DataFolderOf(programDir, name), name);
}

std::optional<std::string> UserFolder(const char* xdgConfigHome, const char* home) {
    if (Absolute(xdgConfigHome)) return Join(xdgConfigHome, kUserFolderName);
    if (Absolute(home)) return Join(Join(home, ".config"), kUserFolderName);
    return std::nullopt;
}

std::optional<std::string> UserFolderOfThisUser() {
    const char* home = std::getenv("HOME");
    // The password entry may be missing too, leaving home null; UserFolder checks it again.
    // getpwuid's storage can be overwritten by a later call, so pw_dir is used at once.
    if (!Absolute(home)) {
        const passwd* user = ::getpwuid(::getuid());
        home = user ? user->pw_dir : nullptr;
    }
    return UserFolder(std::getenv("XDG_CONFIG_HOME"), home);
}

std::optional<std::string> UserConfigFile(std::string_view name) {
    const std::optional<std::string> folder = UserFolderOfThisUser();
    if (!folder) return std::nullopt;
    return Join(*folder, name);
}

std::string SaveUserConfig(const std::string& path, std::string_view text) {
    const size_t slash = path.rfind('/');
    // A bare name, or a file directly under the root, has no folder to make.
    if (slash != std::string::npos && slash > 0 && !MakeFolders(path.substr(0, slash)))
        return "cannot make the folder " + path.substr(0, slash);
    std::string why;
    return SaveFile(path, text, &why) == SaveResult::Saved ? std::string() : why;
}

std::vector<std::string> PackFolders(const std::string& programDir, const char* xdgDataHome, const char* home) {
    std::vector<std::string> candidates;
    if (Absolute(xdgDataHome))
        candidates.push_back(Join(Join(xdgDataHome, kUserFolderName), "packs"));
    else if (Absolute(home))
        candidates.push_back(Join(Join(Join(home, ".local/share"), kUserFolderName), "packs"));
    if (const auto installed = InstalledDataFolder(programDir)) candidates.push_back(Join(*installed, "packs"));
    candidates.push_back(Join(programDir, "../shipped-packs"));
    std::vector<std::string> folders;
    // Candidates keep their order, which puts the player's packs ahead of the installed ones.
    for (const std::string& c : candidates)
        if (IsFolder(c)) folders.push_back(std::filesystem::path(c).lexically_normal().string());
    return folders;
}

std::string NoUserFolder(std::string_view what) {
    return "no home folder (neither HOME nor the password database names one below the root): " + std::string(what);
}

bool SameFolder(const std::string& a, const std::string& b) {
    struct stat sa;
    struct stat sb;
    // Device and inode together identify a folder, so different spellings and links to it compare
    // equal. A path that cannot be examined matches nothing, not even itself.
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && S_ISDIR(sa.st_mode) &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool PrepareUserFolder(const std::string& folder, std::string_view settingsName, const std::string& seed) {
    if (!MakeFolders(folder)) return false;
    const std::string settings = Join(folder, settingsName);
    struct stat st;
    // lstat looks at the link itself, so even a dangling link counts as present and is left alone.
    // Errors other than ENOENT also prevent seeding.
    if (::lstat(settings.c_str(), &st) != 0 && errno == ENOENT) {
        if (const auto text = ReadRegular(seed, kSeedLimit)) SaveFile(settings, *text);
    }
    // The result speaks for the folder only: an unreadable seed still gives true.
    return true;
}

}  // namespace pelo::files
