// pelo-artgen ASSETS_DIR OUT.cpp: builds every picture sheet from the text
// sources and writes the packed C++ source of pelo_art.
#include <cstdio>
#include <string>
#include <vector>

#include "artgen.h"
#include "cli.h"
#include "text_file.h"

namespace {

// Runs one way from operands to output: the sheets are composed first, then packed into a single
// text, and the file is written last. A failed build or a failed write ends with status 1.
const pelo::ToolHelp kTool = {"pelo-artgen", "usage: pelo-artgen ASSETS_DIR OUT.cpp\n",
                              "Builds every picture sheet of the game from the text sources in ASSETS_DIR\n"
                              "(images and their masks from one picture) and writes them as C++ source.\n"};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args;
    if (const auto stop =
            pelo::ReadOperands(kTool, argc, argv, 2, 2, "give the assets folder and the output file", args))
        return *stop;
    pelo::artgen::Errors errors;
    auto sheets = pelo::artgen::BuildAll(args[0], errors);
    // Printed before the result is tested, so messages show whether or not sheets came back; only
    // an empty result stops the run.
    for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    if (!sheets) return 1;
    const std::string text = pelo::artgen::EmitCpp(*sheets);

    // Reached only with the whole text in hand, so a failed build leaves an earlier output file as
    // it was.
    if (std::string why; !pelo::ReplaceTextFile(args[1], text, &why)) {
        std::fprintf(stderr, "pelo-artgen: %s\n", why.c_str());
        return 1;
    }
    return 0;
}
