/*
 * Answers help, refuses options and checks operand counts for command-line tools. ReadOperands
 * runs these steps in that order; a returned number tells the caller to exit with it, and an empty
 * result to carry on.
 */
#include "cli.h"

#include <cctype>
#include <iostream>

#include "pelo/cmdline.h"

namespace pelo {

bool AnswerHelp(const ToolHelp& tool, const std::vector<std::string>& args) {
    for (const std::string& a : args)
        if (a == "--help" || a == "-h") {
            std::cout << tool.usage;
            if (*tool.about) std::cout << '\n' << tool.about;
            return true;
        }
    return false;
}

int CommandLineError(const ToolHelp& tool, const std::string& message) {
    std::cerr << cmdline::UsageErrorLine(tool.name, message);
    return cmdline::kUsageError;
}

bool LooksLikeOption(const std::string& arg) {
    // The cast matters because isdigit is undefined for negative char values. So -x passes, while
    // -5 and a lone - do not.
    return arg.size() > 1 && arg[0] == '-' && !std::isdigit(static_cast<unsigned char>(arg[1]));
}

std::optional<int> ReadOperands(const ToolHelp& tool, int argc, char** argv, size_t least, size_t most,
                                const char* wanted, std::vector<std::string>& args) {
    args.assign(argv + 1, argv + argc);
    if (AnswerHelp(tool, args)) return 0;
    for (const std::string& a : args)
        if (LooksLikeOption(a)) return CommandLineError(tool, "unknown option: " + a);
    if (args.size() < least || args.size() > most) return CommandLineError(tool, wanted);
    return std::nullopt;
}

}  // namespace pelo
