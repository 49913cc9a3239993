// The headless runner: argument and script parsing, and every checked-in replay.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "session/script.h"

namespace pelo::session {
namespace {

// ParseArgs answers with an error text, and an empty one means the arguments were taken. The first
// half wants some text for each unusable list without fixing its wording; the second half wants a
// full list accepted and its values stored.
TEST(SimArgs, RejectsWhatItCannotRun) {
    // The lists cover an unknown option, an option whose value is missing, values that are no
    // whole number ("x", "1e3"), negative counts, a bonus letter other than those known, a field
    // name and an array slot the trace cannot find, and a map file that is not there.
    const std::vector<std::vector<std::string>> bad = {{"--bogus"},
                                                       {"--stage"},
                                                       {"--stage", "x"},
                                                       {"--frames", "-1"},
                                                       {"--bonus", "C"},
                                                       {"--trace", "HeroX,Nope"},
                                                       {"--trace", "BlockX[121]"},
                                                       {"--wait", "1e3"},
                                                       {"--seed", "-4"},
                                                       {"--map"},
                                                       {"--map", "/nonexistent/stage.tmx"}};
    for (const auto& args : bad) {
        // Fresh options for each list, so nothing a refused list may have stored before its error
        // reaches the next one.
        Options o;
        EXPECT_FALSE(ParseArgs(args, o).empty()) << args[0];
    }
    Options o;
    EXPECT_EQ(ParseArgs({"--stage", "20", "--bonus", "B", "--frames", "5", "--trace", "HeroX,BlockX[1]", "--json"}, o),
              "");
    EXPECT_EQ(o.stage, 20);
    EXPECT_EQ(o.bonus, 'B');
    EXPECT_EQ(*o.frames, 5);
    // The comma splits the trace into two entries, HeroX and the single slot BlockX[1].
    EXPECT_EQ(o.trace.size(), 2u);
}

// A script error has to name the line it stands on, counted from 1. Only that part of the message
// is looked for, so the rest of the wording may change freely.
TEST(SimScript, NamesTheBadLine) {
    // Each text has one bad line, some after a good one to show that lines are counted. The path
    // start 9223372036854775807 is the largest signed 64-bit number, so a second checkpoint after
    // it has no frame number left; "12345" is five digits where the accepted checkpoints have
    // four.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {{"3 R\n4 Q\n", "line 2"},
                 {"x R\n", "line 1"},
                 {"3\n", "line 1"},
                 {"3 R L\n", "line 1"},
                 {"menu fly\n", "line 1"},
                 {"1 -\n#expect Nope=3\n", "line 2"},
                 {"-2 R\n", "line 1"},
                 {"1 -\n#path 9223372036854775807 0001 0002\n", "line 2"},
                 {"#path 0 12345\n", "line 1"}};
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        Script script;
        const std::string error = ParseScript(in, script);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
    }
    // Seven lines of text that must give four entries: the keys, the menu, the idle frames and the
    // #expect. The #! line goes to the arguments, while the plain comment and the blank line leave
    // nothing. A comment after the keys and a line ending in \r\n must not disturb the parsing
    // either.
    std::istringstream good(
        "#! --stage 2\n# a comment\n\n5 RJ  # jump right\nmenu pause\n2 -\r\n#expect PlayPhase=4\n");
    Script script;
    EXPECT_EQ(ParseScript(good, script), "");
    EXPECT_EQ(script.args, (std::vector<std::string>{"--stage", "2"}));
    // Fatal on a mismatch, because the entries are indexed right below.
    ASSERT_EQ(script.lines.size(), 4u);
    EXPECT_EQ(script.lines[0].keys, kR | kJ);
    EXPECT_EQ(script.lines[1].kind, Line::Kind::Menu);
}

// R is already down when the menu starts stage 1 and stays down through the last three frames.
// Carried over like this it counts as no new press, so RightHeld ends at 0 although the script
// still names R.
TEST(SimRun, KeysFollowThePlayAreaRules) {
    // A press during the title is lost; the release still clears.
    std::istringstream in("2 R\nmenu start\n3 R\n");
    Script script;
    ASSERT_EQ(ParseScript(in, script), "");
    Options o;
    // Stage 0 is the title, from which "menu start" leads to stage 1.
    o.stage = 0;
    Result r;
    RunScript(o, script, r, nullptr);
    EXPECT_EQ(r.game().s.StageNo, 1);
    EXPECT_EQ(r.game().s.RightHeld, 0);
}

// Two runs of 35 frames, each with its own script and result, must agree in the whole game state
// and in every pixel of the back buffer. State that leaked from one run into the next, or a draw
// not governed by the options, would show here.
TEST(SimRun, SameInputSameFrames) {
    // Reading a stream uses it up, so each parse gets its own copy of the text.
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

// A script run as pelo-sim runs it, with its events.
struct Played {
    // Held by pointer, so returning a Played by value passes on the pointer and the Result itself
    // stays where it is.
    std::unique_ptr<Result> result = std::make_unique<Result>();
    std::vector<std::string> events;
};

// Parses the text, applies the arguments of its #! line, runs it and splits the event output into
// lines. Parse errors are reported as test failures with the text, but do not stop the run.
Played Play(const std::string& text) {
    std::istringstream in(text);
    Script script;
    EXPECT_EQ(ParseScript(in, script), "") << text;
    Options o;
    EXPECT_EQ(ParseArgs(script.args, o), "") << text;
    o.events = true;
    std::ostringstream out;
    Played played;
    RunScript(o, script, *played.result, &out);
    // Lines about random draws are left out, so the expected events need not list them and
    // positions in the list do not depend on them.
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        if (line.find(" random ") == std::string::npos) played.events.push_back(line);
    return played;
}

// On stage 1 with no donut taken she stands on block 1 and holds Up and Jump:
// the stage select opens on frame 77.
constexpr const char* kToStageSelect =
    "#! --stage 1\n3 J\n12 R\n3 RJ\n3 R\n3 RJ\n30 R\n1 RJ\n2 R\n6 U\n12 R\n2 J\n3 UJ\n#expect PlayPhase=7\n";

// Each verb as a player uses it: its failures, and the events it must give in
// this order (among others).
TEST(SimVerbs, DoWhatThePlayerDoes) {
    // The opening's key lines before "3 UJ" add up to 77 frames, numbered 0 to 76, so Up and Jump
    // first meet on frame 77. The last three frames make 80, which is why the refusal of stage 23
    // is stamped 80.
    const std::string opened = kToStageSelect;
    // The number before an event is the frame count reached when it happened: "5 minimise" comes
    // after "5 -" has run. Failures must match in number and order, each by its beginning; events
    // may have others between them.
    const struct {
        const char* what;
        std::string script;
        std::vector<std::string> failures;  // beginnings
        std::vector<std::string> events;
    } cases[] = {
        {"panic pauses and minimises",
         "#! --stage 0\nmenu start\n5 -\npanic\n2 -\n#expect PlayPhase=4\n",
         {},
         {"0 enable Pause", "5 focus play area", "5 midi Pause", "5 rename Pause \"再開(&P)\"", "5 minimise"}},
        {"joy hands the flags to the joystick: keys are ignored",
         "#! --stage 1\njoy\n5 R\n#expect InputMode=2 RightHeld=0\njoy\n1 R\n#expect InputMode=1\n",
         {},
         {"0 check Joystick", "0 settings saved: 30,2", "5 uncheck Joystick", "5 settings saved: 30,1"}},
        {"with no joystick attached the joystick holds nothing, as on a machine without one",
         "#! --stage 1\n3 R\njoy\n4 R\n#expect RightHeld=0 HeroX=86\n",
         {},
         {}},
        {"a stick's positions, when given, are what it reads",
         "#! --stage 1\njoy\nstick 1 0 0\n4 -\n#expect RightHeld=-1 Facing=0 HeroX=92\n",
         {},
         {}},
        {"key down of a held key is its auto-repeat",
         "#! --stage 1\nkey down Right\n1 R\nkey down left\n1 RL\n#expect LeftHeld=-1 RightHeld=0 Facing=-1\n"
         "key down Right\n1 RL\n#expect RightHeld=-1 LeftHeld=0 Facing=0\nkey up Right\n1 L\n"
         "#expect RightHeld=0 LeftHeld=0\n",
         {},
         {}},
        {"stage N accepted", opened + "stage 5\n1 -\n#expect StageNo=5 PlayPhase=0\n", {}, {"77 dialog stage select"}},
        {"stage N refused",
         opened + "stage 23\n1 -\n#expect StageNo=1 PlayPhase=0\n",
         {},
         {"77 dialog stage select", "80 message \"存在しないステージですねぇ。(笑)\""}},
        {"stage N while the dialog is not open",
         "#! --stage 1\nstage 5\n1 -\n#expect StageNo=1\n",
         {"line 2: the stage select is not open"},
         {}},
        {"wait with an empty entry becomes 1",
         "#! --stage 0\nmenu wait\nwait\n1 -\n#expect WaitMs=1\n",
         {},
         {"0 dialog wait", "0 message \"指定しないと 1 に設定します。\"", "0 settings saved: \"1\",0"}},
        {"wait out of range keeps the dialog open",
         "#! --stage 0\nmenu wait\nwait 101\nwait 45\n1 -\n#expect WaitMs=45 WaitDialogRequested=0\n",
         {},
         {"0 dialog wait", "0 message \" 1から 100 の数字を入れてってば ! \"", "0 settings saved: \"45\",0"}},
        {"wait while the dialog is not open",
         "#! --stage 0\nwait 45\n1 -\n#expect WaitMs=30\n",
         {"line 2: the wait dialog is not open"},
         {}},
    };
    for (const auto& c : cases) {
        const Played p = Play(c.script);
        const std::vector<std::string>& failures = p.result->failedExpectations;
        // Fatal, since the loop below uses one index for both lists and needs them equally long.
        ASSERT_EQ(failures.size(), c.failures.size()) << c.what << ": " << testing::PrintToString(failures);
        // rfind with position 0 can only match at the start, which makes it a "begins with" test.
        for (size_t i = 0; i < failures.size(); ++i) EXPECT_EQ(failures[i].rfind(c.failures[i], 0), 0u) << c.what;
        auto at = p.events.begin();
        for (const std::string& want : c.events) {
            // The search goes on from the last match instead of the beginning, so an event that
            // came too early does not count.
            at = std::find(at, p.events.end(), want);
            if (at == p.events.end()) {
                ADD_FAILURE() << c.what << ": no \"" << want << "\" in order among\n"
                              << testing::PrintToString(p.events);
                // The position is now at the end, and every later event would be reported missing
                // as well; one message is enough.
                break;
            }
        }
    }
}

// The first seven events are compared exactly, in order and with nothing between them, so a new
// event during start-up has to be added here.
TEST(SimEvents, TellWhatTheGameAsksOfTheOutside) {
    // A fresh start on stage 1, the first frame, and a clear's music.
    const Played p = Play("#! --stage 1\n40 -\n");
    const std::vector<std::string> start(p.events.begin(), p.events.begin() + 7);
    EXPECT_EQ(start, (std::vector<std::string>{"0 settings read: wait 30", "0 disable Pause", "0 midi Stop",
                                               "0 midi Open 10 -1", "0 midi LoadFile sati.mid", "0 uncheck Joystick",
                                               "0 background"}));
    // Labels are told when their text changes, the caption once a second of simulated time.
    EXPECT_EQ(std::count(p.events.begin(), p.events.end(), "0 label Lives \"3\""), 1);
    // With the wait at 30 ms, 33 frames make 990 ms and 34 make 1020. Frame 33 is the 34th,
    // counted from 0, and the first to complete a second, hence the 34 in the caption.
    EXPECT_NE(std::find(p.events.begin(), p.events.end(), "33 caption \"Pelloria Ver1.3C   \u21D2 34 (F/S)\""),
              p.events.end());
}

// Records a run, stamps its path into the script, and checks that the stamped script still passes
// and that changed keys are caught. The line "#pathways" begins like a #path checkpoint, yet must
// be kept as an ordinary comment.
TEST(SimPath, AReplayThatLeavesItsPathNamesTheFirstFrameOffIt) {
    const std::string recorded =
        "#! --stage 1\n10 -\n#pathways are comments, kept by a stamp\n6 R\n8 -\n#expect StageNo=1\n";
    const Played first = Play(recorded);
    ASSERT_EQ(first.result->failedExpectations, std::vector<std::string>{});
    // One path entry for each frame: 10 + 6 + 8.
    ASSERT_EQ(first.result->path.size(), 24u);
    const std::string stamped = WithPath(recorded, first.result->path);
    EXPECT_EQ(WithPath(stamped, first.result->path), stamped);  // stamping again changes nothing
    EXPECT_NE(stamped.find("#pathways are comments"), std::string::npos);
    EXPECT_EQ(Play(stamped).result->failedExpectations, std::vector<std::string>{});

    std::string changed = stamped;
    // Left instead of Right from the eleventh frame on. Frames 0 to 9 are unchanged, so frame 10
    // is the first that can differ.
    changed.replace(changed.find("6 R"), 3, "6 L");
    const std::vector<std::string> failures = Play(changed).result->failedExpectations;
    // Later frames are off the path too, but only the first is reported, and the #expect on
    // StageNo still holds.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].rfind("frame 10: the state left its recorded path", 0), 0u) << failures[0];
}

// Every replay under tests/replays and packs/*/runs must end inside its clear sequence (or meet
// its own #expect lines), and keep to the path its checkpoints recorded.
class Replay : public testing::TestWithParam<std::string> {};

TEST_P(Replay, Clears) {
    std::ifstream file(GetParam());
    Script script;
    Options o;
    ASSERT_EQ(ParseReplay(file, script, o, FolderOf(GetParam())), "");
    auto r = std::make_unique<Result>();
    RunScript(o, script, *r, nullptr);
    // Each failure is added separately, so one run shows them all.
    for (const std::string& failure : ReplayFailures(script, *r)) ADD_FAILURE() << failure;
    EXPECT_FALSE(script.path.empty()) << "no checkpoints: pelo-replayfind --stamp " << GetParam();
}

// The game's own, and the runs kept with the shipped packs.
std::vector<std::string> ReplayFiles() {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    // Both places are macros set by the build. The packs folder may be absent, and a pack may have
    // no runs folder, so each is tested before it is listed; listing a missing folder would throw.
    std::vector<fs::path> folders = {PELO_REPLAY_DIR};
    if (fs::is_directory(PELO_PACKS_SOURCE_DIR))
        for (const auto& pack : fs::directory_iterator(PELO_PACKS_SOURCE_DIR)) folders.push_back(pack.path() / "runs");
    for (const fs::path& folder : folders)
        if (fs::is_directory(folder))
            for (const auto& entry : fs::directory_iterator(folder))
                if (entry.path().extension() == ".txt") files.push_back(entry.path().string());
    // A directory is listed in no particular order; sorting keeps the order of the tests the same
    // everywhere.
    std::sort(files.begin(), files.end());
    return files;
}

// The folders are read when the test program runs, so a new .txt replay becomes a test without a
// change here.
INSTANTIATE_TEST_SUITE_P(All, Replay, testing::ValuesIn(ReplayFiles()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // GoogleTest takes only letters, digits and underscores in a name, so
                             // "a-b.txt" becomes a_b. The folder is not part of it: file names
                             // must stay distinct across all folders after this replacement,
                             // because GoogleTest stops on a duplicate.
                             std::string name = std::filesystem::path(info.param).stem().string();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });
// Without this, finding no replay at all would make GoogleTest fail the suite for having no
// instances.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Replay);

}  // namespace
}  // namespace pelo::session
