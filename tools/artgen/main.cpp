// pelo-artgen ASSETS_DIR OUT.cpp: builds every picture sheet from the text
// sources and writes the packed C++ source of pelo_art.
#include <cstdio>
#include <fstream>

#include "artgen.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pelo-artgen ASSETS_DIR OUT.cpp\n");
        return 2;
    }
    pelo::artgen::Errors errors;
    auto sheets = pelo::artgen::BuildAll(argv[1], errors);
    for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    if (!sheets) return 1;
    const std::string text = pelo::artgen::EmitCpp(*sheets);

    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot write\n", argv[2]);
        return 1;
    }
    return 0;
}
