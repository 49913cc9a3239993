/*
 * Decides whether a song's bytes may go on to the synthesiser. ReadSong loads a file into the
 * caller's buffer and hands it to CheckSong, which checks the header and then steps from chunk to
 * chunk by their length fields. Each chunk goes to a TrackReader of its own, which walks the
 * events and gives back the track's length in ticks. The first problem found ends the check and
 * comes back as the text of the SongCheck.
 */
#include "sound/song_check.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "files/file_io.h"

namespace pelo::sound {
namespace {

constexpr size_t kHeaderBytes = 14;  // "MThd", length, format, tracks, division
constexpr size_t kChunkHead = 8;     // id and length
constexpr uint8_t kMetaEndOfTrack = 0x2F;
constexpr uint8_t kMetaTempo = 0x51;

// MIDI files store numbers high byte first: 00 00 00 06 gives 6. The caller must know that the
// bytes are there.
uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint32_t Be16(const uint8_t* p) { return uint32_t(p[0]) << 8 | p[1]; }

SongCheck Refuse(const std::string& what, size_t at) { return {false, what + " (byte " + std::to_string(at) + ")"}; }

// One track chunk's events, from its first byte to its end.
class TrackReader {
public:
    // begin to end must lie inside file, as CheckSong has made sure: the reader tests positions
    // against end_ alone. pos_ never passes end_, so end_ - pos_ cannot wrap below zero.
    TrackReader(std::span<const uint8_t> file, size_t begin, size_t end, int number)
        : file_(file), pos_(begin), end_(end), number_(number) {}

    // On success, ticks is the track's length up to its end of track.
    SongCheck Read(uint64_t& ticks) {
        uint8_t running = 0;  // the last channel status, for running status
        // 64 bits, because delta times of up to 2^28 - 1 ticks in a file of kMaxSongBytes can add
        // up to nearly 2^46.
        uint64_t tick = 0;
        while (pos_ < end_) {
            uint32_t delta = 0;
            if (!Quantity(delta)) return Fail("a delta time is longer than 4 bytes or runs past the track");
            tick += delta;
            if (pos_ >= end_) return Fail("the track ends after a delta time");
            uint8_t status = file_[pos_];
            // Running status: the byte is already data, so pos_ stays on it and the last channel
            // status is used again. After 90 3C 40, the bytes 00 3E 40 are a delta time of 0 and
            // another 0x90 message with data 3E 40.
            if (status < 0x80) {
                if (running == 0) return Fail("a data byte comes where a status byte belongs");
                status = running;
            } else {
                ++pos_;
            }
            if (status < 0xF0) {
                running = status;
                const uint8_t kind = status & 0xF0;
                // Program change and channel pressure carry one data byte, the other channel
                // messages two.
                const size_t need = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
                if (end_ - pos_ < need) return Fail("a channel message runs past the track");
                for (size_t i = 0; i < need; ++i)
                    if (file_[pos_ + i] >= 0x80) return Fail("a channel message has a data byte above 0x7F");
                pos_ += need;
            } else if (status == 0xF0 || status == 0xF7) {
                // System exclusive and meta events cancel running status, so a data byte straight
                // after the next delta time is refused.
                running = 0;
                uint32_t length = 0;
                if (!Quantity(length) || length > end_ - pos_)
                    return Fail("a system exclusive message runs past the track");
                pos_ += length;
            } else if (status == 0xFF) {
                running = 0;
                if (pos_ >= end_ || file_[pos_] >= 0x80) return Fail("a meta event has no valid type");
                const uint8_t type = file_[pos_++];
                uint32_t length = 0;
                if (!Quantity(length) || length > end_ - pos_) return Fail("a meta event runs past the track");
                // The length is known to fit the track, so the three reads stay inside it. Their
                // OR is zero only when the whole tempo is: 07 A1 20, 500000 microseconds to a
                // quarter note, passes.
                if (type == kMetaTempo && (length != 3 || (file_[pos_] | file_[pos_ + 1] | file_[pos_ + 2]) == 0))
                    return Fail("a tempo is not 3 bytes above zero");
                pos_ += length;
                // What follows the end of track in its chunk is skipped unread,
                // by the synthesiser as here.
                if (type == kMetaEndOfTrack) {
                    if (length != 0) return Fail("the end of track carries data");
                    // The delta time before the end of track counts too: a track of just 60 FF 2F
                    // 00 lasts 96 ticks.
                    ticks = tick;
                    return {true, {}};
                }
            } else {
                // What is left here is 0xF1 to 0xF6 and 0xF8 to 0xFE.
                const char hex[] = "0123456789ABCDEF";
                return Fail(std::string("status byte 0x") + hex[status >> 4] + hex[status & 15] +
                            " has no place in a MIDI file");
            }
        }
        return Fail("the track has no end of track");
    }

private:
    // A variable-length quantity: 7 bits a byte, at most 4 bytes.
    bool Quantity(uint32_t& value) {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            if (pos_ >= end_) return false;
            const uint8_t b = file_[pos_++];
            // The high bit says that another byte follows: 81 48 gives 1 * 128 + 72 = 200.
            value = value << 7 | (b & 0x7F);
            if ((b & 0x80) == 0) return true;
        }
        // The fourth byte still announced another one.
        return false;
    }

    SongCheck Fail(const std::string& what) const {
        return Refuse("track " + std::to_string(number_) + ": " + what, pos_);
    }

    std::span<const uint8_t> file_;
    size_t pos_, end_;
    int number_;
};

}  // namespace

SongCheck CheckSong(std::span<const uint8_t> file) {
    if (file.size() > kMaxSongBytes)
        return Refuse("the file is larger than " + std::to_string(kMaxSongBytes) + " bytes", kMaxSongBytes);
    // The size is tested first, so memcmp and the header reads below, up to byte 13, stay inside
    // the file.
    if (file.size() < kHeaderBytes || std::memcmp(file.data(), "MThd", 4) != 0)
        return Refuse("no complete MThd header", 0);
    const uint8_t* h = file.data();
    if (Be32(h + 4) != kHeaderBytes - kChunkHead) return Refuse("the header's length is not 6", 4);
    const uint32_t format = Be16(h + 8), tracks = Be16(h + 10), division = Be16(h + 12);
    if (format > 2) return Refuse("format " + std::to_string(format) + " is not 0, 1 or 2", 8);
    if (tracks < 1 || tracks > kMaxSongTracks)
        return Refuse(std::to_string(tracks) + " tracks, where 1 to " + std::to_string(kMaxSongTracks) + " can play",
                      10);
    if (format == 0 && tracks != 1) return Refuse("format 0 with more than one track", 10);
    // The top bit marks a division counted in SMPTE frames instead of ticks to a quarter note.
    if (division & 0x8000) return Refuse("the time is counted in frames, which cannot play", 12);
    if (division == 0) return Refuse("zero ticks to a quarter note", 12);

    uint64_t longest = 0;
    size_t pos = kHeaderBytes;
    for (uint32_t t = 1; t <= tracks; ++t) {
        // pos never exceeds file.size(), since each track's length is checked before pos moves, so
        // the subtraction cannot wrap.
        if (file.size() - pos < kChunkHead) return Refuse("the file ends before track " + std::to_string(t), pos);
        if (std::memcmp(file.data() + pos, "MTrk", 4) != 0)
            return Refuse("track " + std::to_string(t) + " is not an MTrk chunk", pos);
        const uint32_t length = Be32(file.data() + pos + 4);
        // Subtracting keeps a huge length field from overflowing a sum. In a file of 100 bytes
        // with pos at 14, a length of up to 78 passes.
        if (length > file.size() - pos - kChunkHead)
            return Refuse("track " + std::to_string(t) + " runs past the end of the file", pos + 4);
        const size_t begin = pos + kChunkHead;
        // The next chunk starts where the length field says, wherever the end of track stood in
        // this one.
        pos = begin + length;
        uint64_t ticks = 0;
        SongCheck track = TrackReader(file, begin, pos, static_cast<int>(t)).Read(ticks);
        if (!track.ok) return track;
        longest = std::max(longest, ticks);
    }
    if (pos != file.size()) return Refuse(std::to_string(file.size() - pos) + " bytes follow the last track", pos);
    // An empty song ends as it starts, and the synthesiser restarts it for ever.
    if (longest == 0) return Refuse("the song lasts no time at all", pos);
    return {true, {}};
}

SongCheck ReadSong(const std::string& path, std::vector<uint8_t>& bytes) {
    bytes.clear();
    // Opened the one safe way: a fifo of that name never holds the open, and
    // a device is not even opened.
    const int fd = files::OpenRegular(path);
    struct stat st {};
    if (fd < 0) {
        if (::stat(path.c_str(), &st) == 0) return {false, "is not a regular file"};
        return {false, std::string("cannot be opened: ") + std::strerror(errno)};
    }
    SongCheck result;
    if (::fstat(fd, &st) != 0) {
        result = {false, std::string("cannot be read: ") + std::strerror(errno)};
    } else if (static_cast<uint64_t>(st.st_size) > kMaxSongBytes) {
        result = {false, "the file is larger than " + std::to_string(kMaxSongBytes) + " bytes"};
    } else {
        // Read to the end, up to one byte past the limit: a file that grew
        // since fstat is measured by what it gives, not by what it said.
        bytes.resize(static_cast<size_t>(st.st_size) + 1);
        size_t got = 0;
        for (;;) {
            // The spare byte lets an unchanged file reach its end without growing the buffer: 6000
            // bytes are read into 6001, and the next read gives 0. A full buffer means that the
            // file grew, so it doubles, up to one byte past the limit; once that byte is filled,
            // CheckSong refuses the size.
            if (got == bytes.size()) {
                if (got > kMaxSongBytes) break;
                bytes.resize(std::min(kMaxSongBytes + 1, got * 2));
            }
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            // A signal interrupted the read before any byte came, so it is tried again.
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            got += static_cast<size_t>(n);
        }
        // Cuts off the unfilled tail, which CheckSong would otherwise count as bytes after the
        // last track.
        bytes.resize(got);
        result = CheckSong(bytes);
    }
    ::close(fd);
    // A refused song leaves the caller an empty buffer, never half a file.
    if (!result.ok) bytes.clear();
    return result;
}

}  // namespace pelo::sound
