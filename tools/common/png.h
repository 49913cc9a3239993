#pragma once
// The tools' PNG writer: 0x??RRGGBB pixels as an 8-bit RGB file, or 0xAARRGGBB
// pixels as an RGBA file for pictures with clear parts (zlib deflate, no
// filters), that any viewer reads.
#include <cstdint>
#include <string>
#include <vector>

namespace pelo {

enum class PngChannels { Rgb, Rgba };

// The encoded file; empty when the size is wrong or compression failed.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint32_t>& pixels,
                               PngChannels channels = PngChannels::Rgb);
bool WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels,
              PngChannels channels = PngChannels::Rgb);

}  // namespace pelo
