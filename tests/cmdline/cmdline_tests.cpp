// Both programs' command lines, parsed without a window: what each takes, what
// it refuses with a one-line message, and that --help names every option; and
// the file that remembers the language.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "options.h"
#include "pelo/cmdline.h"
#include "pelo/language.h"
#include "qt/options.h"

namespace {

using Args = std::vector<std::string>;

struct Program {
    const char* name;
    std::string usage;
    // Parses; returns the error and the arguments left for Qt.
    std::string (*parse)(const Args&, Args& qt);
};

std::string ParseGame(const Args& args, Args& qt) {
    pelo::shell::ProgramOptions o;
    const std::string error = pelo::shell::ParseProgramOptions(args, o);
    qt = o.qtArguments;
    return error;
}

std::string ParseHelp(const Args& args, Args& qt) {
    pelo::help::HelpOptions o;
    const std::string error = pelo::help::ParseHelpOptions(args, o);
    qt = o.qtArguments;
    return error;
}

const Program kGame{"pelo13c", pelo::shell::ProgramUsage(), ParseGame};
const Program kHelp{"peloHelp", pelo::help::HelpUsage(), ParseHelp};

struct Case {
    const Program& program;
    Args args;
    std::string error;  // a part of the message; empty when the line is taken
    Args qt = {};       // what goes on to Qt
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        {kGame, {"--help"}, ""},
        {kGame, {"-h"}, ""},
        {kGame, {"--zoom", "3"}, ""},
        {kGame, {"--record", "run.txt"}, ""},
        {kGame, {"--replay", "run.txt"}, ""},
        {kGame, {"--full-flash"}, ""},
        {kGame, {"--user-folder"}, ""},
        {kGame, {"--language", "en", "--zoom", "2"}, ""},
        {kGame, {"--language", "de"}, "unknown language (ja or en): de"},
        {kGame, {"--unproven", "--map", "stage.tmx"}, ""},
        {kGame, {"--pack", "a", "--map", "b.tmx"}, "give one --pack or --map"},
        {kGame, {"--pack", "a", "--replay", "r.txt"}, "a replay plays the stages its run names"},
        {kGame, {"--pack"}, "needs a folder"},
        {kGame, {"-display", ":3", "--user-folder", "-reverse"}, "", {"-display", ":3", "-reverse"}},
        {kGame, {"--zoom", "5"}, "bad zoom"},
        {kGame, {"--zoom"}, "needs a value"},
        {kGame, {"--record"}, "needs a file name"},
        {kGame, {"--record", "a", "--replay", "b"}, "cannot be used together"},
        {kGame, {"-display"}, "-display needs a value"},
        {kGame, {"--no-such"}, "unknown option: --no-such"},
        {kGame, {"stage.txt"}, "unknown option: stage.txt"},
        {kHelp, {"--help"}, ""},
        {kHelp, {"-h"}, ""},
        {kHelp, {"-platform", "offscreen", "-h"}, "", {"-platform", "offscreen"}},
        {kHelp, {"-platform"}, "-platform needs a value"},
        {kHelp, {"--language", "en"}, ""},
        {kHelp, {"--language", "ja", "-platform", "offscreen"}, "", {"-platform", "offscreen"}},
        {kHelp, {"--language", "fr"}, "unknown language (ja or en): fr"},
        {kHelp, {"--language", ""}, "unknown language"},
        {kHelp, {"--language"}, "needs a value"},
        {kHelp, {"--zoom", "2"}, "unknown option: --zoom"},  // the game's options are not the help's
        {kHelp, {"--no-such"}, "unknown option: --no-such"},
    };
    return cases;
}

TEST(CommandLine, TakesItsOptionsAndRefusesTheRestInOneLine) {
    for (const Case& c : Cases()) {
        Args qt;
        const std::string error = c.program.parse(c.args, qt);
        const std::string what = std::string(c.program.name) + " " + c.args.front();
        if (c.error.empty()) {
            EXPECT_EQ(error, "") << what;
            EXPECT_EQ(qt, c.qt) << what;
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << what << ": " << error;
            const std::string line = pelo::cmdline::UsageErrorLine(c.program.name, error);
            EXPECT_EQ(line.find('\n'), line.size() - 1) << what << ": " << line;
        }
    }
}

// The long options an option line of a help text starts with ("  --zoom N ...",
// "  -h, --help ..."), each with the value it shows ("N", or empty).
std::vector<std::pair<std::string, std::string>> OptionsNamed(const std::string& usage) {
    std::vector<std::pair<std::string, std::string>> named;
    std::istringstream lines(usage);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("  -", 0) != 0) continue;
        std::istringstream words(line);
        std::string option, value;
        words >> option;
        if (option.size() == 3 && option.back() == ',') words >> option;  // "-h," before the long form
        // A value is one upper-case word right after the option, before the description's gap.
        const size_t after = line.find(option) + option.size();
        if (line.compare(after, 1, " ") == 0 && after + 1 < line.size() && std::isupper(line[after + 1]))
            value = line.substr(after + 1, line.find(' ', after + 1) - after - 1);
        named.emplace_back(option, value);
    }
    return named;
}

// The help text names each option a program takes, and each option it names
// is taken (with a value where the text shows one).
TEST(CommandLine, HelpTextNamesEveryOption) {
    for (const Case& c : Cases()) {
        if (!c.error.empty() || c.args.front().rfind("--", 0) != 0) continue;
        const auto named = OptionsNamed(c.program.usage);
        EXPECT_TRUE(std::any_of(named.begin(), named.end(), [&](const auto& n) { return n.first == c.args.front(); }))
            << c.program.name << " " << c.args.front();
    }
    for (const Program* p : {&kGame, &kHelp}) {
        const auto named = OptionsNamed(p->usage);
        EXPECT_FALSE(named.empty()) << p->name;
        for (const auto& [option, value] : named) {
            Args args{option};
            if (!value.empty()) args.push_back(value == "N" ? "2" : value == "LANG" ? "en" : "run.txt");
            Args qt;
            EXPECT_EQ(p->parse(args, qt), "") << p->name << " " << option;
        }
        EXPECT_NE(p->usage.find(pelo::cmdline::kUsageTail), std::string::npos) << p->name;
    }
}

}  // namespace

namespace {

using pelo::cmdline::Language;

// A folder of the test's own, removed afterwards.
struct Scratch {
    Scratch() {
        char pattern[] = "/tmp/pelo-language-XXXXXX";
        path = mkdtemp(pattern);
    }
    ~Scratch() { std::filesystem::remove_all(path); }
    std::string File(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

void Write(const std::string& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

TEST(LanguageFile, GivesTheRememberedChoiceAndNamesADamagedFile) {
    struct Case {
        const char* what;
        std::optional<std::string> contents;  // none: no file at all
        Language language;
        bool damaged;
    };
    const Case cases[] = {
        {"no file", std::nullopt, Language::Japanese, false},
        {"english", "en\n", Language::English, false},
        {"japanese, no line end", "ja", Language::Japanese, false},
        {"windows line end", "en\r\n", Language::English, false},
        {"unknown code", "fr\n", Language::Japanese, true},
        {"empty", "", Language::Japanese, true},
        {"two lines", "en\nen\n", Language::Japanese, true},
        {"code with blanks", " en\n", Language::Japanese, true},
        {"binary", std::string("\0\xff\xfe", 3), Language::Japanese, true},
        {"huge", std::string(1 << 20, 'e'), Language::Japanese, true},
    };
    for (const Case& c : cases) {
        Scratch dir;
        const std::string file = dir.File("language");
        if (c.contents) Write(file, *c.contents);
        std::string problem;
        EXPECT_EQ(pelo::cmdline::ReadLanguage(file, problem), c.language) << c.what;
        EXPECT_EQ(!problem.empty(), c.damaged) << c.what << ": " << problem;
        if (c.damaged) {
            EXPECT_EQ(problem.find('\n'), std::string::npos) << c.what;
            EXPECT_NE(problem.find(file), std::string::npos) << c.what;
        }
    }
    // Something that is not a file under the name is damaged too, and read without waiting.
    Scratch dir;
    std::filesystem::create_directory(dir.File("language"));
    std::string problem;
    EXPECT_EQ(pelo::cmdline::ReadLanguage(dir.File("language"), problem), Language::Japanese);
    EXPECT_FALSE(problem.empty());
    ASSERT_EQ(mkfifo(dir.File("fifo").c_str(), 0600), 0);
    EXPECT_EQ(pelo::cmdline::ReadLanguage(dir.File("fifo"), problem), Language::Japanese);
    EXPECT_FALSE(problem.empty());
    EXPECT_TRUE(std::filesystem::is_fifo(std::filesystem::symlink_status(dir.File("fifo"))));
}

TEST(LanguageFile, LivesInTheUsersFolderAndIsSavedWhole) {
    Scratch dir;
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string kept = old != nullptr ? old : "";
    setenv("XDG_CONFIG_HOME", dir.path.c_str(), 1);
    const std::optional<std::string> file = pelo::cmdline::LanguageFile();
    if (old != nullptr) {
        setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
    ASSERT_TRUE(file);
    EXPECT_EQ(*file, dir.path + "/pelloria/language");

    // The folder is made on the first save; each save replaces the last.
    for (const Language language : {Language::English, Language::Japanese, Language::English}) {
        ASSERT_TRUE(pelo::cmdline::SaveLanguage(*file, language));
        std::string problem;
        EXPECT_EQ(pelo::cmdline::ReadLanguage(*file, problem), language);
        EXPECT_EQ(problem, "");
    }
    std::ifstream in(*file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "en\n");
    // Where no folder can be made, saving says so.
    Write(dir.File("blocked"), "a file, not a folder");
    EXPECT_FALSE(pelo::cmdline::SaveLanguage(dir.File("blocked") + "/language", Language::English));
}

}  // namespace
