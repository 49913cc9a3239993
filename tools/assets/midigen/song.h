#pragma once
// "sati.mid": the game's background song, a gentle waltz in F major of our
// own, written as a standard MIDI file (format 1, General MIDI instruments).
#include <cstdint>
#include <vector>

namespace pelo::midigen {

constexpr int TicksPerQuarter = 480;
constexpr int BeatsPerMinute = 100;
constexpr int BeatsPerBar = 3;

std::vector<uint8_t> SongFile();

}  // namespace pelo::midigen
