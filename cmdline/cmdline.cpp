/*
 * Sorts Qt's options out of a command line and answers mistakes and help requests in plain text.
 * TakeQtOption gathers words in a list that QtArgv can later point into, and reports a missing
 * value through an error text of the kind Answer prints.
 */
#include "pelo/cmdline.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace pelo::cmdline {
namespace {

// Options Qt itself takes, and those of them that need a value.
constexpr const char* kQtFlags[] = {"-reverse", "-nograb", "-dograb", "-sync"};
constexpr const char* kQtValued[] = {
    "-platform", "-platformpluginpath", "-platformtheme",   "-plugin",   "-display",
    "-style",    "-stylesheet",         "-qwindowgeometry", "-geometry", "-qwindowtitle",
    "-title",    "-qwindowicon",        "-session",         "-name",     "-widgetcount"};

bool OneOf(const std::string& arg, const auto& list) {
    return std::any_of(std::begin(list), std::end(list), [&](const char* name) { return arg == name; });
}

}  // namespace

bool TakeQtOption(const std::vector<std::string>& args, size_t& i, std::vector<std::string>& qt, std::string& error) {
    const std::string& a = args[i];
    if (OneOf(a, kQtFlags)) {
        qt.push_back(a);
        return true;
    }
    if (!OneOf(a, kQtValued)) return false;
    // True even here, so the caller must check error as well; qt and i are still unchanged.
    if (i + 1 >= args.size()) {
        error = "option " + a + " needs a value";
        return true;
    }
    qt.push_back(a);
    // The next word is the value whatever it looks like: after -title, --help becomes the title.
    qt.push_back(args[++i]);
    return true;
}

std::string UsageErrorLine(const std::string& program, const std::string& message) {
    return program + ": " + message + "; try '" + program + " --help'\n";
}

std::optional<int> Answer(const std::string& program, const std::string& error, bool help, const std::string& usage) {
    // A mistake wins over --help when both are given.
    if (!error.empty()) {
        std::fputs(UsageErrorLine(program, error).c_str(), stderr);
        return kUsageError;
    }
    if (help) {
        std::fputs(usage.c_str(), stdout);
        return 0;
    }
    return std::nullopt;
}

QtArgv::QtArgv(char* program, std::vector<std::string>& qt) {
    argv.push_back(program);
    for (std::string& a : qt) argv.push_back(a.data());
    // Counted before the null goes in: the name and two words give argc 3 and four pointers.
    argc = static_cast<int>(argv.size());
    argv.push_back(nullptr);
}

}  // namespace pelo::cmdline
