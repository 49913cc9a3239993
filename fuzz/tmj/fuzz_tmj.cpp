// Any bytes as a .tmj stage map: read, refused in one line or taken; a map
// the game takes is written back and reads as the same stage.
#include <cstddef>
#include <cstdint>

#include "../stage_map_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pelo::fuzz::CheckMap(
        data, size,
        [](const std::string& text, pelo::packs::FileSource& files) {
            return pelo::packs::ReadTmj(text, "fuzz.tmj", files);
        },
        [](const pelo::packs::Map& map) { return pelo::packs::WriteTmj(map); });
    return 0;
}
