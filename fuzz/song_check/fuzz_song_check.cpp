// libFuzzer target: any bytes as "sati.mid". The check must never crash or
// read outside the bytes, and a song it passes must cover the file exactly:
// one byte less or one byte more is no longer a song.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "sound/song_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using pelo::sound::CheckSong;
    const pelo::sound::SongCheck check = CheckSong({data, size});
    if (check.ok != check.problem.empty()) std::abort();  // a refusal always says why, a pass never does
    if (!check.ok) return 0;
    if (size < 14 || std::memcmp(data, "MThd", 4) != 0 || size > pelo::sound::kMaxSongBytes) std::abort();
    if (CheckSong({data, size - 1}).ok) std::abort();
    std::vector<uint8_t> longer(data, data + size);
    longer.push_back(0);
    if (CheckSong(longer).ok) std::abort();
    return 0;
}
