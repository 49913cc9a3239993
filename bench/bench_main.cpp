// pelo-bench: frames with their memcpy bounds, stage set-ups, the sound archive.
#include "bench.h"

int main(int argc, char** argv) {
    pelo::bench::RegisterFrameBenchmarks();
    pelo::bench::RegisterLoadingBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;  // a command line it cannot run
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
