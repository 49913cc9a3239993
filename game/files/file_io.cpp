#include "files/file_io.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace pelo::files {
namespace {

// A file rewritten in place must be given its old bytes back if the rewrite
// fails, so they are held in memory first; beyond this size that is refused.
constexpr off_t kInPlaceLimit = 1 << 20;
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr size_t kTemporaryLetters = 6;
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now and tells whether the close went well (a late write error
    // may only show here).
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool WriteAt(int fd, std::string_view data, off_t offset) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::pwrite(fd, data.data() + done, data.size() - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Up to `limit` bytes from the start; none on a read error.
std::optional<std::string> ReadAll(int fd, size_t limit) {
    std::string text;
    std::array<char, 4096> chunk;
    while (text.size() < limit) {
        const size_t want = std::min(chunk.size(), limit - text.size());
        const ssize_t n = ::pread(fd, chunk.data(), want, static_cast<off_t>(text.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        text.append(chunk.data(), static_cast<size_t>(n));
    }
    return text;
}

struct Split {
    std::string folder;  // with its trailing '/', or empty for the current folder
    std::string base;
};

Split SplitPath(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {{}, path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// The regular file that a link at path leads to, with every link resolved;
// none when it leads nowhere or to anything else.
std::optional<std::string> LinkTarget(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
    if (!real) return std::nullopt;
    return std::string(real.get());
}

void ForceFolderToDisk(const std::string& folder) {
    const Descriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) ::fsync(fd.get());
}

enum class Replaced { Done, NoRoom, Failed };

// Writes a new file beside target and renames it over target. NoRoom: the
// folder would take no new file.
Replaced ReplaceByRename(const std::string& target, std::string_view contents, const struct stat* before) {
    const Split place = SplitPath(target);
    std::random_device seed;
    std::mt19937 pick(seed());
    std::uniform_int_distribution<size_t> letter(0, kLetters.size() - 1);
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = place.folder + place.base + ".";
        for (size_t i = 0; i < kTemporaryLetters; ++i) temporary += kLetters[letter(pick)];
        temporary += kTemporarySuffix;
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return (errno == EACCES || errno == EPERM || errno == EROFS) ? Replaced::NoRoom : Replaced::Failed;
    Descriptor file(fd);
    if (before) {
        // The replacement keeps the old file's owner and rights (the owner
        // only where we may give it).
        if (before->st_uid != ::geteuid() || before->st_gid != ::getegid()) {
            if (::fchown(fd, before->st_uid, before->st_gid) != 0) {}
        }
        ::fchmod(fd, before->st_mode & 07777);
    }
    // A full disk may show at the write, at the flush to disk or at the close.
    const bool written = WriteAt(fd, contents, 0) && ::fsync(fd) == 0;
    if (!file.Close() || !written || ::rename(temporary.c_str(), target.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return Replaced::Failed;
    }
    ForceFolderToDisk(place.folder);
    return Replaced::Done;
}

// Rewrites an existing regular file where it is, giving it its old bytes
// back when the new ones cannot all be written and flushed.
SaveResult RewriteInPlace(const std::string& target, std::string_view contents, const struct stat& before) {
    const Descriptor file(::open(target.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    const int fd = file.get();
    if (fd < 0) return SaveResult::Failed;
    struct stat st;
    if (::fstat(fd, &st) != 0) return SaveResult::Failed;
    if (!S_ISREG(st.st_mode) || st.st_dev != before.st_dev || st.st_ino != before.st_ino) return SaveResult::Refused;
    if (st.st_size > kInPlaceLimit) return SaveResult::Failed;
    const std::optional<std::string> old = ReadAll(fd, static_cast<size_t>(kInPlaceLimit));
    if (!old) return SaveResult::Failed;
    const off_t newSize = static_cast<off_t>(contents.size());
    if (WriteAt(fd, contents, 0) && (old->size() <= contents.size() || ::ftruncate(fd, newSize) == 0) &&
        ::fsync(fd) == 0)
        return SaveResult::Saved;
    // The old bytes fit where they were before.
    WriteAt(fd, *old, 0);
    if (::ftruncate(fd, static_cast<off_t>(old->size())) == 0) ::fsync(fd);
    return SaveResult::Failed;
}

void RemoveTemporariesIn(const std::string& folder, std::string_view base) {
    struct CloseDir {
        void operator()(DIR* d) const { ::closedir(d); }
    };
    const std::unique_ptr<DIR, CloseDir> dir(::opendir(folder.empty() ? "." : folder.c_str()));
    if (!dir) return;
    const int dirFd = ::dirfd(dir.get());
    while (const dirent* entry = ::readdir(dir.get())) {
        if (!IsTemporaryOf(base, entry->d_name)) continue;
        struct stat st;
        if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) ::unlinkat(dirFd, entry->d_name, 0);
    }
}

}  // namespace

int OpenRegular(const std::string& path) {
    // Looked at before opening, so that a device is not even opened; and the
    // open never waits, should a fifo have been put there in between.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::FILE* OpenRegularStream(const std::string& path) {
    const int fd = OpenRegular(path);
    if (fd < 0) return nullptr;
    std::FILE* stream = ::fdopen(fd, "rb");
    if (stream == nullptr) ::close(fd);
    return stream;
}

std::optional<std::string> ReadRegular(const std::string& path, size_t limit) {
    const Descriptor file(OpenRegular(path));
    if (file.get() < 0) return std::nullopt;
    return ReadAll(file.get(), limit);
}

SaveResult SaveFile(const std::string& path, std::string_view contents) {
    std::string target = path;
    struct stat st;
    bool exists = ::lstat(path.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) return SaveResult::Failed;
    if (exists && S_ISLNK(st.st_mode)) {
        // Written through to the link's target, and only to a regular file.
        const std::optional<std::string> real = LinkTarget(path);
        if (!real || ::lstat(real->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return SaveResult::Refused;
        target = *real;
    } else if (exists && !S_ISREG(st.st_mode)) {
        return SaveResult::Refused;
    }
    // A file its owner made read-only stays as it is, though its folder would
    // let a new one take its place.
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return SaveResult::Failed;
    switch (ReplaceByRename(target, contents, exists ? &st : nullptr)) {
        case Replaced::Done: return SaveResult::Saved;
        case Replaced::NoRoom: return exists ? RewriteInPlace(target, contents, st) : SaveResult::Failed;
        case Replaced::Failed: break;
    }
    return SaveResult::Failed;
}

bool IsTemporaryOf(std::string_view base, std::string_view name) {
    const size_t length = base.size() + 1 + kTemporaryLetters + kTemporarySuffix.size();
    if (name.size() != length || !name.starts_with(base) || name[base.size()] != '.' ||
        !name.ends_with(kTemporarySuffix))
        return false;
    for (char c : name.substr(base.size() + 1, kTemporaryLetters))
        if (kLetters.find(c) == std::string_view::npos) return false;
    return true;
}

void RemoveStaleTemporaries(const std::string& path) {
    const Split place = SplitPath(path);
    RemoveTemporariesIn(place.folder, place.base);
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (const auto real = LinkTarget(path)) {
            const Split target = SplitPath(*real);
            RemoveTemporariesIn(target.folder, target.base);
        }
    }
}

}  // namespace pelo::files
