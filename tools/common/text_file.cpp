/*
 * Thin wrappers over the files functions that turn their results into a plain true or false.
 */
#include "text_file.h"

#include <optional>
#include <utility>

#include "files/file_io.h"

namespace pelo {

bool ReadTextFile(const std::string& path, std::string& text, std::string* why) {
    std::optional<std::string> read = files::ReadWholeFile(path, kToolFileLimit, why);
    // On failure the caller's text keeps what it held.
    if (!read) return false;
    text = std::move(*read);
    return true;
}

bool ReplaceTextFile(const std::string& path, std::string_view text, std::string* why) {
    return files::SaveFile(path, text, why) == files::SaveResult::Saved;
}

}  // namespace pelo
