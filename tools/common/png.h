#pragma once
// The tools' PNG writer: 0x??RRGGBB pixels as an 8-bit RGB file (zlib deflate,
// no filters) that any viewer reads.
#include <cstdint>
#include <string>
#include <vector>

namespace pelo {

// The encoded file; empty when the size is wrong or compression failed.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint32_t>& pixels);
bool WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels);

}  // namespace pelo
