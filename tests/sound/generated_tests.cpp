// Our own effects and song, as the build writes them into the program folder.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>

#include "song.h"
#include "sound/sound_archive.h"
#include "synth.h"
#include "wave.h"

using namespace pelo;

namespace {

uint32_t Le32(const uint8_t* p) {
    // Each byte is widened before the shift; as a plain int, a top byte of 0x80 or more would not
    // fit when shifted by 24.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

struct WaveInfo {
    int rate, channels, bits;
    double seconds, peak;
};

// Reads the canonical 44-byte header our writer produces and the samples.
WaveInfo ParseWave(const std::vector<uint8_t>& w) {
    // The size test comes first and short-circuits, so the fixed offsets read here and below lie
    // inside the image.
    if (w.size() < 44 || std::memcmp(w.data(), "RIFF", 4) || std::memcmp(w.data() + 8, "WAVE", 4) ||
        std::memcmp(w.data() + 12, "fmt ", 4) || std::memcmp(w.data() + 36, "data", 4))
        throw std::runtime_error("not a canonical WAVE image");
    // The RIFF size leaves out its own 8-byte tag and length, and the data size leaves out the
    // whole 44-byte header.
    if (Le32(w.data() + 4) != w.size() - 8 || Le32(w.data() + 40) != w.size() - 44)
        throw std::runtime_error("chunk sizes disagree with the image");
    WaveInfo info{int(Le32(w.data() + 24)), Le16(w.data() + 22), Le16(w.data() + 34), 0, 0};
    // Two bytes a sample and one channel are taken for granted, so the duration holds only for
    // 16-bit mono; the test checks both fields afterwards.
    const size_t samples = (w.size() - 44) / 2;
    info.seconds = double(samples) / info.rate;
    for (size_t i = 0; i < samples; ++i) {
        // The cast restores the sign: FF FF is read as 65535 and becomes -1. Dividing by 32768
        // maps the lowest sample to a peak of exactly 1.0.
        const auto v = static_cast<int16_t>(Le16(w.data() + 44 + 2 * i));
        info.peak = std::max(info.peak, std::fabs(v / 32768.0));
    }
    return info;
}

TEST(Effects, BuiltArchiveHoldsTenShortDistinctWaves) {
    sound::SoundBank bank;
    ASSERT_EQ(sound::LoadSoundArchive(PELO_PROGRAM_DIR "/pelo.cwv", bank), 0);
    ASSERT_EQ(bank.SoundCount, 10);

    const auto synthesised = soundgen::SynthesiseEffects();
    std::set<std::string> distinct;
    for (int n = 1; n <= 10; ++n) {
        const std::vector<uint8_t>* image = bank.Sound(n);
        ASSERT_NE(image, nullptr) << n;
        // Sounds are numbered from 1 but the synthesised list starts at 0. The match is byte for
        // byte, so synthesis must give the same samples on every run, and an archive left from
        // older effects fails.
        EXPECT_EQ(*image, soundgen::WaveImage(synthesised[size_t(n - 1)].samples, soundgen::EffectRate)) << n;
        const WaveInfo w = ParseWave(*image);
        EXPECT_EQ(w.rate, 22050);
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.bits, 16);
        EXPECT_GE(w.seconds, 0.05) << n;
        EXPECT_LE(w.seconds, 1.0) << n;
        // Audible, with headroom: no clipping, nothing louder than -5 dBFS.
        EXPECT_GE(w.peak, 0.25) << n;
        // -5 dBFS is 10^(-5/20), about 0.562 of full scale.
        EXPECT_LE(w.peak, 0.56) << n;
        distinct.insert(std::string(image->begin(), image->end()));
    }
    EXPECT_EQ(distinct.size(), 10u);
}

TEST(Effects, ArchiveWriterRefusesWhatTheLoaderCannotHold) {
    // One more than the 99 sounds the loader accepts. The next line tries an empty sound, whose
    // zero length the loader would refuse.
    EXPECT_THROW(soundgen::ArchiveImage(std::vector<std::vector<uint8_t>>(100, {1})), std::invalid_argument);
    EXPECT_THROW(soundgen::ArchiveImage({{1, 2}, {}}), std::invalid_argument);
    EXPECT_EQ(soundgen::ArchiveImage({}), (std::vector<uint8_t>{'C', 'W', 'V', 0}));
}

// A standard MIDI file reader just deep enough to time the song.
struct SongInfo {
    int format = -1, tracks = 0, division = 0;
    double seconds = 0;
    std::set<int> programs;
    int notesOn = 0, notesOff = 0;
    std::set<uint32_t> trackEnds;
};

uint32_t Be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

SongInfo ParseSong(const std::vector<uint8_t>& f) {
    SongInfo s;
    if (f.size() < 14 || std::memcmp(f.data(), "MThd", 4) || Be32(f.data() + 4) != 6)
        throw std::runtime_error("no MThd");
    s.format = f[8] << 8 | f[9];
    s.tracks = f[10] << 8 | f[11];
    s.division = f[12] << 8 | f[13];
    // The MIDI default of 120 quarter notes a minute, used until a tempo event replaces it. It
    // lives outside the track loop, so a tempo read in one track also applies to those after it.
    uint32_t usPerQuarter = 500000;
    size_t pos = 14;
    for (int t = 0; t < s.tracks; ++t) {
        if (pos + 8 > f.size() || std::memcmp(f.data() + pos, "MTrk", 4)) throw std::runtime_error("no MTrk");
        // Worked out while pos still points at the chunk tag, hence the 8 for tag and length.
        const size_t end = pos + 8 + Be32(f.data() + pos + 4);
        if (end > f.size()) throw std::runtime_error("track runs past the file");
        pos += 8;
        uint32_t tick = 0;
        bool ended = false;
        while (pos < end) {
            uint32_t delta = 0;
            uint8_t b;
            do {
                b = f.at(pos++);
                // Each byte adds seven bits, highest first, and a set top bit means another
                // follows: 81 10 gives 1 x 128 + 16 = 144.
                delta = delta << 7 | (b & 0x7f);
            } while (b & 0x80);
            tick += delta;
            // A status byte is expected with each event. Running status, where it is left out,
            // ends in the "unexpected event" error.
            const uint8_t status = f.at(pos++);
            if (status == 0xFF) {
                const uint8_t type = f.at(pos++), len = f.at(pos++);
                if (type == 0x51) usPerQuarter = uint32_t(f.at(pos)) << 16 | f.at(pos + 1) << 8 | f.at(pos + 2);
                if (type == 0x2F) {
                    ended = true;
                    s.trackEnds.insert(tick);
                }
                pos += len;
            } else if ((status & 0xF0) == 0xC0) {
                s.programs.insert(f.at(pos++));
            } else if ((status & 0xF0) == 0x90 || (status & 0xF0) == 0x80 || (status & 0xF0) == 0xB0) {
                // A note-on with velocity 0 counts as a note-off, as MIDI defines it. Controller
                // events share the two-byte layout but count as neither.
                const uint8_t velocity = f.at(pos + 1);
                if ((status & 0xF0) == 0x90 && velocity > 0)
                    ++s.notesOn;
                else if ((status & 0xF0) != 0xB0)
                    ++s.notesOff;
                pos += 2;
            } else {
                throw std::runtime_error("unexpected event");
            }
        }
        // Events must fill the chunk exactly; one that reads past the end leaves pos beyond it and
        // is caught here.
        if (!ended || pos != end) throw std::runtime_error("track without a proper end");
        // One tempo is applied to all the ticks, so the result suits a song that keeps its tempo.
        // At 480 ticks a quarter and 500000 us, 14400 ticks give 30 x 0.5 = 15 s.
        s.seconds = std::max(s.seconds, double(tick) / s.division * usPerQuarter / 1e6);
    }
    return s;
}

TEST(Song, BuiltSongIsAGentleLoopOfOneToTwoMinutes) {
    const std::vector<uint8_t> file = soundgen::ReadFile(PELO_PROGRAM_DIR "/sati.mid");
    EXPECT_EQ(file, midigen::SongFile());
    const SongInfo s = ParseSong(file);
    EXPECT_EQ(s.format, 1);
    EXPECT_EQ(s.tracks, 6);
    EXPECT_GE(s.seconds, 60.0);
    EXPECT_LE(s.seconds, 120.0);
    // Every note ends, and every track ends on the same bar line so the repeat keeps time.
    EXPECT_GT(s.notesOn, 300);
    EXPECT_EQ(s.notesOn, s.notesOff);
    EXPECT_EQ(s.trackEnds.size(), 1u);
    // A bar is three quarter notes, so the common end tick has to be a multiple of that.
    EXPECT_EQ(*s.trackEnds.begin() % (3 * midigen::TicksPerQuarter), 0u);
    for (int p : s.programs) EXPECT_LT(p, 128);
    EXPECT_EQ(s.programs.size(), 5u);
}

}  // namespace
