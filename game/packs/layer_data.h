#pragma once
// The cells of a tile layer as Tiled writes them: comma-separated numbers, or
// base64 of little-endian 32-bit gids, raw or compressed with zlib, gzip or
// zstd. Each decoder gives exactly `cells` gids or refuses.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "packs/tiled_map.h"

namespace pelo::packs {

std::vector<uint32_t> DecodeCsvCells(std::string_view text, size_t cells, const Where& where);

// encoding "base64" with compression "", "zlib", "gzip" or "zstd".
std::vector<uint32_t> DecodeBase64Cells(std::string_view text, std::string_view compression, size_t cells,
                                        const Where& where);

}  // namespace pelo::packs
