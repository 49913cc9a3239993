// The song check against the damaged songs that hang the synthesiser, and the
// well-formed ones it must let through; the file reader's refusals.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "songs.h"
#include "sound/song_check.h"

namespace fs = std::filesystem;
using namespace pelo::sound;

namespace {

using namespace pelo::test::songs;

// Puts the songs known to hang the synthesiser first, then the table below, into the one list
// SongTable runs through. The refusal field decides which way a case goes: a phrase means the
// check must refuse the song with that phrase in its reason, null means the song must pass.
std::vector<SongCase> Cases() {
    const Bytes song = OurSong();
    std::vector<SongCase> cases = DamagedSongs();
    // Several rows sit on either side of a limit: 65 tracks are refused and 64 pass, kMaxSongBytes
    // + 1 is refused and kMaxSongBytes passes. An end of track at delta 0 takes no time and is
    // refused, while the same event at delta 1 passes. LongestDelta uses all four bytes a delta
    // may have, FF FF FF 7F or 268435455 ticks; FiveByteDelta goes one byte further. NoEndOfTrack
    // drops the last 4 bytes of kNote, which are exactly kEnd.
    const std::vector<SongCase> more = {
        // Not well-formed either; most of these hang the synthesiser too.
        {"HeaderLength8", Join({Header(0, 1, 480, 8), {0, 0}, Track(kNote)}), "header's length"},
        {"NoTracks", Header(1, 0), "0 tracks"},
        {"Format3", Join({Header(3, 1), Track(kNote)}), "format 3"},
        {"Format0WithTwoTracks", Join({Header(0, 2), Track(kNote), Track(kNote)}), "format 0"},
        {"FrameTime", Join({Header(0, 1, 0xE728), Track(kNote)}), "frames"},
        {"ZeroTicksPerQuarter", Join({Header(0, 1, 0), Track(kNote)}), "zero ticks"},
        {"ThreeEmptyTracks", Join({Header(1, 3), Repeat(Track(kEnd), 3)}), "no time"},
        {"NotesOfNoLength", Join({Header(0, 1), Track(Join({{0x00, 0x90, 0x3C, 0x60, 0x00, 0x80, 0x3C, 0x00}, kEnd}))}),
         "no time"},
        {"Tracks65", Join({Header(1, 65), Repeat(Track(kNote), 65)}), "65 tracks"},
        {"ForeignChunkFirst", Join({Header(0, 1), {'X', 'F', 'I', 'H', 0, 0, 0, 4, 'a', 'b', 'c', 'd'}, Track(kNote)}),
         "not an MTrk"},
        {"BytesAfterTheLastTrack", Join({Header(0, 1), Track(kNote), {1, 2, 3}}), "follow the last track"},
        {"DataWithoutStatus", Join({Header(0, 1), Track(Join({{0x00, 0x3C, 0x60}, kNote}))}), "data byte comes"},
        {"RunningStatusAfterMeta",
         Join({Header(0, 1), Track(Join({{0x00, 0x90, 0x3C, 0x60, 0x00, 0xFF, 0x01, 0x00, 0x10, 0x3C, 0x00}, kEnd}))}),
         "data byte comes"},
        {"StatusF1", Join({Header(0, 1), Track(Join({{0x00, 0xF1, 0x00}, kNote}))}), "0xF1"},
        {"DataByteAbove7F", Join({Header(0, 1), Track(Join({{0x00, 0x90, 0xBC, 0x60}, kNote}))}), "above 0x7F"},
        {"SysexPastTheTrack", Join({Header(0, 1), Track(Join({{0x00, 0xF0, 0x7F, 0x7E, 0x7F, 0xF7}, kNote}))}),
         "system exclusive"},
        {"MetaPastTheTrack", Join({Header(0, 1), Track(Join({{0x00, 0xFF, 0x01, 0x7F, 0x41}, kNote}))}),
         "meta event runs past"},
        {"FiveByteDelta", Join({Header(0, 1), Track(Join({{0x81, 0x80, 0x80, 0x80, 0x00, 0x90, 0x3C, 0x60}, kNote}))}),
         "delta time"},
        {"TempoZero", Join({Header(0, 1), Track(Join({{0x00, 0xFF, 0x51, 0x03, 0, 0, 0}, kNote}))}), "tempo"},
        {"ShortTempo", Join({Header(0, 1), Track(Join({{0x00, 0xFF, 0x51, 0x02, 7, 0}, kNote}))}), "tempo"},
        {"NoEndOfTrack", Join({Header(0, 1), Track(Bytes(kNote.begin(), kNote.end() - 4))}), "no end of track"},
        {"EndOfTrackWithData",
         Join({Header(0, 1), Track(Join({{0x00, 0xC0, 0x00, 0x81, 0x10, 0xFF, 0x2F, 0x01, 0x00}}))}), "carries data"},
        {"ChannelMessageCutByTheTrack", Join({Header(0, 1), Track({0x00, 0xC0, 0x00, 0x81, 0x10, 0x90, 0x3C})}),
         "channel message runs past"},
        {"OneByteTooLarge", SongOfSize(kMaxSongBytes + 1), "larger than"},

        {"OurSong", song, nullptr},
        {"OneNote", Join({Header(0, 1), Track(kNote)}), nullptr},
        {"Format2", Join({Header(2, 2), Track(kNote), Track(kNote)}), nullptr},
        {"Tracks64", Join({Header(1, 64), Repeat(Track(kNote), 64)}), nullptr},
        {"LargestAllowed", SongOfSize(kMaxSongBytes), nullptr},
        {"OneTickOfSilence", Join({Header(0, 1), Track({0x01, 0xFF, 0x2F, 0x00})}), nullptr},
        {"RunningStatusSysexAndMeta",
         Join({Header(0, 1), Track(Join({{0x00, 0x90, 0x3C, 0x60, 0x10, 0x3E, 0x60, 0x00, 0xF0, 0x03, 0x7E, 0x7F,
                                          0xF7, 0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20, 0x60, 0x80, 0x3C, 0x00},
                                         kEnd}))}),
         nullptr},
        {"LongestDelta", Join({Header(0, 1), Track(Join({{0xFF, 0xFF, 0xFF, 0x7F, 0x90, 0x3C, 0x60}, kNote}))}),
         nullptr},
        // Skipped unread after the end of track, by the synthesiser too.
        {"BytesAfterTheEndOfTrack", Join({Header(0, 1), Track(Join({kNote, {0x00, 0xF1, 0xFF}}))}), nullptr},
    };
    cases.insert(cases.end(), more.begin(), more.end());
    return cases;
}

class SongTable : public testing::TestWithParam<SongCase> {};

// The phrase is searched for inside the reason, so the wording around it may change without
// breaking a case, but a song refused for some other fault still fails.
TEST_P(SongTable, OnlyWellFormedSongsPass) {
    const SongCase& c = GetParam();
    const SongCheck check = CheckSong(c.file);
    EXPECT_EQ(check.ok, c.refusal == nullptr) << check.problem;
    if (c.refusal) {
        // Refused for the fault the case was made for, and saying where.
        EXPECT_NE(check.problem.find(c.refusal), std::string::npos) << check.problem;
        EXPECT_NE(check.problem.find("(byte "), std::string::npos) << check.problem;
    } else {
        EXPECT_TRUE(check.problem.empty());
    }
}

// The case name becomes the last part of the test name, so it must be unique in the list and hold
// only letters, digits and underscores, or GoogleTest rejects the suite.
INSTANTIATE_TEST_SUITE_P(Songs, SongTable, testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SongCheck, EveryTruncationOfOurSongIsRefused) {
    const Bytes song = OurSong();
    // The whole song must pass first, so that each refusal below is due to the cut. An unreadable
    // file gives an empty song, for which the loop would run no times and prove nothing.
    ASSERT_TRUE(CheckSong(song).ok);
    for (size_t size = 0; size < song.size(); ++size)
        EXPECT_FALSE(CheckSong(std::span(song.data(), size)).ok) << size << " bytes";
}

// A fresh folder for one test, removed afterwards.
struct TempDir {
    // The process id keeps test programs running side by side apart. Within one process the path
    // is the same each time, so two TempDir objects must not be alive together.
    fs::path path = fs::temp_directory_path() / ("pelo-song-" + std::to_string(::getpid()));
    TempDir() {
        // Clears what a run that ended before its destructor may have left under the same id; a
        // path that does not exist is no error here.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    // Runs also when an ASSERT leaves the test early. Symbolic links are removed themselves, not
    // followed.
    ~TempDir() { fs::remove_all(path); }
};

TEST(ReadSong, ReadsARegularFileWhole) {
    TempDir dir;
    const Bytes song = OurSong();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before ReadSong opens it.
    std::ofstream(dir.path / "song.mid", std::ios::binary)
        .write(reinterpret_cast<const char*>(song.data()), long(song.size()));
    Bytes bytes;
    EXPECT_TRUE(ReadSong((dir.path / "song.mid").string(), bytes).ok);
    EXPECT_EQ(bytes, song);
}

TEST(ReadSong, RefusesWhatIsNoSongFileWithoutReadingIt) {
    TempDir dir;
    // 100 MB announced by the file system, never read: the check is on the size.
    const fs::path huge = dir.path / "huge.mid";
    std::ofstream(huge).put('M');
    // Extends the one-byte file to 104857600 bytes that read as zeros. The file has to exist
    // already, hence the byte written before.
    fs::resize_file(huge, 100u << 20);
    const fs::path fifo = dir.path / "fifo.mid";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // opening it plainly would wait for a writer for ever
    const fs::path zero = dir.path / "zero.mid";
    // The device behind the link yields zeros without end and has no file size to go by, so a size
    // limit alone would not stop a reader.
    fs::create_symlink("/dev/zero", zero);

    for (const fs::path& p : {huge, fifo, zero, dir.path / "missing.mid", dir.path}) {
        // Starts with old content, so the check for empty below shows that a refusal clears the
        // caller's buffer instead of leaving an earlier song in it.
        Bytes bytes{1, 2, 3};
        const SongCheck check = ReadSong(p.string(), bytes);
        EXPECT_FALSE(check.ok) << p;
        EXPECT_FALSE(check.problem.empty()) << p;
        EXPECT_TRUE(bytes.empty()) << p;
    }
    // Looks at the directory entry itself: the refusal must leave the pipe in place, neither
    // removed nor replaced by a regular file.
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
}

}  // namespace
