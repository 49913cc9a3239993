// Both programs' command lines, parsed without a window: what each takes, what
// it refuses with a one-line message, and that --help names every option.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "options.h"
#include "pelo/cmdline.h"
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
            if (!value.empty()) args.push_back(value == "N" ? "2" : "run.txt");
            Args qt;
            EXPECT_EQ(p->parse(args, qt), "") << p->name << " " << option;
        }
        EXPECT_NE(p->usage.find(pelo::cmdline::kUsageTail), std::string::npos) << p->name;
    }
}

}  // namespace
