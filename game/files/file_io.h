#pragma once
// The game's own files on disk, opened and saved so that nothing outside the
// game's control can hurt it: a fifo or a device under one of its names never
// blocks start-up and is never read or replaced, a save is whole or not made
// at all, and a save never replaces what is not a regular file. Plain POSIX.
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

enum class SaveResult {
    Saved,
    Refused,  // something that is not a regular file (or a link to one) is in the way
    Failed,   // the disk or the rights said no
};

// Creates or replaces the file at path with exactly `contents`. When it
// fails, what was there before is still there, whole. A link is written
// through to its target, which must be a regular file. The new file is
// written beside the old one, forced to disk and renamed over it; in a
// folder that takes no new file, an existing file is rewritten in place
// (and given its old bytes back if that fails).
SaveResult SaveFile(const std::string& path, std::string_view contents);

// A save's temporary for the file named `base`: base + "." + six letters or
// digits + ".tmp".
bool IsTemporaryOf(std::string_view base, std::string_view name);

// Removes temporaries that an interrupted save of path left behind: regular
// files of ours beside the file (and beside the target of a link), named as
// IsTemporaryOf says.
void RemoveStaleTemporaries(const std::string& path);

}  // namespace pelo::files
