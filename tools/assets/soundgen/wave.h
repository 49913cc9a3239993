#pragma once
// RIFF WAVE images and "pelo.cwv" archives, written by our own tools.
#include <cstdint>
#include <string>
#include <vector>

namespace pelo::soundgen {

// 16-bit mono PCM RIFF WAVE image of samples in [-1, 1] (clipped).
std::vector<uint8_t> WaveImage(const std::vector<float>& samples, int rate);

// A whole archive: "CWV", the count, the lengths, the images back to back.
// Throws std::invalid_argument for more than 99 sounds or an empty one.
std::vector<uint8_t> ArchiveImage(const std::vector<std::vector<uint8_t>>& sounds);

std::vector<uint8_t> ReadFile(const std::string& path);                      // throws on failure
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);  // throws

}  // namespace pelo::soundgen
