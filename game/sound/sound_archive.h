#pragma once
// The in-memory sound archive "pelo.cwv": every effect of the game, read once
// at start-up so that playing one never touches the disk.
//
// File layout (little-endian, no padding):
//   "CWV"            3 bytes, upper case
//   N                unsigned 8-bit count of sounds
//   length[1..N]     signed 32-bit each, at least 1
//   sound 1 .. N     each a complete RIFF WAVE image, back to back
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace pelo::sound {

// Statuses of LoadSoundArchive other than 0 (loaded) and 1 (wrong magic).
// Nobody reads them; they only tell a debugger where the load stopped.
enum ArchiveStatus : int32_t {
    ArchiveLoaded = 0,
    ArchiveBadMagic = 1,
    ArchiveUnreadable = 2,     // missing, a folder, no rights
    ArchiveTooManySounds = 3,  // a count of 100 or more reaches the missing slot 100
    ArchiveBadLength = 4,      // a length below 1
    ArchiveTruncated = 5,      // the file ends before what its fields announce
};

inline constexpr const char* kArchiveName = "pelo.cwv";

constexpr int32_t MaxSounds = 99;  // slots 1..99; there is no sound 0

struct SoundBank {
    uint8_t SoundCount = 0;                            // N as read from the file
    std::array<int32_t, MaxSounds + 1> SoundLength{};  // slot k: length of sound k
    int32_t MaxSoundLength = 0;                        // largest length read, 0 when N is 0
    // Sound k's bytes, exactly SoundLength[k] of them once its data was read
    // in full, empty otherwise. Kept per sound rather than as one rectangle
    // sized by the longest sound, so that memory follows what the file holds.
    std::array<std::vector<uint8_t>, MaxSounds + 1> SoundData{};

    // The WAVE image of sound n, or nullptr when n names no loaded sound
    // (outside 0..99, length below 1, data never read in full).
    const std::vector<uint8_t>* Sound(int32_t n) const;
};

// Reads the archive at path into bank; 0 loaded, 1 wrong magic, otherwise an
// ArchiveStatus. Nothing is rolled back on failure: what was read stays.
// The file is only ever opened for reading.
int32_t LoadSoundArchive(const std::string& path, SoundBank& bank);

// The same over an open stream (read from its current position); the stream
// is not closed. Lets tests and the fuzzer feed memory without a file.
int32_t LoadSoundArchive(std::FILE* file, SoundBank& bank);

}  // namespace pelo::sound
