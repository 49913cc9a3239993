#pragma once
// What every tool does with its command line before its own work: answer
// --help, and refuse what it does not know in one line.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace pelo {

struct ToolHelp {
    const char* name;   // "pelo-contact"
    const char* usage;  // the synopsis, one or more lines, each ending in a newline
    const char* about;  // what it does and what its options mean, or empty
};

// True when the arguments hold --help or -h: the usage and the rest are then
// printed on standard output, and the tool exits with 0 without doing anything.
bool AnswerHelp(const ToolHelp& tool, const std::vector<std::string>& args);

// One line on standard error, worded as the game's own programs word it
// (cmdline::UsageErrorLine); returns 2, the exit status of a command line
// the tool cannot run.
int CommandLineError(const ToolHelp& tool, const std::string& message);

// An argument that can only be meant as an option: "-x", "--xyz", but not "-"
// (standard input) nor a negative number.
bool LooksLikeOption(const std::string& arg);

// The whole command line of a tool that takes operands and no options: --help
// answered, any option refused, and so is a count of operands outside
// least..most (`wanted` says what to give). The exit status to stop with, or
// none with the operands in `args`.
std::optional<int> ReadOperands(const ToolHelp& tool, int argc, char** argv, size_t least, size_t most,
                                const char* wanted, std::vector<std::string>& args);

}  // namespace pelo
