#pragma once
// What the map fuzzers share: a stranger's map read, and, when the game takes
// it, written back in the same format and read again to the very same stage. Every tileset the
// map names is served from memory, so a map may name one and be read on.
#include <cstdlib>
#include <string>

#include "packs/stage_map.h"

namespace pelo::fuzz {

class ServedFiles : public packs::FileSource {
public:
    std::string Read(const std::string& path, size_t, const packs::Where& asker) override {
        CheckPath(path, asker);
        if (path.size() > 4 && path.compare(path.size() - 4, 4, ".tsx") == 0)
            return R"(<tileset name="t" tilewidth="32" tileheight="32" tilecount="2" columns="0">
                      <tile id="0" type="block"/><tile id="1" class="spike"/></tileset>)";
        return R"({"name": "t", "tilewidth": 32, "tileheight": 32, "tiles": [{"id": 0, "type": "goal"}]})";
    }
    void CheckPath(const std::string& path, const packs::Where& asker) override {
        if (path.empty() || path.front() == '/' || path.find("..") != std::string::npos)
            packs::Refuse(asker, "outside");
    }
};

template <typename Reader, typename Writer>
void CheckMap(const uint8_t* data, size_t size, Reader read, Writer write) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ServedFiles files;
    packs::StageMap stage;
    try {
        stage = packs::StageFromMap(read(text, files), "fuzz", "fuzz");
    } catch (const packs::Refusal&) { return; }
    // Taken: the exporter writes it so that it reads back the same.
    {
        ServedFiles none;
        const StageRecord back =
            packs::StageFromMap(read(write(packs::MapFromStage(stage.record)), none), "again", "again").record;
        if (!(back.blocks == stage.record.blocks && back.spikes == stage.record.spikes &&
              back.springs == stage.record.springs && back.ivy == stage.record.ivy &&
              back.donuts == stage.record.donuts && back.warpA == stage.record.warpA &&
              back.warpB == stage.record.warpB && back.warpC == stage.record.warpC && back.goal == stage.record.goal &&
              back.drink == stage.record.drink && back.crate == stage.record.crate &&
              back.start == stage.record.start && back.facing == stage.record.facing))
            std::abort();
    }
}

}  // namespace pelo::fuzz
