#pragma once
// Whole text files for the tools: read at once, and replaced without ever
// leaving half a file behind.
#include <string>

namespace pelo {

// The whole file, bytes as they are; false when it cannot be read.
bool ReadTextFile(const std::string& path, std::string& text);

// Writes beside the file and renames the copy over it; false, and the file
// as it was, when that fails.
bool ReplaceTextFile(const std::string& path, const std::string& text);

}  // namespace pelo
