// libFuzzer target: any bytes as "pelo.cwv". The loader must never crash,
// leak, or take more memory than the bytes it was given justify.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "sound/sound_archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;  // fmemopen refuses an empty buffer
    std::FILE* f = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (f == nullptr) return 0;
    pelo::sound::SoundBank bank;
    const int32_t status = pelo::sound::LoadSoundArchive(f, bank);
    std::fclose(f);

    // What was kept can never exceed what was given.
    size_t kept = 0;
    for (int n = 0; n <= pelo::sound::MaxSounds; ++n) {
        kept += bank.SoundData[size_t(n)].size();
        if (const auto* sound = bank.Sound(n); sound && status == 0 && n > bank.SoundCount)
            std::abort();  // a sound beyond the count
    }
    if (kept > size) std::abort();
    return 0;
}
