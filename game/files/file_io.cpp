#include "files/file_io.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <random>
#include <sys/file.h>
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

void Say(std::string* why, const std::string& text) {
    if (why) *why = text;
}

std::string Cannot(const char* what, const std::string& path, int error) {
    return std::string("cannot ") + what + " " + path + ": " + std::strerror(error);
}

std::string NotRegular(const std::string& path) { return path + " is not a regular file"; }

bool WriteAt(int fd, std::string_view data, off_t offset) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::pwrite(fd, data.data() + done, data.size() - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Up to `limit` bytes from where the descriptor stands (pread: from the
// start); none on a read error. One byte more than `limit` is read when
// `over` is given, which is then told whether there was more.
std::optional<std::string> ReadAll(int fd, size_t limit, bool positioned, bool* over = nullptr) {
    const size_t want = over ? limit + 1 : limit;
    std::string text;
    std::array<char, 65536> chunk;
    while (text.size() < want) {
        const size_t ask = std::min(chunk.size(), want - text.size());
        const ssize_t n = positioned ? ::pread(fd, chunk.data(), ask, static_cast<off_t>(text.size()))
                                     : ::read(fd, chunk.data(), ask);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        text.append(chunk.data(), static_cast<size_t>(n));
    }
    if (over) {
        *over = text.size() > limit;
        if (*over) text.resize(limit);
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

// Where a save of path goes: path itself, or the regular file its link
// leads to, and what is there now.
struct Target {
    std::string path;
    bool exists = false;
    struct stat st = {};
};

// Saved when a save may go ahead; else why not.
SaveResult FindTarget(const std::string& path, Target& target, std::string* why) {
    target.path = path;
    target.exists = ::lstat(path.c_str(), &target.st) == 0;
    if (!target.exists && errno != ENOENT) {
        Say(why, Cannot("save", path, errno));
        return SaveResult::Failed;
    }
    if (target.exists && S_ISLNK(target.st.st_mode)) {
        // Written through to the link's target, and only to a regular file.
        const std::optional<std::string> real = LinkTarget(path);
        if (!real || ::lstat(real->c_str(), &target.st) != 0 || !S_ISREG(target.st.st_mode)) {
            Say(why, path + " is a link to something that is not a regular file");
            return SaveResult::Refused;
        }
        target.path = *real;
    } else if (target.exists && !S_ISREG(target.st.st_mode)) {
        Say(why, NotRegular(path));
        return SaveResult::Refused;
    }
    // A file its owner made read-only stays as it is, though its folder would
    // let a new one take its place.
    if (target.exists && ::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) != 0) {
        Say(why, Cannot("save", path, errno));
        return SaveResult::Failed;
    }
    return SaveResult::Saved;
}

// A new temporary beside `target`, held by a lock until it is closed so that
// no clean-up takes it for a stale one. -1 (errno set) when none can be made.
int MakeTemporary(const std::string& target, std::string& temporary) {
    const Split place = SplitPath(target);
    std::random_device seed;
    std::mt19937 pick(seed());
    std::uniform_int_distribution<size_t> letter(0, kLetters.size() - 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = place.folder + place.base + ".";
        for (size_t i = 0; i < kTemporaryLetters; ++i) temporary += kLetters[letter(pick)];
        temporary += kTemporarySuffix;
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) {
            // A lock that cannot be had (a file system without them) leaves
            // the temporary to the clean-up's age test alone.
            ::flock(fd, LOCK_EX | LOCK_NB);
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// The replacement keeps the old file's owner and rights (the owner only
// where we may give it).
void KeepOwnerAndRights(int fd, const Target& target) {
    if (!target.exists) return;
    if (target.st.st_uid != ::geteuid() || target.st.st_gid != ::getegid()) {
        if (::fchown(fd, target.st.st_uid, target.st.st_gid) != 0) {}
    }
    ::fchmod(fd, target.st.st_mode & 07777);
}

bool NoRoom(int error) { return error == EACCES || error == EPERM || error == EROFS; }

enum class Replaced { Done, NoRoom, Failed };

// Writes a new file beside target and renames it over target. NoRoom: the
// folder would take no new file.
Replaced ReplaceByRename(const Target& target, std::string_view contents, std::string* why) {
    std::string temporary;
    const int fd = MakeTemporary(target.path, temporary);
    if (fd < 0) {
        const int error = errno;
        Say(why, Cannot("save", target.path, error));
        return NoRoom(error) ? Replaced::NoRoom : Replaced::Failed;
    }
    Descriptor file(fd);
    KeepOwnerAndRights(fd, target);
    // A full disk may show at the write or at the flush to disk. The lock
    // stays until the temporary has its final name.
    if (!WriteAt(fd, contents, 0) || ::fsync(fd) != 0 || ::rename(temporary.c_str(), target.path.c_str()) != 0) {
        Say(why, Cannot("save", target.path, errno));
        ::unlink(temporary.c_str());
        return Replaced::Failed;
    }
    file.Close();
    ForceFolderToDisk(SplitPath(target.path).folder);
    return Replaced::Done;
}

// Rewrites an existing regular file where it is, giving it its old bytes
// back when the new ones cannot all be written and flushed.
SaveResult RewriteInPlace(const Target& target, std::string_view contents, std::string* why) {
    const Descriptor file(::open(target.path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    const int fd = file.get();
    auto failed = [&] {
        Say(why, Cannot("save", target.path, errno));
        return SaveResult::Failed;
    };
    if (fd < 0) return failed();
    struct stat st;
    if (::fstat(fd, &st) != 0) return failed();
    if (!S_ISREG(st.st_mode) || st.st_dev != target.st.st_dev || st.st_ino != target.st.st_ino) {
        Say(why, NotRegular(target.path));
        return SaveResult::Refused;
    }
    if (st.st_size > kInPlaceLimit) {
        errno = EFBIG;
        return failed();
    }
    const std::optional<std::string> old = ReadAll(fd, static_cast<size_t>(kInPlaceLimit), true);
    if (!old) return failed();
    const off_t newSize = static_cast<off_t>(contents.size());
    if (WriteAt(fd, contents, 0) && (old->size() <= contents.size() || ::ftruncate(fd, newSize) == 0) &&
        ::fsync(fd) == 0)
        return SaveResult::Saved;
    const int error = errno;
    // The old bytes fit where they were before.
    WriteAt(fd, *old, 0);
    if (::ftruncate(fd, static_cast<off_t>(old->size())) == 0) ::fsync(fd);
    errno = error;
    return failed();
}

bool Stale(const struct stat& st) { return std::time(nullptr) - st.st_mtim.tv_sec >= kStaleTemporarySeconds; }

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
        if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || !Stale(st)) continue;
        // A save in progress holds its lock: then the temporary is not ours to take.
        const Descriptor fd(::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        struct stat held;
        if (fd.get() < 0 || ::fstat(fd.get(), &held) != 0 || held.st_dev != st.st_dev || held.st_ino != st.st_ino ||
            ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        ::unlinkat(dirFd, entry->d_name, 0);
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
    return ReadAll(file.get(), limit, true);
}

std::optional<std::string> ReadWholeFile(const std::string& path, size_t limit, std::string* why) {
    const Descriptor file(OpenRegular(path));
    if (file.get() < 0) {
        struct stat st;
        Say(why, ::stat(path.c_str(), &st) == 0 ? NotRegular(path) : Cannot("read", path, errno));
        return std::nullopt;
    }
    // A file that says it is too large is refused before a byte is read.
    struct stat st;
    if (::fstat(file.get(), &st) == 0 && static_cast<uint64_t>(st.st_size) > limit) {
        Say(why, path + " is larger than " + SizeText(limit));
        return std::nullopt;
    }
    return ReadWholeStream(file.get(), path, limit, why);
}

std::optional<std::string> ReadWholeStream(int fd, const std::string& name, size_t limit, std::string* why) {
    bool over = false;
    std::optional<std::string> text = ReadAll(fd, limit, false, &over);
    if (!text) {
        Say(why, Cannot("read", name, errno));
        return std::nullopt;
    }
    if (over) {
        Say(why, name + " is larger than " + SizeText(limit));
        return std::nullopt;
    }
    return text;
}

std::string SizeText(size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

SaveResult SaveFile(const std::string& path, std::string_view contents, std::string* why) {
    Target target;
    if (const SaveResult found = FindTarget(path, target, why); found != SaveResult::Saved) return found;
    switch (ReplaceByRename(target, contents, why)) {
        case Replaced::Done: return SaveResult::Saved;
        case Replaced::NoRoom: return target.exists ? RewriteInPlace(target, contents, why) : SaveResult::Failed;
        case Replaced::Failed: break;
    }
    return SaveResult::Failed;
}

GrowingFile::~GrowingFile() {
    if (fd_ >= 0) Close();
}

std::string GrowingFile::Check(const std::string& path) {
    Target target;
    std::string why;
    if (FindTarget(path, target, &why) != SaveResult::Saved) return why;
    // The file is made beside its target and renamed over it: its folder
    // must take a new file.
    const std::string folder = SplitPath(target.path).folder;
    if (::access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) != 0) return Cannot("write in", folder, errno);
    return {};
}

std::string GrowingFile::Open(const std::string& path) {
    path_ = path;
    Target target;
    if (FindTarget(path, target, &error_) != SaveResult::Saved) return error_;
    std::string temporary;
    const int fd = MakeTemporary(target.path, temporary);
    if (fd < 0) {
        Fail(Cannot("write", path, errno));
        return error_;
    }
    KeepOwnerAndRights(fd, target);
    if (::rename(temporary.c_str(), target.path.c_str()) != 0) {
        Fail(Cannot("write", path, errno));
        ::unlink(temporary.c_str());
        ::close(fd);
        return error_;
    }
    ForceFolderToDisk(SplitPath(target.path).folder);
    fd_ = fd;
    return {};
}

bool GrowingFile::Append(std::string_view piece) {
    if (fd_ < 0 || !error_.empty()) return false;
    if (WriteAt(fd_, piece, static_cast<off_t>(size_))) {
        size_ += piece.size();
        return true;
    }
    const int error = errno;
    // What part of the piece reached the file goes again.
    if (::ftruncate(fd_, static_cast<off_t>(size_)) != 0) {}
    Fail(Cannot("write", path_, error));
    return false;
}

std::string GrowingFile::Close() {
    if (fd_ < 0) return error_;
    int error = ::fsync(fd_) == 0 ? 0 : errno;
    if (::close(fd_) != 0 && error == 0) error = errno;
    fd_ = -1;
    if (error != 0) Fail(Cannot("write", path_, error));
    return error_;
}

void GrowingFile::Fail(const std::string& what) {
    if (error_.empty()) error_ = what;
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
