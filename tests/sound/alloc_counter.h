#pragma once
// Counts the heap bytes the process holds, so a test can see the peak that
// one call needed. The whole test binary's operator new goes through it.
#include <cstddef>

namespace pelo::test {

void ResetPeakBytes();         // peak := bytes held now
std::size_t PeakBytesAbove();  // peak minus what was held at the reset

}  // namespace pelo::test
