#pragma once
// The benchmarks of pelo-bench, registered in the order they run.
#include <benchmark/benchmark.h>

namespace pelo::bench {

void RegisterFrameBenchmarks();    // memcpy bounds, then whole frames
void RegisterLoadingBenchmarks();  // SetUpStage of every record, the sound archive, a pack of maps

}  // namespace pelo::bench
