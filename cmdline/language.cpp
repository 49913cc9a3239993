/*
 * Turns a language into its code and back, for the option and for the file that keeps the choice.
 * LanguageFromCode compares against what LanguageCode returns, so what SaveLanguage writes is what
 * ReadLanguage accepts.
 */
#include "pelo/language.h"

#include <filesystem>
#include <system_error>

#include "files/file_io.h"
#include "files/places.h"

namespace pelo::cmdline {
namespace {

// More than a code and a line end is not a file of ours.
constexpr size_t kLanguageFileLimit = 64;

}  // namespace

// Anything but English comes out as ja, so a further language needs its own case here and a place
// in the list below.
const char* LanguageCode(Language language) { return language == Language::English ? "en" : "ja"; }

std::optional<Language> LanguageFromCode(std::string_view code) {
    for (const Language l : {Language::Japanese, Language::English}) {
        if (code == LanguageCode(l)) return l;
    }
    return std::nullopt;
}

bool TakeLanguageOption(const std::vector<std::string>& args, size_t& i, std::optional<Language>& language,
                        std::string& error) {
    if (args[i] != "--language") return false;
    if (i + 1 >= args.size()) {
        error = "option --language needs a value (ja or en)";
        return true;
    }
    const std::string& value = args[++i];
    // An unknown value also clears a choice taken from an earlier --language.
    language = LanguageFromCode(value);
    if (!language) error = "unknown language (ja or en): " + value;
    return true;
}

std::optional<std::string> LanguageFile() { return files::UserConfigFile("language"); }

Language ReadLanguage(const std::string& file, std::string& problem) {
    problem.clear();
    std::error_code ec;
    // The link itself is checked, not its target, so a dangling link is reported as damaged
    // instead of passing for a missing file.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return kDefaultLanguage;
    const std::optional<std::string> text = files::ReadRegular(file, kLanguageFileLimit + 1);
    std::string code = text.value_or("");
    // Strips one line end, newline first: "en\r\n" gives "en", but a second newline stays and is
    // refused.
    if (!code.empty() && code.back() == '\n') code.pop_back();
    if (!code.empty() && code.back() == '\r') code.pop_back();
    if (const std::optional<Language> language = LanguageFromCode(code)) return *language;
    problem = file + " does not name a language (ja or en); speaking Japanese";
    return kDefaultLanguage;
}

bool SaveLanguage(const std::string& file, Language language) {
    return files::SaveUserConfig(file, std::string(LanguageCode(language)) + "\n").empty();
}

}  // namespace pelo::cmdline
