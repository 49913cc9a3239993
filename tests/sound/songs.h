#pragma once
// Standard MIDI files built byte by byte for the song tests: parts to build
// them from, our own song, and the damaged songs that hung the synthesiser.
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace pelo::test::songs {

using Bytes = std::vector<uint8_t>;

inline Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

inline Bytes Be32(uint32_t v) { return {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}; }

inline Bytes Header(int format, int tracks, int division = 480, uint32_t length = 6) {
    return Join({{'M', 'T', 'h', 'd'},
                 Be32(length),
                 {uint8_t(format >> 8), uint8_t(format), uint8_t(tracks >> 8), uint8_t(tracks), uint8_t(division >> 8),
                  uint8_t(division)}});
}

inline Bytes Track(const Bytes& events) { return Join({{'M', 'T', 'r', 'k'}, Be32(uint32_t(events.size())), events}); }

inline Bytes Repeat(const Bytes& b, int n) {
    Bytes all;
    for (int i = 0; i < n; ++i) all.insert(all.end(), b.begin(), b.end());
    return all;
}

inline const Bytes kEnd = {0x00, 0xFF, 0x2F, 0x00};
// A piano note of 144 ticks, then the end of the track.
inline const Bytes kNote = Join({{0x00, 0xC0, 0x00, 0x00, 0x90, 0x3C, 0x60, 0x81, 0x10, 0x80, 0x3C, 0x00}, kEnd});

inline Bytes OurSong() {
    std::ifstream in(PELO_PROGRAM_DIR "/sati.mid", std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline Bytes Cut(Bytes b, size_t drop) {
    b.resize(b.size() - drop);
    return b;
}

inline Bytes Patched(Bytes b, size_t at, const Bytes& with) {
    std::copy(with.begin(), with.end(), b.begin() + long(at));
    return b;
}

// One note after a text event that brings the file to exactly size bytes.
inline Bytes SongOfSize(size_t size) {
    const size_t text = size - 14 - 8 - 3 - 3 - kNote.size();  // header, chunk head, event head, 3-byte length
    const Bytes head = {
        0x00, 0xFF, 0x01, uint8_t(0x80 | text >> 14), uint8_t(0x80 | (text >> 7 & 0x7F)), uint8_t(text & 0x7F)};
    return Join({Header(0, 1), Track(Join({head, Bytes(text, 'a'), kNote}))});
}

inline Bytes RandomAfterHeader() {
    Bytes b = Header(1, 6);
    std::mt19937 pick(18);
    for (int i = 0; i < 5000; ++i) b.push_back(uint8_t(pick()));
    return b;
}

struct SongCase {
    const char* name;
    Bytes file;
    const char* refusal;  // a phrase of the reason the check gives; null: playable
};

inline void PrintTo(const SongCase& c, std::ostream* os) { *os << c.name; }

// Songs that were seen to hang the synthesiser, each as a file named sati.mid.
inline std::vector<SongCase> DamagedSongs() {
    const Bytes song = OurSong();
    return {
        {"OnlyTheMagic", {'M', 'T', 'h', 'd'}, "MThd"},
        {"OurSongCutByOneByte", Cut(song, 1), "track 6 runs past"},
        {"HeaderLength7FFFFFFF", Patched(song, 4, Be32(0x7FFFFFFF)), "header's length"},
        {"TrackLengthFFFFFFFF", Patched(song, 18, Be32(0xFFFFFFFF)), "track 1 runs past"},
        {"Tracks65535", Patched(song, 10, {0xFF, 0xFF}), "65535 tracks"},
        {"RandomBytesAfterTheHeader", RandomAfterHeader(), "not an MTrk"},
        {"OnlyAnEndOfTrack", Join({Header(0, 1), Track(kEnd)}), "no time"},
    };
}

}  // namespace pelo::test::songs
