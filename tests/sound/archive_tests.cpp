// The sound archive loader against a table of small archives, good and bad.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "alloc_counter.h"
#include "sound/sound_archive.h"
#include "support/file_kinds.h"

namespace fs = std::filesystem;
using namespace pelo::sound;

namespace {

using Bytes = std::vector<uint8_t>;

// Little-endian. Going through uint32_t gives negative lengths a defined byte pattern: -7 is
// written as F9 FF FF FF.
void Put32(Bytes& b, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) b.push_back(uint8_t(u >> (8 * i)));
}

// Sound k's stand-in bytes: distinct per sound, so a mix-up shows.
Bytes Payload(int k, int32_t length) {
    Bytes p(static_cast<size_t>(length));
    // Values wrap at 256. Sound 1 starts 31, 32, 33 and sound 2 starts 62, 63, 64, so a
    // neighbour's data or a shifted start fails the comparison.
    for (size_t i = 0; i < p.size(); ++i) p[i] = uint8_t(k * 31 + i);
    return p;
}

// magic, count, the given length fields, then as many payload bytes as
// `dataBytes` says (-1: every announced byte), then `trailing` extra bytes.
Bytes Archive(const char* magic, int count, const std::vector<int32_t>& lengths, long dataBytes = -1,
              int trailing = 0) {
    Bytes b(magic, magic + std::char_traits<char>::length(magic));
    b.push_back(uint8_t(count));
    for (int32_t l : lengths) Put32(b, l);
    Bytes data;
    for (size_t k = 0; k < lengths.size(); ++k)
        if (lengths[k] > 0 && lengths[k] < 1'000'000) {
            const Bytes p = Payload(int(k + 1), lengths[k]);
            data.insert(data.end(), p.begin(), p.end());
        }
    // The min lets the resize only cut, never pad. In EndsInsideSound2 the lengths 5, 6 and 7 make
    // 18 bytes, cut to 8: sound 1 is whole and sound 2 has 3 of its 6 bytes.
    if (dataBytes >= 0) data.resize(std::min(data.size(), size_t(dataBytes)));
    b.insert(b.end(), data.begin(), data.end());
    b.insert(b.end(), size_t(trailing), 0xEE);
    return b;
}

std::vector<int32_t> Lengths(int n, int32_t each = 5) { return std::vector<int32_t>(size_t(n), each); }

// Both ends are included.
std::set<int> Range(int from, int to) {
    std::set<int> s;
    for (int k = from; k <= to; ++k) s.insert(k);
    return s;
}

struct ArchiveCase {
    const char* name;
    Bytes file;
    int32_t status;
    int count;               // SoundCount after the load
    std::set<int> playable;  // sound numbers that must come back whole
    size_t peakLimit = 0;    // when set: most heap bytes the load may hold
};

// GoogleTest finds this by argument type and prints the case name instead of dumping the raw bytes
// of the struct.
void PrintTo(const ArchiveCase& c, std::ostream* os) { *os << c.name; }

// Status, count and playable sounds are stated separately because a refused archive may still
// leave its announced count and the sounds ahead of the fault in the bank.
std::vector<ArchiveCase> Cases() {
    std::vector<int32_t> zeroAt3 = {4, 6, 0, 8, 3};
    std::vector<int32_t> negativeAt2 = {4, -7, 3};
    std::vector<int32_t> hostile = {0x7fffffff, 0x7fffffff};
    // The two sounds hold 200001 bytes and the case allows 200100, so a second copy of the long
    // one, even a brief one, breaks the limit.
    std::vector<int32_t> oneLong = {200000, 1};
    return {
        {"Valid", Archive("CWV", 3, {10, 1, 300}), ArchiveLoaded, 3, Range(1, 3)},
        {"LowerCaseMagic", Archive("cwv", 3, {10, 1, 300}), ArchiveBadMagic, 0, {}},
        {"OtherMagic", Archive("CWX", 1, {4}), ArchiveBadMagic, 0, {}},
        {"EmptyFile", Bytes{}, ArchiveBadMagic, 0, {}},
        {"ShortMagic", Bytes{'C', 'W'}, ArchiveBadMagic, 0, {}},
        {"NoCount", Bytes{'C', 'W', 'V'}, ArchiveTruncated, 0, {}},
        {"NoSounds", Archive("CWV", 0, {}), ArchiveLoaded, 0, {}},
        {"NinetyNineSounds", Archive("CWV", 99, Lengths(99)), ArchiveLoaded, 99, Range(1, 99)},
        {"HundredSounds", Archive("CWV", 100, Lengths(100)), ArchiveTooManySounds, 100, {}},
        {"CountOf255", Archive("CWV", 255, Lengths(255)), ArchiveTooManySounds, 255, {}},
        {"ZeroLengthAt3", Archive("CWV", 5, zeroAt3), ArchiveBadLength, 5, {1, 2}},
        {"NegativeLengthAt2", Archive("CWV", 3, negativeAt2), ArchiveBadLength, 3, {1}},
        {"TrailingBytes", Archive("CWV", 2, {7, 9}, -1, 1000), ArchiveLoaded, 2, {1, 2}},
        {"EndsInsideLengths", Archive("CWV", 4, {5, 5}, 0), ArchiveTruncated, 4, {}},
        {"EndsInsideSound2", Archive("CWV", 3, {5, 6, 7}, 8), ArchiveTruncated, 3, {1}},
        // 20 bytes that announce 4 GiB: nothing may be allocated for them.
        {"HostileLengthsIn20Bytes", Archive("CWV", 2, hostile, -1, 8), ArchiveTruncated, 2, {}, 1024},
        // One long sound beside a short one costs what the file holds, not a
        // table of 3 columns as tall as the longest (600003 bytes).
        {"LongBesideShort", Archive("CWV", 2, oneLong), ArchiveLoaded, 2, {1, 2}, 200100},
    };
}

class ArchiveTable : public testing::TestWithParam<ArchiveCase> {};

// fmemopen wants a non-const buffer, hence the cast; mode "rb" means the bytes are only read.
int32_t LoadFromMemory(const Bytes& file, SoundBank& bank) {
    // fmemopen refuses a zero-sized buffer; /dev/null stands in for an empty file.
    std::FILE* f =
        file.empty() ? std::fopen("/dev/null", "rb") : fmemopen(const_cast<uint8_t*>(file.data()), file.size(), "rb");
    const int32_t status = LoadSoundArchive(f, bank);
    if (f) std::fclose(f);
    return status;
}

TEST_P(ArchiveTable, LoadsWhatTheFileHolds) {
    const ArchiveCase& c = GetParam();
    auto bank = std::make_unique<SoundBank>();
    // Reset after the bank is made, so its own size does not count against the load. The stream's
    // buffers come from malloc and are not counted either.
    pelo::test::ResetPeakBytes();
    EXPECT_EQ(LoadFromMemory(c.file, *bank), c.status);
    if (c.peakLimit) { EXPECT_LE(pelo::test::PeakBytesAbove(), c.peakLimit); }

    EXPECT_EQ(bank->SoundCount, c.count);
    EXPECT_EQ(bank->SoundLength[0], 0);
    // Reaches past both ends of the valid numbers 1 to 99. Each number outside the playable set
    // must give null, including sounds that were announced but not read whole.
    for (int n = -1; n <= 100; ++n) {
        const std::vector<uint8_t>* sound = bank->Sound(n);
        if (!c.playable.count(n)) {
            EXPECT_EQ(sound, nullptr) << "sound " << n;
            continue;
        }
        // Asserted, not just expected, because the next check dereferences the pointer.
        ASSERT_NE(sound, nullptr) << "sound " << n;
        EXPECT_EQ(*sound, Payload(n, bank->SoundLength[size_t(n)])) << "sound " << n;
    }
}

// The lambda turns the case name into the test name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Archives, ArchiveTable, testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Archive, HostileLengthThroughAPipeCostsOneSliceAtMost) {
    // A stream whose size cannot be asked: data is taken only as it arrives.
    const Bytes file = Archive("CWV", 1, {0x7fffffff}, -1, 100);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    // The file is 3 + 1 + 4 + 100 = 108 bytes, which fits in the pipe's buffer, so the write
    // finishes before anyone reads. Closing the write end afterwards is what lets the loader see
    // the end of the data.
    ASSERT_EQ(::write(fds[1], file.data(), file.size()), ssize_t(file.size()));
    ::close(fds[1]);
    std::FILE* f = ::fdopen(fds[0], "rb");
    ASSERT_NE(f, nullptr);
    SoundBank bank;
    pelo::test::ResetPeakBytes();
    EXPECT_EQ(LoadSoundArchive(f, bank), ArchiveTruncated);
    EXPECT_LE(pelo::test::PeakBytesAbove(), size_t(64 * 1024));
    EXPECT_EQ(bank.Sound(1), nullptr);
    std::fclose(f);
}

TEST(Archive, FailedLoadKeepsWhatWasRead) {
    SoundBank bank;
    EXPECT_EQ(LoadFromMemory(Archive("CWV", 5, {4, 6, 0, 8, 3}), bank), ArchiveBadLength);
    // Lengths after the bad one were read before any data, and stay.
    EXPECT_EQ(bank.SoundLength[4], 8);
    EXPECT_EQ(bank.SoundLength[5], 3);
    // The maximum also covers lengths behind the bad one: 8 belongs to sound 4, while the fault is
    // at sound 3.
    EXPECT_EQ(bank.MaxSoundLength, 8);

    SoundBank hundred;
    EXPECT_EQ(LoadFromMemory(Archive("CWV", 100, Lengths(100, 9)), hundred), ArchiveTooManySounds);
    // The refusal for too many sounds still leaves the length of number 99, the last valid one,
    // filled in.
    EXPECT_EQ(hundred.SoundLength[99], 9);
}

TEST(Archive, MissingFileIsAnErrorAndCreatesNothing) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("pelo-archive-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    SoundBank bank;
    const int32_t status = LoadSoundArchive((dir / "pelo.cwv").string(), bank);
    EXPECT_NE(status, ArchiveLoaded);
    EXPECT_NE(status, ArchiveBadMagic);
    EXPECT_TRUE(fs::is_empty(dir));
    // A folder in the archive's place is unreadable too.
    EXPECT_EQ(LoadSoundArchive(dir.string(), bank), ArchiveUnreadable);
    EXPECT_EQ(bank.SoundCount, 0);
    fs::remove_all(dir);
}

TEST(Archive, AFifoOrADeviceInItsPlaceCountsAsMissing) {
    const pelo::test::TempFolder dir;
    // Opening a FIFO for reading normally waits for a writer, and none ever comes here, so a
    // loader that simply opened the path would hang.
    ASSERT_EQ(::mkfifo((dir / "pelo.cwv").c_str(), 0600), 0);
    fs::create_symlink(dir / "pelo.cwv", dir / "link.cwv");
    // When this returns false the device case is skipped and the other two still run.
    const bool device = pelo::test::MakeNullDeviceNode(dir / "device.cwv");
    const pelo::test::HangGuard guard;
    for (const char* name : {"pelo.cwv", "link.cwv", "device.cwv"}) {
        if (!device && std::string(name) == "device.cwv") continue;
        SoundBank bank;
        EXPECT_EQ(LoadSoundArchive(dir / name, bank), ArchiveUnreadable) << name;
        EXPECT_EQ(bank.SoundCount, 0);
    }
    // The loader must leave the special files as they were, not replace them with regular ones.
    EXPECT_EQ(pelo::test::KindAt(dir / "pelo.cwv"), S_IFIFO);
    if (device) { EXPECT_EQ(pelo::test::KindAt(dir / "device.cwv"), S_IFCHR); }
}

TEST(Archive, ReadsFromAPath) {
    const fs::path file = fs::temp_directory_path() / ("pelo-" + std::to_string(::getpid()) + ".cwv");
    const Bytes bytes = Archive("CWV", 2, {3, 4}, -1, 5);
    std::FILE* f = std::fopen(file.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    SoundBank bank;
    EXPECT_EQ(LoadSoundArchive(file.string(), bank), ArchiveLoaded);
    EXPECT_EQ(fs::file_size(file), bytes.size());  // read, never written
    ASSERT_NE(bank.Sound(2), nullptr);
    EXPECT_EQ(*bank.Sound(2), Payload(2, 4));
    fs::remove(file);
}

}  // namespace
