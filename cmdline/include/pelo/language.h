#pragma once
// The language both programs speak, as far as it is plain C++: the option
// that chooses it and the small file that remembers the choice. The Qt side
// (translators, the menu) is qtkit/language.h.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelo::cmdline {

// Japanese is what the programs were written in; every other language is a
// translation of it.
enum class Language { Japanese, English };
inline constexpr Language kDefaultLanguage = Language::Japanese;

// "ja" and "en", the codes of the option, the file and the translation files.
const char* LanguageCode(Language language);
std::optional<Language> LanguageFromCode(std::string_view code);

// The line of each program's --help for the option below.
inline constexpr const char* kLanguageUsage =
    "  --language LANG  show the menus and texts in LANG: ja (Japanese, the default)\n"
    "                   or en (English); the choice is remembered, like one made in\n"
    "                   the Language menu\n";

// When args[i] is --language, takes it and its value into `language`, leaves
// i on the value and returns true; `error` names a missing or unknown value.
bool TakeLanguageOption(const std::vector<std::string>& args, size_t& i, std::optional<Language>& language,
                        std::string& error);

// Where the choice is remembered: the file "language" in the user's folder
// for the game, beside their other settings of their own. None when the user
// has no such folder.
std::optional<std::string> LanguageFile();

// The language kept in `file`. A missing file gives the default; a damaged
// one (anything but a code and a line end) the default too, and `problem`
// says what was wrong in one line.
Language ReadLanguage(const std::string& file, std::string& problem);

// Remembers the choice, making the folder when needed. Written whole or not
// at all; false when it could not be.
bool SaveLanguage(const std::string& file, Language language);

}  // namespace pelo::cmdline
