#pragma once
// What pelo13c and peloHelp share on their command lines. Plain C++: both parse
// before the window system is touched, so --help and a mistyped option answer
// on any terminal.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace pelo::cmdline {

// The exit status of a command line the program cannot take.
inline constexpr int kUsageError = 2;

// The last lines of each program's --help: the option both take, and Qt's.
inline constexpr const char* kUsageTail =
    "  -h, --help       print this help and exit\n"
    "\n"
    "The window system's own options (-platform, -display, ...) are passed to Qt.\n";

// When args[i] is one of Qt's own options, moves it (and its value, for those
// that take one) to `qt`, leaves i on the last word taken and returns true;
// `error` names a value that is missing.
bool TakeQtOption(const std::vector<std::string>& args, size_t& i, std::vector<std::string>& qt, std::string& error);

// The one line a program prints on standard error for a command line it cannot
// take, with where to look.
std::string UsageErrorLine(const std::string& program, const std::string& message);

// How each program answers its command line before any window: a mistake
// prints its one line and ends with kUsageError, --help prints the usage and
// ends with 0. Returns the exit status then, or nothing when the program goes on.
std::optional<int> Answer(const std::string& program, const std::string& error, bool help, const std::string& usage);

// The arguments for QApplication, which keeps a reference to the count: the
// program's name, then the Qt options (pointing into `qt`, which must outlive
// them), then a null.
struct QtArgv {
    QtArgv(char* program, std::vector<std::string>& qt);
    int argc = 0;
    std::vector<char*> argv;
};

}  // namespace pelo::cmdline
