#pragma once
// The gate in front of the synthesiser: only a well-formed standard MIDI file
// of sane size reaches it. The synthesiser takes almost any bytes and then,
// on a damaged or empty song, spins inside the audio callback for ever while
// holding the device's lock, so every check here is one that it fails.
//
// A song that passes has: the 14-byte header "MThd" with length 6, format 0, 1
// or 2, 1 to kMaxSongTracks tracks (exactly one for format 0) and a positive
// number of ticks per quarter note; then exactly that many "MTrk" chunks and
// nothing else up to the end of the file; in each track, events that lie
// wholly inside it (delta times of at most 4 bytes, known status bytes,
// running status only after a channel message, data bytes below 0x80, sysex
// and meta lengths inside the track, a tempo above zero) up to an end of
// track, after which the rest of the chunk is skipped unread; and at least one
// tick of length in all.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pelo::sound {

// Our song is 6 KB; a megabyte of notes is hours of music.
inline constexpr size_t kMaxSongBytes = size_t{1} << 20;
// The synthesiser refuses a 128th track, and then hangs like any refusal.
inline constexpr int kMaxSongTracks = 64;

struct SongCheck {
    bool ok = false;
    std::string problem;  // why not, with the byte offset where it was found; empty when ok
};

SongCheck CheckSong(std::span<const uint8_t> file);

// Reads the song at path whole, refusing anything but a regular file of at
// most kMaxSongBytes before a byte is read, then checks it.
SongCheck ReadSong(const std::string& path, std::vector<uint8_t>& bytes);

}  // namespace pelo::sound
