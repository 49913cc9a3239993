// Any bytes as a .tmx stage map: read, refused in one line or taken; a map
// the game takes is written back and reads as the same stage.
#include <cstddef>
#include <cstdint>

#include "../stage_map_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pelo::fuzz::CheckMap(
        data, size,
        [](const std::string& text, pelo::packs::FileSource& files) {
            return pelo::packs::ReadTmx(text, "fuzz.tmx", files);
        },
        [](const pelo::packs::Map& map) { return pelo::packs::WriteTmx(map); });
    return 0;
}
