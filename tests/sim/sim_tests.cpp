// The headless runner: argument and script parsing, and every checked-in replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "session/script.h"

namespace pelo::session {
namespace {

TEST(SimArgs, RejectsWhatItCannotRun) {
    const std::vector<std::vector<std::string>> bad = {{"--bogus"},
                                                       {"--stage"},
                                                       {"--stage", "x"},
                                                       {"--frames", "-1"},
                                                       {"--bonus", "C"},
                                                       {"--trace", "HeroX,Nope"},
                                                       {"--trace", "BlockX[121]"},
                                                       {"--wait", "1e3"},
                                                       {"--seed", "-4"}};
    for (const auto& args : bad) {
        Options o;
        EXPECT_FALSE(ParseArgs(args, o).empty()) << args[0];
    }
    Options o;
    EXPECT_EQ(ParseArgs({"--stage", "20", "--bonus", "B", "--frames", "5", "--trace", "HeroX,BlockX[1]", "--json"}, o),
              "");
    EXPECT_EQ(o.stage, 20);
    EXPECT_EQ(o.bonus, 'B');
    EXPECT_EQ(*o.frames, 5);
    EXPECT_EQ(o.trace.size(), 2u);
}

TEST(SimScript, NamesTheBadLine) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {{"3 R\n4 Q\n", "line 2"}, {"x R\n", "line 1"},      {"3\n", "line 1"},
                 {"3 R L\n", "line 1"},    {"menu fly\n", "line 1"}, {"1 -\n#expect Nope=3\n", "line 2"},
                 {"-2 R\n", "line 1"}};
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        Script script;
        const std::string error = ParseScript(in, script);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
    }
    std::istringstream good(
        "#! --stage 2\n# a comment\n\n5 RJ  # jump right\nmenu pause\n2 -\r\n#expect PlayPhase=4\n");
    Script script;
    EXPECT_EQ(ParseScript(good, script), "");
    EXPECT_EQ(script.args, (std::vector<std::string>{"--stage", "2"}));
    ASSERT_EQ(script.lines.size(), 4u);
    EXPECT_EQ(script.lines[0].keys, kR | kJ);
    EXPECT_EQ(script.lines[1].kind, Line::Kind::Menu);
}

TEST(SimRun, KeysFollowThePlayAreaRules) {
    // A press during the title is lost; the release still clears.
    std::istringstream in("2 R\nmenu start\n3 R\n");
    Script script;
    ASSERT_EQ(ParseScript(in, script), "");
    Options o;
    o.stage = 0;
    Result r;
    RunScript(o, script, r, nullptr);
    EXPECT_EQ(r.game().s.StageNo, 1);
    EXPECT_EQ(r.game().s.RightHeld, 0);
}

TEST(SimRun, SameInputSameFrames) {
    std::istringstream a("10 R\n5 RJ\n20 -\n"), b("10 R\n5 RJ\n20 -\n");
    Script sa, sb;
    ParseScript(a, sa);
    ParseScript(b, sb);
    Options o;
    auto ra = std::make_unique<Result>(), rb = std::make_unique<Result>();
    RunScript(o, sa, *ra, nullptr);
    RunScript(o, sb, *rb, nullptr);
    EXPECT_TRUE(ra->game().s == rb->game().s);
    EXPECT_EQ(ra->game().backBuffer.pixels, rb->game().backBuffer.pixels);
}

// Every replay under tests/replays must end inside its clear sequence (or meet
// its own #expect lines).
class Replay : public testing::TestWithParam<std::string> {};

TEST_P(Replay, Clears) {
    std::ifstream file(GetParam());
    Script script;
    ASSERT_EQ(ParseScript(file, script), "");
    Options o;
    ASSERT_EQ(ParseArgs(script.args, o), "");
    auto r = std::make_unique<Result>();
    RunScript(o, script, *r, nullptr);
    for (const std::string& failure : r->failedExpectations) ADD_FAILURE() << failure;
    const bool expects = std::any_of(script.lines.begin(), script.lines.end(),
                                     [](const Line& l) { return l.kind == Line::Kind::Expect; });
    if (!expects) {
        EXPECT_EQ(r->game().s.GoalReached, -1) << "HeroX " << r->game().s.HeroX << " HeroY " << r->game().s.HeroY;
    }
}

std::vector<std::string> ReplayFiles() {
    std::vector<std::string> files;
    if (std::filesystem::is_directory(PELO_REPLAY_DIR))
        for (const auto& entry : std::filesystem::directory_iterator(PELO_REPLAY_DIR))
            if (entry.path().extension() == ".txt") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

INSTANTIATE_TEST_SUITE_P(All, Replay, testing::ValuesIn(ReplayFiles()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = std::filesystem::path(info.param).stem().string();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Replay);

}  // namespace
}  // namespace pelo::session
