// pelo-bench: frames with their memcpy bounds, stage set-ups, the sound archive.
#include "bench.h"
#include "cli.h"

int main(int argc, char** argv) {
    pelo::bench::RegisterFrameBenchmarks();
    pelo::bench::RegisterLoadingBenchmarks();
    benchmark::Initialize(&argc, argv);
    // What the benchmark library left is a command line it cannot run, told
    // as every tool tells it.
    if (argc > 1) return pelo::CommandLineError({"pelo-bench", "", ""}, std::string("unknown option: ") + argv[1]);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
