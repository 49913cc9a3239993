#pragma once
// Whole files for the tools, through the game's one safe way: read at once
// (regular files only, never waiting on a fifo), and replaced without ever
// leaving half a file behind or writing through a link to anything but a
// regular file.
#include <cstddef>
#include <string>
#include <string_view>

namespace pelo {

// More than any source, script or picture of ours; a larger file is refused.
inline constexpr size_t kToolFileLimit = size_t{64} << 20;

// The whole file, bytes as they are; false when it cannot be read, and then
// `why` (when given) says why, naming the file.
bool ReadTextFile(const std::string& path, std::string& text, std::string* why = nullptr);

// Writes beside the file, forces it to disk and renames it over the file;
// false, and the file as it was, when that fails (`why` says why).
bool ReplaceTextFile(const std::string& path, std::string_view text, std::string* why = nullptr);

}  // namespace pelo
