#include "sound/sound_archive.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "files/file_io.h"

namespace pelo::sound {
namespace {

// Where the file's size cannot be known (a pipe), sound data is read in
// slices of this size, so a length that promises more than the stream holds
// costs at most one slice beyond the real bytes.
constexpr size_t ReadSlice = 64 * 1024;

bool ReadExact(std::FILE* file, void* into, size_t size) { return std::fread(into, 1, size, file) == size; }

int32_t LittleEndian32(const uint8_t b[4]) {
    const uint32_t u = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return static_cast<int32_t>(u);  // two's complement, defined since C++20
}

// Bytes left between the read position and the end, or -1 when unknown.
long BytesLeft(std::FILE* file) {
    const long here = std::ftell(file);
    if (here < 0 || std::fseek(file, 0, SEEK_END) != 0) return -1;
    const long end = std::ftell(file);
    if (std::fseek(file, here, SEEK_SET) != 0 || end < here) return -1;
    return end - here;
}

// Reads exactly `length` bytes into `out`. A length field is untrusted: it is
// checked against what the file holds before anything is allocated.
bool ReadSound(std::FILE* file, int32_t length, std::vector<uint8_t>& out) {
    const size_t size = static_cast<size_t>(length);
    const long left = BytesLeft(file);
    if (left >= 0) {
        if (size > static_cast<size_t>(left)) return false;
        std::vector<uint8_t> data(size);
        if (!ReadExact(file, data.data(), size)) return false;
        out = std::move(data);
        return true;
    }
    std::vector<uint8_t> data;
    size_t remaining = size;
    while (remaining > 0) {
        const size_t want = std::min(remaining, ReadSlice);
        const size_t had = data.size();
        data.resize(had + want);
        if (!ReadExact(file, data.data() + had, want)) return false;
        remaining -= want;
    }
    data.shrink_to_fit();
    out = std::move(data);
    return true;
}

}  // namespace

const std::vector<uint8_t>* SoundBank::Sound(int32_t n) const {
    if (n < 0 || n > MaxSounds) return nullptr;
    const int32_t length = SoundLength[static_cast<size_t>(n)];
    const auto& data = SoundData[static_cast<size_t>(n)];
    if (length < 1 || data.size() != static_cast<size_t>(length)) return nullptr;
    return &data;
}

int32_t LoadSoundArchive(std::FILE* file, SoundBank& bank) {
    if (file == nullptr) return ArchiveUnreadable;

    char magic[3] = {};
    if (!ReadExact(file, magic, sizeof magic))
        return std::ferror(file) ? ArchiveUnreadable : ArchiveBadMagic;  // a folder errors here
    if (std::memcmp(magic, "CWV", 3) != 0) return ArchiveBadMagic;

    uint8_t count = 0;
    if (!ReadExact(file, &count, 1)) return ArchiveTruncated;
    bank.SoundCount = count;

    // All lengths come first; the running maximum is kept for the record only,
    // since nothing is allocated by it.
    int32_t maxLength = 0;
    for (int k = 1; k <= count; ++k) {
        if (k > MaxSounds) return ArchiveTooManySounds;
        uint8_t field[4];
        if (!ReadExact(file, field, sizeof field)) return ArchiveTruncated;
        const int32_t length = LittleEndian32(field);
        bank.SoundLength[static_cast<size_t>(k)] = length;
        if (maxLength < length) {
            maxLength = length;
            bank.MaxSoundLength = maxLength;
        }
    }

    for (int k = 1; k <= count; ++k) {
        const int32_t length = bank.SoundLength[static_cast<size_t>(k)];
        if (length < 1) return ArchiveBadLength;
        if (!ReadSound(file, length, bank.SoundData[static_cast<size_t>(k)])) return ArchiveTruncated;
    }
    return ArchiveLoaded;
}

int32_t LoadSoundArchive(const std::string& path, SoundBank& bank) {
    // Only a regular file is read, and opening it never creates or waits:
    // a fifo or a device in the archive's place counts as missing.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(files::OpenRegularStream(path), &std::fclose);
    if (!file) return ArchiveUnreadable;
    return LoadSoundArchive(file.get(), bank);
}

}  // namespace pelo::sound
