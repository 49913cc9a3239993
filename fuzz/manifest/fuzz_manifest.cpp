// Any bytes as a pack's manifest: refused in one line, or taken with every
// map it names a relative path inside the pack.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "packs/pack.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    pelo::packs::Manifest m;
    try {
        m = pelo::packs::ReadManifest(text, "pack.json");
    } catch (const pelo::packs::Refusal&) { return 0; }
    if (m.maps.empty() || m.title.empty()) std::abort();
    for (const std::string& map : m.maps) {
        if (map.empty() || map.front() == '/') std::abort();
        for (const auto& part : std::filesystem::path(map))
            if (part == "..") std::abort();
    }
    return 0;
}
