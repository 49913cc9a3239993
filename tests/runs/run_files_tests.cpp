// Runs are shared as files, so a run is input from a stranger: what its own
// "#!" line may set, the limits on its size and length, and what may be read
// as one. Every refusal is one line that names the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "session/limits.h"
#include "session/script.h"
#include "support/file_kinds.h"

namespace pelo::session {
namespace {

using test::TempFolder;
namespace fs = std::filesystem;

// Feeds run text to LoadRun, or files of several kinds to ReadRun, and checks the error that comes
// back, where an empty string means accepted. Load always gives the name r.txt, which is why the
// expected errors start with it. It throws the parsed Script away, so its callers can check only
// the error and the Options that were filled. The flood test calls LoadRun itself because it goes
// on to play the script with RunScript. The last test leaves text aside and builds real files,
// links and special nodes in a temporary folder.
std::string Load(const std::string& text, Options& options, const std::vector<std::string>& commandLine = {}) {
    Script script;
    return LoadRun(text, "r.txt", commandLine, script, options);
}

TEST(RunFile, ItsOwnLineSetsWhatTheRunDependsOnWithOrWithoutAnEndState) {
    // Cut short: no "#state" at its end, and still the title at wait 33.
    Options o;
    ASSERT_EQ(Load("#! --stage 0 --wait 33 --seed 7 --input-mode 2 --song 1 --clock 420\nat 500\n1 -\n", o), "");
    EXPECT_EQ(o.stage, 0);
    EXPECT_EQ(o.wait, 33);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.inputMode, 2);
    EXPECT_EQ(o.song, 1);
    EXPECT_EQ(*o.clock, 420u);

    // The command line has the last word, and may ask for output.
    ASSERT_EQ(Load("#! --stage 0 --wait 33\n1 -\n", o, {"--input", "r.txt", "--wait", "20", "--json"}), "");
    EXPECT_EQ(o.stage, 0);
    EXPECT_EQ(o.wait, 20);
    EXPECT_TRUE(o.json);
    // The command line may set --input, which the next test shows refused in a run's own line.
    EXPECT_EQ(o.input, "r.txt");
}

TEST(RunFile, ItsOwnLineMayNotWriteNorPrintNorRunLonger) {
    for (const char* line : {"--png /some/path", "--json", "--events", "--trace HeroX", "--frames 9223372036854775807",
                             "--input other.txt", "--stage 1 --png out.png"}) {
        // Fresh for each case, so a png path let through by one line could not be mistaken for
        // another's.
        Options o;
        const std::string error = Load(std::string("#! ") + line + "\n1 -\n#state {}\n", o);
        // rfind with position 0 looks only at the start, so this is a "begins with" check.
        EXPECT_EQ(error.rfind("r.txt: #! line: --", 0), 0u) << line << ": " << error;
        EXPECT_NE(error.find("is not for a run to set"), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_TRUE(o.png.empty());
    }
    // --stage is allowed here, so the complaint is about the value and not about who sets it.
    Options o;
    EXPECT_EQ(Load("#! --stage 99999\n1 -\n", o), "r.txt: #! line: bad stage number: 99999");
}

TEST(RunFile, EachLimitIsRefusedInOneLine) {
    const std::string frames = std::to_string(kMaxRunFrames);
    const struct {
        std::string text;
        const char* error;  // after "r.txt: "; empty: accepted
    } cases[] = {
        {std::string(kMaxRunBytes + 1, '\n'), "the script is larger than 16 MiB"},
        {std::string(kMaxRunBytes - 4, '\n') + "1 R\n", ""},
        {"1 -\n# " + std::string(kMaxLineBytes, 'x') + "\n", "line 2: longer than 16 KiB"},
        {"#state {\"A\":[" + std::string(kMaxStateBytes, '1') + "]}\n",
         "line 1: the #state record is larger than 64 KiB"},
        {frames + " R\n", ""},
        {std::to_string(kMaxRunFrames + 1) + " R\n", "line 1: bad frame count: 1000001"},
        {"600000 R\n600000 L\n", "line 2: the script holds keys for more than 1000000 frames"},
        {"100000000 R\n", "line 1: bad frame count: 100000000"},
        {"#path " + std::to_string(kMaxRunFrames - 2) + " 0000 0000\n", "line 1: bad #path line"},
        {"#path " + std::to_string(kMaxRunFrames - 2) + " 0000\n", ""},
    };
    for (const auto& c : cases) {
        Options o;
        const std::string error = Load(c.text, o);
        // Only the first 40 characters are printed, as a case can be 16 MiB long.
        EXPECT_EQ(error, *c.error ? std::string("r.txt: ") + c.error : "") << c.text.substr(0, 40);
    }
}

TEST(RunFile, AFloodOfFailuresIsCountedNotTold) {
    std::string text = "1 -\n";
    for (size_t i = 0; i < kMostFailuresTold + 10; ++i) text += "#expect HeroX=-1\n";
    Options o;
    Script script;
    ASSERT_EQ(LoadRun(text, "r.txt", {}, script, o), "");
    auto result = std::make_unique<Result>();
    RunScript(o, script, *result, nullptr);
    // Of kMostFailuresTold + 10 failures the first kMostFailuresTold are kept, and one closing
    // entry counts the other 10.
    ASSERT_EQ(result->failedExpectations.size(), kMostFailuresTold + 1);
    EXPECT_EQ(result->failedExpectations.back(), "and 10 more failures");
}

TEST(RunFile, OnlyARegularFileIsReadAsARunAndNothingWaits) {
    TempFolder dir;
    test::WriteText(dir / "run.txt", "#! --stage 2\n1 R\n");
    fs::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    // Making a device node can fail; the loop then skips both names that contain "device". The
    // link to it can be made either way, since a symlink needs no target.
    const bool device = test::MakeNullDeviceNode(dir / "device");
    fs::create_symlink(dir / "device", dir / "to-device");
    fs::create_symlink(dir / "run.txt", dir / "to-run");
    {
        std::ofstream big(dir / "big.txt", std::ios::binary);
        // Seeking to kMaxRunBytes and writing one byte gives a file one byte over the limit
        // without writing out 16 MiB.
        big.seekp(static_cast<std::streamoff>(kMaxRunBytes));
        big.put('\n');
    }
    const struct {
        const char* name;
        const char* error;
    } cases[] = {
        {"run.txt", ""},
        {"to-run", ""},
        {"folder", "folder is not a regular file"},
        {"fifo", "fifo is not a regular file"},
        {"device", "device is not a regular file"},
        {"to-device", "to-device is not a regular file"},
        {"missing", "cannot read"},
        {"big.txt", "big.txt is larger than 16 MiB"},
    };
    // Opening a fifo for reading normally blocks until a writer comes, and none does here.
    const test::HangGuard guard;
    for (const auto& c : cases) {
        if (!device && std::string(c.name).find("device") != std::string::npos) continue;
        std::string text;
        const std::string error = ReadRun(dir / c.name, text);
        if (!*c.error) {
            EXPECT_EQ(error, "") << c.name;
            EXPECT_EQ(text, "#! --stage 2\n1 R\n");
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
            EXPECT_NE(error.find(dir / c.name), std::string::npos) << error;
        }
    }
    EXPECT_EQ(test::KindAt(dir / "fifo"), S_IFIFO);
    if (device) { EXPECT_EQ(test::KindAt(dir / "device"), S_IFCHR); }
}

}  // namespace
}  // namespace pelo::session
