#pragma once
// Writes 0x??RRGGBB pixels as an 8-bit RGB PNG; no compression library needed.
#include <cstdint>
#include <string>
#include <vector>

namespace pelo {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels);

}  // namespace pelo
