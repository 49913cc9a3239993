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
// Saved the safe way (see text_file.h); false when it could not be, and then
// `why` (when given) says why.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint32_t>& pixels,
              PngChannels channels = PngChannels::Rgb, std::string* why = nullptr);

}  // namespace pelo
