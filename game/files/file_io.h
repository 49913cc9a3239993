#pragma once
// The one way the game and its tools open and save files, so that nothing
// outside their control can hurt them: a fifo or a device under one of their
// names never blocks and is never read or replaced, a save is whole or not
// made at all, and a save never replaces what is not a regular file nor
// writes through a link to anything else. Plain POSIX.
#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace pelo::files {

// Opens a regular file (or a link to one) for reading without ever waiting:
// anything else (a fifo, a device, a folder, a socket) counts as missing.
// Returns a descriptor, or -1.
int OpenRegular(const std::string& path);

// The same as a stream for reading in binary; nullptr when missing.
std::FILE* OpenRegularStream(const std::string& path);

// At most `limit` bytes from the start of a regular file; none when it is
// missing, not a regular file, or unreadable.
std::optional<std::string> ReadRegular(const std::string& path, size_t limit);

// The whole of a regular file (or a link to one) of at most `limit` bytes;
// none when it is missing, not a regular file, unreadable or larger, and
// then `why` (when given) says which in words that name the file.
std::optional<std::string> ReadWholeFile(const std::string& path, size_t limit, std::string* why = nullptr);
// The same from a descriptor already open (standard input), named `name`.
std::optional<std::string> ReadWholeStream(int fd, const std::string& name, size_t limit, std::string* why = nullptr);

// "16 MiB", "64 KiB" or "100 bytes".
std::string SizeText(size_t bytes);

enum class SaveResult {
    Saved,
    Refused,  // something that is not a regular file (or a link to one) is in the way
    Failed,   // the disk or the rights said no
};

// Creates or replaces the file at path with exactly `contents`. When it
// fails, what was there before is still there, whole, and `why` (when
// given) says why in words that name the file. A link is written through to
// its target, which must be a regular file. The new file is written beside
// the old one, forced to disk and renamed over it; in a folder that takes
// no new file, an existing file is rewritten in place (and given its old
// bytes back if that fails).
SaveResult SaveFile(const std::string& path, std::string_view contents, std::string* why = nullptr);

// A file that grows as it is written, a piece at a time (a run recorded as
// it is played): at every moment it holds the pieces written so far, each
// whole, so a program cut short leaves a file that ends on a whole piece.
// Open replaces what is at path the way SaveFile does (through a link only
// to a regular file, by a new file renamed over the old one); Close forces
// it to disk.
class GrowingFile {
public:
    GrowingFile() = default;
    ~GrowingFile();
    GrowingFile(const GrowingFile&) = delete;
    GrowingFile& operator=(const GrowingFile&) = delete;

    // Whether Open could make the file at path, without touching what is
    // there: empty, or why not.
    static std::string Check(const std::string& path);
    // Empty, or why the file could not be made.
    std::string Open(const std::string& path);
    // Writes the piece at the end; when it cannot all be written, the file
    // is cut back to the pieces before it, and nothing is written from then on.
    bool Append(std::string_view piece);
    // Forces the file to disk and closes it; empty, or why it failed.
    std::string Close();
    // Empty while every piece was written whole; else the first failure.
    const std::string& Error() const { return error_; }

private:
    void Fail(const std::string& what);
    int fd_ = -1;
    size_t size_ = 0;
    std::string path_;
    std::string error_;
};

// A save's temporary for the file named `base`: base + "." + six letters or
// digits + ".tmp".
bool IsTemporaryOf(std::string_view base, std::string_view name);

// A temporary this old that no save holds may be removed.
inline constexpr int kStaleTemporarySeconds = 60;

// Removes temporaries that an interrupted save of path left behind: regular
// files of ours beside the file (and beside the target of a link), named as
// IsTemporaryOf says, unchanged for kStaleTemporarySeconds and not held by a
// save in progress (a save holds a lock on its temporary until it is renamed).
void RemoveStaleTemporaries(const std::string& path);

}  // namespace pelo::files
