// The game's files on disk: only regular files are read, a save is whole or
// not made, nothing that is not a regular file is ever replaced, and the
// data and settings are found where a build or an install puts them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <pwd.h>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <vector>

#include "files/file_io.h"
#include "files/places.h"
#include "support/file_kinds.h"

namespace pelo::files {
namespace {

using test::FullDiskAfter;
using test::HangGuard;
using test::KindAt;
using test::ReadText;
using test::TempFolder;
using test::WriteText;
namespace fs = std::filesystem;

// Both lines are 8 bytes long, so file size alone could not tell a replaced file from an untouched
// one; the tests compare the text.
constexpr const char* kOldLine = "\"45\",0\r\n";
constexpr const char* kNewLine = "\"20\",0\r\n";

// Lists one folder without descending. The names are sorted because directory_iterator gives them
// in no set order, and hidden files are included, so a leftover temporary shows up in a
// comparison.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Runs body without root's rights, which would let it write into any
// folder: in a child process as the user nobody when we are root. Returns
// what body reports ("" when all went well).
std::string AsUnprivileged(const std::function<std::string()>& body) {
    // Without root's rights the body runs right here, in the test's own process, and no child is
    // made.
    if (::geteuid() != 0) return body();
    int pipeFds[2];
    // The child works on a copy of the memory, so a string it sets is lost to the parent; the
    // report has to travel through a pipe.
    if (::pipe(pipeFds) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        // The group goes first: once the user id is no longer root's, the process may not change
        // its group. If either call fails the body is not run and the report says so.
        const std::string report =
            (::setgid(65534) == 0 && ::setuid(65534) == 0) ? body() : std::string("cannot become nobody");
        // A short or failed write becomes exit status 1, which the parent reports. Leaving through
        // _exit skips the exit handlers and stdio flushing inherited from the parent, which would
        // otherwise run twice.
        const ssize_t written = ::write(pipeFds[1], report.data(), report.size());
        ::_exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
    }
    ::close(pipeFds[1]);
    std::string report;
    char buffer[256];
    // The loop ends when read returns 0, once no write end is open; that is why the parent closes
    // its own first. Reading before waitpid also matters: a report larger than the pipe holds
    // would otherwise leave the child stuck in write and the parent stuck waiting.
    for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) report.append(buffer, size_t(n));
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that crashed may have sent nothing, and an empty report means success, so a signal
    // or a non-zero exit adds text of its own.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += " (the child failed)";
    return report;
}

TEST(OpenRegular, OnlyRegularFilesAreReadAndNothingWaits) {
    TempFolder dir;
    WriteText(dir / "file", "33,0\r\n");
    fs::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_symlink(dir / "file", dir / "to-file");
    fs::create_symlink(dir / "fifo", dir / "to-fifo");
    fs::create_symlink(dir / "nowhere", dir / "dangling");
    // Making a device node can be refused, usually for lack of root's rights; the device checks
    // are then skipped and the rest still run.
    const bool device = test::MakeNullDeviceNode(dir / "device");
    struct Case {
        const char* name;
        // Empty when the file must not be read at all; otherwise the exact text expected, also
        // when it is reached through a link.
        std::optional<std::string> text;
    };
    const Case cases[] = {
        {"file", "33,0\r\n"}, {"to-file", "33,0\r\n"}, {"missing", {}},  {"folder", {}},
        {"fifo", {}},         {"to-fifo", {}},         {"dangling", {}}, {"device", {}},
    };
    // Opening a fifo for reading normally blocks until a writer comes, and none does here, so a
    // mistake would show as a hang and not as a failed check. The guard has to be in place before
    // the first open.
    const HangGuard guard;
    for (const Case& c : cases) {
        if (std::string(c.name) == "device" && !device) continue;
        EXPECT_EQ(ReadRegular(dir / c.name, 100), c.text) << c.name;
        std::FILE* stream = OpenRegularStream(dir / c.name);
        EXPECT_EQ(stream != nullptr, c.text.has_value()) << c.name;
        if (stream) std::fclose(stream);
    }
    // The limit cuts the text and is not an error: of the 6 bytes in the file the first 2 come
    // back.
    EXPECT_EQ(ReadRegular(dir / "file", 2), "33");
    EXPECT_EQ(KindAt(dir / "fifo"), S_IFIFO);
    if (device) { EXPECT_EQ(KindAt(dir / "device"), S_IFCHR); }
}

TEST(SaveFile, CreatesOrReplacesWholeAndKeepsTheRights) {
    TempFolder dir;
    const std::string path = dir / "pelo.ini";
    EXPECT_EQ(SaveFile(path, kOldLine), SaveResult::Saved);
    EXPECT_EQ(ReadText(path), kOldLine);

    // Mode 0640, chosen so that the next save has particular rights to carry over; a replacement
    // made as a new file would not have them by itself.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(SaveFile(path, "7,2\r\n"), SaveResult::Saved);
    EXPECT_EQ(ReadText(path), "7,2\r\n");
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"pelo.ini"});  // no temporary left
}

TEST(SaveFile, AFullDiskKeepsTheOldFileWhole) {
    TempFolder dir;
    const std::string path = dir / "pelo.ini";
    WriteText(path, kOldLine);
    {
        // Room for 4 of the new line's 8 bytes, so the write breaks off in the middle. Written
        // straight over the old file, that would leave a mix of both lines. The limit ends with
        // this block, before the results are read back.
        const FullDiskAfter full(4);
        EXPECT_EQ(SaveFile(path, kNewLine), SaveResult::Failed);
        // A file that did not exist must not appear half written either; the list of names below
        // shows neither it nor a temporary.
        EXPECT_EQ(SaveFile(dir / "new.ini", kNewLine), SaveResult::Failed);
    }
    EXPECT_EQ(ReadText(path), kOldLine);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"pelo.ini"});
}

TEST(SaveFile, NeverReplacesWhatIsNotARegularFile) {
    TempFolder dir;
    fs::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    const bool device = test::MakeNullDeviceNode(dir / "device");
    WriteText(dir / "real.ini", kOldLine);
    // Nothing called nowhere is created, so its link dangles. The other links point at the things
    // made above.
    const char* targets[] = {"folder", "fifo", "device", "nowhere", "real.ini"};
    for (const char* target : targets) fs::create_symlink(dir / target, dir / (std::string("to-") + target));

    struct Case {
        std::string name;
        SaveResult result;
    };
    const Case cases[] = {
        {"folder", SaveResult::Refused},     {"fifo", SaveResult::Refused},      {"device", SaveResult::Refused},
        {"to-folder", SaveResult::Refused},  {"to-fifo", SaveResult::Refused},   {"to-device", SaveResult::Refused},
        {"to-nowhere", SaveResult::Refused}, {"to-real.ini", SaveResult::Saved},
    };
    const HangGuard guard;
    for (const Case& c : cases) {
        if (!device && c.name.find("device") != std::string::npos) continue;
        // The kind is that of the name itself, a link counting as a link, so a save that put a
        // regular file in a link's place would be caught even though its text was right.
        const mode_t before = KindAt(dir / c.name);
        EXPECT_EQ(SaveFile(dir / c.name, kNewLine), c.result) << c.name;
        EXPECT_EQ(KindAt(dir / c.name), before) << c.name;  // a link stays a link
    }
    EXPECT_EQ(KindAt(dir / "fifo"), S_IFIFO);
    EXPECT_EQ(KindAt(dir / "folder"), S_IFDIR);
    if (device) { EXPECT_EQ(KindAt(dir / "device"), S_IFCHR); }
    // Kind 0 stands for nothing being there.
    EXPECT_EQ(KindAt(dir / "nowhere"), 0u);           // a dangling link creates nothing
    EXPECT_EQ(ReadText(dir / "real.ini"), kNewLine);  // written through the link
    // Refused saves must clean up as well, so no name in the folder may contain .tmp, whichever
    // target it was for.
    for (const std::string& name : Names(dir.path())) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

TEST(SaveFile, AFolderThatTakesNoNewFileRewritesTheFileInPlaceAndReadOnlyStaysSo) {
    TempFolder dir;
    const fs::path folder = dir.path() / "readonly";
    fs::create_directory(folder);
    WriteText(folder / "pelo.ini", kOldLine);
    WriteText(folder / "full.ini", kOldLine);
    // Readable and writable by anyone, in a folder no one but its owner may
    // add to (and not even the owner, should that be us).
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
    // Mode 0666, so that the files themselves can be written by the unprivileged user although the
    // folder around them cannot.
    for (const char* name : {"pelo.ini", "full.ini"})
        fs::permissions(folder / name, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read |
                                           fs::perms::others_write | fs::perms::group_read | fs::perms::group_write);
    // Mode 0555, set only after the files are in place. No temporary can be created here and
    // nothing renamed over pelo.ini, which leaves rewriting its contents as the only way to save.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                fs::perms::others_exec | fs::perms::group_read | fs::perms::group_exec);
    // And a read-only file in a folder anyone may add to.
    const fs::path open = dir.path() / "open";
    fs::create_directory(open);
    WriteText(open / "locked.ini", kOldLine);
    fs::permissions(open / "locked.ini", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Replacing a file by renaming needs rights on the folder, not on the file. In this 0777
    // folder the system would let a rename replace the 0444 file, so SaveFile itself has to
    // respect the read-only mode.
    fs::permissions(open, fs::perms::all);
    // The body returns a message instead of using EXPECT, because a failure recorded in a child
    // process would not reach the parent's test result.
    const std::string report = AsUnprivileged([&]() -> std::string {
        if (SaveFile(folder / "pelo.ini", "7,2\r\n") != SaveResult::Saved) return "in place: not saved";
        if (ReadText(folder / "pelo.ini") != "7,2\r\n") return "in place: " + ReadText(folder / "pelo.ini");
        if (SaveFile(folder / "absent.ini", kNewLine) != SaveResult::Failed) return "a new file was made";
        if (SaveFile(open / "locked.ini", kNewLine) != SaveResult::Failed) return "a read-only file was replaced";
        // Placed after the other saves so that the limit does not touch them. The new text is 9
        // bytes and only 4 fit; with no temporary possible here, the old 8 bytes must still be
        // what is read afterwards.
        const FullDiskAfter full(4);
        if (SaveFile(folder / "full.ini", "\"100\",2\r\n") != SaveResult::Failed) return "full: not failed";
        if (ReadText(folder / "full.ini") != kOldLine) return "full: " + ReadText(folder / "full.ini");
        return {};
    });
    EXPECT_EQ(report, "");
    EXPECT_EQ(Names(folder), (std::vector<std::string>{"full.ini", "pelo.ini"}));
    EXPECT_EQ(Names(open), std::vector<std::string>{"locked.ini"});
    EXPECT_EQ(ReadText(open / "locked.ini"), kOldLine);
}

TEST(SaveFile, OnlyStaleTemporariesOfOursThatNoSaveHoldsAreRemoved) {
    TempFolder dir;
    fs::create_directory(dir / "elsewhere");
    WriteText(dir / "elsewhere/real.ini", kOldLine);
    fs::create_symlink(dir / "elsewhere/real.ini", dir / "pelo.ini");
    // The pattern is the file's name, a dot, six letters or digits, then .tmp. pelo.ini is a link,
    // so temporaries count both beside the link and beside the real file under its own name.
    const char* ours[] = {"pelo.ini.AbC123.tmp", "elsewhere/real.ini.x9Y8z7.tmp"};
    // Near misses: another ending, five characters, seven characters, a hyphen among the six,
    // another file's name, and something after .tmp.
    const char* notOurs[] = {"pelo.ini.backup",     "pelo.ini.AbC12.tmp",   "pelo.ini.AbC1234.tmp",
                             "pelo.ini.Ab-123.tmp", "other.ini.AbC123.tmp", "elsewhere/pelo.ini.AbC123.tmp.old"};
    for (const char* name : ours) WriteText(dir / name, kOldLine);
    for (const char* name : notOurs) WriteText(dir / name, kOldLine);
    fs::create_symlink(dir / "elsewhere/real.ini", dir / "pelo.ini.Link00.tmp");  // a link, not a file of ours
    // A save in progress: its temporary is locked while it is written and
    // flushed, however long the disk takes.
    WriteText(dir / "pelo.ini.Saving.tmp", "\"2");
    const int saving = ::open((dir / "pelo.ini.Saving.tmp").c_str(), O_RDWR | O_CLOEXEC);
    // A flock belongs to the open file description, so it also stands against a second open of the
    // same file within this process. LOCK_NB makes a conflict fail the test instead of waiting.
    ASSERT_EQ(::flock(saving, LOCK_EX | LOCK_NB), 0);
    // Everything in both lists is aged, so age cannot be what spares the second list; only the
    // name can. The locked temporary is aged too, which leaves its lock as the reason it stays.
    for (const char* name : ours) test::MakeOld(dir / name);
    for (const char* name : notOurs) test::MakeOld(dir / name);
    test::MakeOld(dir / "pelo.ini.Saving.tmp");
    WriteText(dir / "pelo.ini.Fresh0.tmp", "\"2");  // just made, not locked yet

    RemoveStaleTemporaries(dir / "pelo.ini");
    for (const char* name : ours) EXPECT_FALSE(fs::exists(dir / name)) << name;
    for (const char* name : notOurs) EXPECT_TRUE(fs::exists(dir / name)) << name;
    EXPECT_EQ(KindAt(dir / "pelo.ini.Link00.tmp"), S_IFLNK);
    EXPECT_EQ(ReadText(dir / "elsewhere/real.ini"), kOldLine);
    EXPECT_TRUE(fs::exists(dir / "pelo.ini.Saving.tmp"));
    EXPECT_TRUE(fs::exists(dir / "pelo.ini.Fresh0.tmp"));

    ::close(saving);  // the save was killed
    // Closing the only descriptor released the lock. The file is as old as before, so this second
    // pass removes it.
    RemoveStaleTemporaries(dir / "pelo.ini");
    EXPECT_FALSE(fs::exists(dir / "pelo.ini.Saving.tmp"));
}

TEST(GrowingFile, IsCheckedWithoutTouchingAndNeverGoesOverWhatIsNotARegularFile) {
    TempFolder dir;
    WriteText(dir / "old.txt", kOldLine);
    fs::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    const bool device = test::MakeNullDeviceNode(dir / "device");
    for (const char* target : {"old.txt", "fifo", "device", "nowhere"})
        fs::create_symlink(dir / target, dir / (std::string("to-") + target));
    const struct {
        const char* name;
        // True where a growing file may be started: a regular file, a link to one, or a name not
        // yet in use. A dangling link is not treated as an unused name.
        bool taken;
    } cases[] = {{"old.txt", true},  {"to-old.txt", true}, {"new.txt", true},    {"folder", false},    {"fifo", false},
                 {"to-fifo", false}, {"device", false},    {"to-device", false}, {"to-nowhere", false}};
    const HangGuard guard;
    for (const auto& c : cases) {
        if (!device && std::string(c.name).find("device") != std::string::npos) continue;
        const mode_t before = KindAt(dir / c.name);
        // An empty string from Check means the path will do; otherwise the string holds the
        // reason.
        EXPECT_EQ(GrowingFile::Check(dir / c.name).empty(), c.taken) << c.name;
        EXPECT_EQ(KindAt(dir / c.name), before) << c.name;
        if (c.taken) continue;
        GrowingFile file;
        // Open must refuse what Check refused and name the path in its message. Append then
        // reports failure, and the target keeps its kind.
        const std::string why = file.Open(dir / c.name);
        EXPECT_NE(why.find(dir / c.name), std::string::npos) << c.name << ": " << why;
        EXPECT_FALSE(file.Append("1 R\n"));
        EXPECT_EQ(KindAt(dir / c.name), before) << c.name;
    }
    EXPECT_EQ(ReadText(dir / "old.txt"), kOldLine);  // checked, and left as it was
    EXPECT_FALSE(fs::exists(dir / "new.txt"));
    EXPECT_EQ(KindAt(dir / "fifo"), S_IFIFO);
    if (device) { EXPECT_EQ(KindAt(dir / "device"), S_IFCHR); }
}

TEST(GrowingFile, ReplacesTheOldFileAndEndsOnAWholePieceAtEveryMoment) {
    TempFolder dir;
    WriteText(dir / "real.txt", kOldLine);
    fs::create_symlink(dir / "real.txt", dir / "run.txt");
    GrowingFile file;
    // Opening already empties the old file, before anything is appended.
    ASSERT_EQ(file.Open(dir / "run.txt"), "");
    EXPECT_EQ(ReadText(dir / "real.txt"), "");  // through the link, to its regular file
    EXPECT_EQ(KindAt(dir / "run.txt"), S_IFLNK);
    EXPECT_TRUE(file.Append("#! --stage 0\n"));
    EXPECT_TRUE(file.Append("at 5\n1 R\n"));
    EXPECT_EQ(ReadText(dir / "real.txt"), "#! --stage 0\nat 5\n1 R\n");  // there before it is closed
    {
        // The file holds 13 + 9 = 22 bytes and the next piece has 11, which would make 33. The 8
        // bytes that still fit must not remain, so the file has to end at byte 22 again.
        const FullDiskAfter full(30);
        EXPECT_FALSE(file.Append("at 38\n1 RJ\n"));  // would end past the 30th byte
    }
    // The limit is gone by now and these 4 bytes would fit, but the failure lasts: a later piece
    // after a lost one would leave a gap in the record.
    EXPECT_FALSE(file.Append("1 -\n"));  // nothing after a piece that did not fit
    EXPECT_EQ(ReadText(dir / "real.txt"), "#! --stage 0\nat 5\n1 R\n");
    EXPECT_NE(file.Error().find(dir / "run.txt"), std::string::npos) << file.Error();  // as it was named
    // Close hands back the earlier error, so a caller that looks only at the end still learns of
    // it.
    EXPECT_EQ(file.Close(), file.Error());
    EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"real.txt", "run.txt"}));
}

// A build folder (data beside the program) and an install (data in
// ../share/pelloria from the program's folder).
class PlacesTest : public ::testing::Test {
protected:
    // Must stay the first member: members are initialised in the order they are declared, and the
    // paths below are built from it.
    TempFolder root;
    fs::path build = root.path() / "build/bin";
    fs::path games = root.path() / "usr/games";
    fs::path share = root.path() / "usr/share/pelloria";
    void SetUp() override {
        fs::create_directories(build);
        fs::create_directories(games);
        fs::create_directories(share);
        // The program's data file is in both folders but pelo.ini only in the installed one, and
        // usr/games holds neither, so each lookup below has one right answer.
        for (const fs::path& folder : {build, share}) WriteText(folder / "pelo.cwv", "CWV");
        WriteText(share / "pelo.ini", "\"33\",0\r\n");
    }
};

TEST_F(PlacesTest, DataLiesBesideTheProgramOrInTheInstalledFolder) {
    EXPECT_EQ(FindDataFile(build.string(), "pelo.cwv"), (build / "pelo.cwv").string());
    EXPECT_EQ(FindDataFile(build.string() + "/", "pelo.cwv"), (build / "pelo.cwv").string());
    // Results are compared as text, so the installed path must come back resolved, without a ".."
    // in it.
    EXPECT_EQ(FindDataFile(games.string(), "pelo.cwv"), (share / "pelo.cwv").string());
    EXPECT_EQ(FindDataFile(games.string(), "pelo.ini"), (share / "pelo.ini").string());
    EXPECT_EQ(FindDataFile(games.string(), "sati.mid"), (games / "sati.mid").string());  // nowhere: missed beside
    // The build has no pelo.ini and no share folder next to bin, so the answer falls back to the
    // program's own folder.
    EXPECT_EQ(DataFolderOf(build.string(), "pelo.ini"), build.string());
    EXPECT_FALSE(InstalledDataFolder(build.string()));
    EXPECT_EQ(InstalledDataFolder(games.string()), share.string());
    // Something that is not a file beside the program does not hide the installed one.
    ASSERT_EQ(::mkfifo((games / "pelo.ini").c_str(), 0600), 0);
    EXPECT_EQ(FindDataFile(games.string(), "pelo.ini"), (share / "pelo.ini").string());
    EXPECT_EQ(KindAt(games / "pelo.ini"), S_IFIFO);
}

TEST(Places, TheUsersFolderFromTheEnvironment) {
    struct Case {
        const char* xdg;
        const char* home;
        std::optional<std::string> folder;
    };
    // XDG_CONFIG_HOME is tried first and counts only as an absolute path other than the root;
    // otherwise HOME, under the same condition, with .config added. For "//" and "/" both are the
    // root, so there is no folder.
    const Case cases[] = {
        {"/cfg", "/home/u", "/cfg/pelloria"},
        {"/cfg/", "/home/u", "/cfg/pelloria"},
        {"", "/home/u", "/home/u/.config/pelloria"},
        {"relative", "/home/u", "/home/u/.config/pelloria"},
        {nullptr, "/home/u", "/home/u/.config/pelloria"},
        {nullptr, "relative", std::nullopt},
        {nullptr, nullptr, std::nullopt},
        {"/", "/home/u", "/home/u/.config/pelloria"},  // never a folder at the root
        {"//", "/", std::nullopt},
        {nullptr, "/", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UserFolder(c.xdg, c.home), c.folder) << (c.xdg ? c.xdg : "-") << " " << (c.home ? c.home : "-");
}

// The zoom file and the like lie where pelo.ini's user folder is: with no
// HOME, in the password database's home, never at the root.
TEST(Places, APlayersOwnFileFollowsTheSameRule) {
    const char* oldHome = std::getenv("HOME");
    const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
    // Copied before the environment changes, since setenv and unsetenv may invalidate what getenv
    // returned. The old pointers are used afterwards only to tell unset from empty.
    const std::string home = oldHome ? oldHome : "", config = oldConfig ? oldConfig : "";
    ::unsetenv("HOME");
    ::setenv("XDG_CONFIG_HOME", "rel/cfg", 1);
    const passwd* user = ::getpwuid(::getuid());
    const std::optional<std::string> zoom = UserConfigFile("zoom");
    EXPECT_EQ(zoom, UserFolderOfThisUser().value() + "/zoom");
    // A user without an entry, or whose home there is empty or just slashes, has no home to
    // compare with.
    if (user && std::string(user->pw_dir).find_first_not_of('/') != std::string::npos) {
        EXPECT_EQ(zoom, Join(user->pw_dir, ".config/pelloria/zoom"));
    }
    ::setenv("HOME", "/", 1);
    ::setenv("XDG_CONFIG_HOME", "/", 1);
    if (zoom) { EXPECT_EQ(UserConfigFile("zoom"), zoom) << "HOME=/ is no home: the password database's"; }
    // The environment is shared by the whole process, so later tests would see these changes. A
    // variable that was unset is unset again, not left empty.
    oldHome ? ::setenv("HOME", home.c_str(), 1) : ::unsetenv("HOME");
    oldConfig ? ::setenv("XDG_CONFIG_HOME", config.c_str(), 1) : ::unsetenv("XDG_CONFIG_HOME");
}

TEST_F(PlacesTest, TheUsersFolderIsMadePrivateAndSeededOnce) {
    // None of the three folders exists yet, so one call has to make them all, each with mode 0700.
    const fs::path folder = root.path() / "home/.config/pelloria";
    const std::string seed = (share / "pelo.ini").string();
    ASSERT_TRUE(PrepareUserFolder(folder.string(), "pelo.ini", seed));
    EXPECT_EQ(ReadText(folder / "pelo.ini"), "\"33\",0\r\n");
    for (const fs::path& made : {folder, folder.parent_path(), folder.parent_path().parent_path()})
        EXPECT_EQ(fs::status(made).permissions(), fs::perms::owner_all) << made;

    WriteText(folder / "pelo.ini", "50,2\r\n");  // the player's own: never overwritten
    ASSERT_TRUE(PrepareUserFolder(folder.string(), "pelo.ini", seed));
    EXPECT_EQ(ReadText(folder / "pelo.ini"), "50,2\r\n");

    const fs::path bare = root.path() / "bare";
    // A missing seed is not a failure: the folder is still made and the call succeeds.
    ASSERT_TRUE(PrepareUserFolder(bare.string(), "pelo.ini", (games / "none.ini").string()));
    EXPECT_TRUE(fs::is_empty(bare));  // no default to seed with

    // A regular file stands where the folder should be, first at the path itself and then as its
    // parent; both calls must report failure.
    WriteText(root.path() / "plain", "x");
    EXPECT_FALSE(PrepareUserFolder((root.path() / "plain").string(), "pelo.ini", seed));
    EXPECT_FALSE(PrepareUserFolder((root.path() / "plain/pelloria").string(), "pelo.ini", seed));
}

}  // namespace
}  // namespace pelo::files
