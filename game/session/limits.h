#pragma once
// How large an input script or a recorded run may be. Runs are shared (a
// bug report, a stage's proof), so one from a stranger must not hold the
// machine: each limit is far beyond what a player records (a run records
// about 15 bytes a frame, 30 frames a second; its end state is about 6 KiB)
// and keeps a replay within seconds and a small multiple of its file in memory.
#include <cstddef>
#include <string>

namespace pelo::session {

// The whole file.
inline constexpr size_t kMaxRunBytes = size_t{16} << 20;
// One line, but for the end state.
inline constexpr size_t kMaxLineBytes = size_t{16} << 10;
// The "#state" line at a recorded run's end.
inline constexpr size_t kMaxStateBytes = size_t{64} << 10;
// Frames a script holds keys for, or that a run is asked to run (more than
// nine hours of play).
inline constexpr long kMaxRunFrames = 1'000'000;

// Failures of a run told one by one; the rest are counted.
inline constexpr size_t kMostFailuresTold = 20;

// The limits in words, for a tool's --help.
std::string LimitsText();

}  // namespace pelo::session
