// Input, settings and the dialogs' entry rules, as tables.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "input/input.h"
#include "settings/entries.h"
#include "settings/settings.h"
#include "stages/catalogue.h"

namespace pelo {
namespace {

// Runs keyboard, joystick, settings and dialog rules against a GameState and compares the fields
// they leave behind. Input tests gather the held flags and the facing into one Flags value, so a
// row also catches a flag that changed when it should not have. Joystick tests go through a
// scripted device that counts its queries, while settings and dialog tests pass plain text in and
// check the parsed values or the line to be saved. Rows that change state start from a new
// GameState, so their order does not matter.
struct Flags {
    int left, right, up, down, jump, facing;
};
// Fills Flags by position, and since all six members are int, a swapped pair would still compile.
// A new member has to be added here, in the comparison and in the printer.
Flags Of(const GameState& s) { return {s.LeftHeld, s.RightHeld, s.UpHeld, s.DownHeld, s.JumpHeld, s.Facing}; }
bool operator==(const Flags& a, const Flags& b) {
    return a.left == b.left && a.right == b.right && a.up == b.up && a.down == b.down && a.jump == b.jump &&
           a.facing == b.facing;
}
// GoogleTest uses this operator to print both sides of a failed EXPECT_EQ, for example "L-1 R0 U0
// D0 J0 F-1" for a walk to the left.
std::ostream& operator<<(std::ostream& os, const Flags& f) {
    return os << "L" << f.left << " R" << f.right << " U" << f.up << " D" << f.down << " J" << f.jump << " F"
              << f.facing;
}

// ---- keyboard ----

TEST(Keys, PressesWhilePlaying) {
    // The keys in downs are pressed in order with no release between them. In want, -1 marks a
    // held flag, and the last value is the facing: Left sets it to -1, Right to 0.
    struct Case {
        std::vector<int> downs;
        Flags want;
    };
    const Case cases[] = {
        {{key::Left}, {-1, 0, 0, 0, 0, -1}},
        {{key::Right}, {0, -1, 0, 0, 0, 0}},
        {{key::Right, key::Left}, {-1, 0, 0, 0, 0, -1}},  // Left cancels Right
        {{key::Left, key::Right}, {0, -1, 0, 0, 0, 0}},
        {{key::Up, key::Down}, {0, 0, 0, -1, 0, 0}},
        {{key::Down, key::Up}, {0, 0, -1, 0, 0, 0}},
        {{key::Space, key::Right, key::Right}, {0, -1, 0, 0, -1, 0}},  // repeats repeat the effect
        {{65, 13, 0, 37 + 256}, {0, 0, 0, 0, 0, 0}},                   // other keys do nothing
    };
    for (const Case& c : cases) {
        GameState s;
        s.PlayPhase = kPlaying;
        for (int k : c.downs) KeyDown(s, k);
        EXPECT_EQ(Of(s), c.want) << "first key " << c.downs.front();
    }
}

// Pressing Left has already cleared RightHeld, so releasing Left does not bring Right back even
// though that key was never released. Facing stays at -1, because a release does not touch it.
TEST(Keys, LeftWhileRightThenReleaseLeavesNeither) {
    GameState s;
    KeyDown(s, key::Right);
    KeyDown(s, key::Left);
    KeyUp(s, key::Left);
    EXPECT_EQ(Of(s), (Flags{0, 0, 0, 0, 0, -1}));
}

// Releases must count in every phase listed here; otherwise a key let go during a pause would
// still be held when play resumes.
TEST(Keys, PressesOnlyWhilePlayingReleasesAlways) {
    for (int phase : {kClearing, kDyingPhase, kTitle, kPaused, kStageSelect, kQuitting}) {
        GameState s;
        s.PlayPhase = phase;
        for (int k : {key::Left, key::Up, key::Space}) KeyDown(s, k);
        EXPECT_EQ(Of(s), (Flags{0, 0, 0, 0, 0, 0})) << "phase " << phase;
        // Set by hand, since KeyDown has just been shown to do nothing in this phase and there
        // would be no held flag to release.
        s.LeftHeld = s.RightHeld = s.UpHeld = s.DownHeld = s.JumpHeld = kTrue;
        for (int k : {key::Left, key::Right, key::Up, key::Down, key::Space}) KeyUp(s, k);
        EXPECT_EQ(Of(s), (Flags{0, 0, 0, 0, 0, 0})) << "phase " << phase;
    }
}

TEST(Keys, IgnoredEntirelyWithTheJoystick) {
    GameState s;
    s.InputMode = 2;
    KeyDown(s, key::Left);
    EXPECT_EQ(s.LeftHeld, 0);
    s.RightHeld = kTrue;
    KeyUp(s, key::Right);  // not even the release
    EXPECT_EQ(s.RightHeld, kTrue);
    s.InputMode = 1;  // anything but 2 is the keyboard
    KeyUp(s, key::Right);
    EXPECT_EQ(s.RightHeld, 0);
}

// ---- joystick ----

class FakeJoystick : public JoystickDevice {
public:
    // Each query returns this same record, so a test sets it once and the x, y and button readers
    // all see consistent values.
    JoyInfo info;
    int queries = 0;
    JoyInfo Query() override {
        ++queries;
        return info;
    }
};

TEST(Joystick, AxisThresholds) {
    struct Case {
        uint32_t position;
        int32_t want;
    };
    // The dead zone runs from 12288 to 53248 inclusive, which is 20480 to either side of the
    // centre at 32768. The rows test the last value inside and the first outside at both ends.
    const Case cases[] = {{0, -1}, {12287, -1}, {12288, 0}, {32768, 0}, {53248, 0}, {53249, 1}, {65535, 1}};
    for (const Case& c : cases) {
        FakeJoystick joy;
        joy.info.x = c.position;
        joy.info.y = c.position;
        EXPECT_EQ(ReadJoyX(joy), c.want) << c.position;
        EXPECT_EQ(ReadJoyY(joy), c.want) << c.position;
    }
    // AxisPosition shifts a signed axis value up by 32768, so -20481 becomes 12287, the first
    // position that counts as left or up.
    EXPECT_EQ(AxisPosition(-32768), 0u);
    EXPECT_EQ(AxisPosition(-20481), 12287u);
    EXPECT_EQ(AxisPosition(32767), 65535u);
}

// One poll makes one query each for x, y and the buttons, and rewrites all five held flags,
// clearing those the reading does not support. Facing changes only with horizontal movement: the
// row with x at 65535 turns it from -1 to 0, the centred row keeps it.
TEST(Joystick, PollSetsEveryFlagFromThreeQueries) {
    struct Case {
        uint32_t x, y, buttons;
        Flags want;  // starting from facing left with everything held
    };
    const Case cases[] = {
        {0, 32768, 1, {-1, 0, 0, 0, -1, -1}},
        {65535, 0, 2, {0, -1, -1, 0, 0, 0}},      // button 2 alone: no jump
        {32768, 65535, 3, {0, 0, 0, -1, 0, -1}},  // buttons 1 and 2: no jump, facing kept
    };
    for (const Case& c : cases) {
        GameState s;
        s.InputMode = 2;
        s.Facing = -1;
        s.LeftHeld = s.RightHeld = s.UpHeld = s.DownHeld = s.JumpHeld = kTrue;
        // The copy has to be taken before the poll, so that the replay below starts from the same
        // state as the device run.
        GameState again = s;
        FakeJoystick joy;
        joy.info = {0, c.x, c.y, c.buttons};
        const std::optional<JoyReading> read = PollJoystick(s, joy);
        EXPECT_EQ(Of(s), c.want) << "buttons " << c.buttons;
        EXPECT_EQ(joy.queries, 3);
        // What the readers read, given again in place of the device, sets the same.
        ASSERT_TRUE(read);
        EXPECT_EQ(read->buttons, static_cast<int32_t>(c.buttons));
        PollJoystick(again, *read);
        EXPECT_TRUE(again == s) << "buttons " << c.buttons;
    }
}

TEST(Joystick, NoDeviceHoldsNothingAndOtherPhasesKeepFlags) {
    for (int32_t failure : {kJoyUnplugged, kJoyUnavailable}) {
        GameState s;
        s.InputMode = 2;
        s.RightHeld = s.JumpHeld = kTrue;
        FakeJoystick joy;
        // Read as a real position, 0 would mean left and up, and button value 1 would mean jump.
        // All flags ending at 0 therefore shows that the failure code was honoured.
        joy.info = {failure, 0, 0, 1};  // positions are not to be read on failure
        EXPECT_EQ(ReadJoyX(joy), failure);
        EXPECT_EQ(ReadJoyButtons(joy), failure);
        PollJoystick(s, joy);
        EXPECT_EQ(Of(s), (Flags{0, 0, 0, 0, 0, 0}));
    }
    GameState paused;
    paused.InputMode = 2;
    paused.PlayPhase = kPaused;
    paused.LeftHeld = kTrue;
    FakeJoystick joy;
    // Outside play the poll returns no reading and does not query the device at all, as the count
    // of 0 below confirms. A replayed reading is ignored in the same way.
    EXPECT_FALSE(PollJoystick(paused, joy));
    PollJoystick(paused, JoyReading{1, 1, 1});
    EXPECT_EQ(paused.LeftHeld, kTrue);
    EXPECT_EQ(joy.queries, 0);
}

// Positive y is down, so a stick at 20481 gives 1. Jumping needs the button value to equal
// kJumpButtons exactly, which is why another button pressed along with south cancels the jump.
TEST(Joystick, KnownPadSteersWithStickAndPadAndJumpsWithSouthAlone) {
    struct Case {
        PadState pad;
        int32_t x, y;
        bool jumps;
    };
    const Case cases[] = {
        {{}, 0, 0, false},
        {{-20481, 20481}, -1, 1, false},                   // the stick, past the thresholds
        {{-20480, 20480}, 0, 0, false},                    // ... and just inside them
        {{32767, 32767, HatLeft | HatUp}, -1, -1, false},  // the pad wins over the stick
        {{0, 0, HatRight, true}, 1, 0, true},              // walking right and jumping
        {{0, 0, 0, true, 1}, 0, 0, false},                 // south with another button
        {{0, 0, 0, false, 1}, 0, 0, false},                // another button alone
    };
    for (const Case& c : cases) {
        FakeJoystick joy;
        joy.info = PadInfo(c.pad);
        EXPECT_EQ(ReadJoyX(joy), c.x) << c.pad.leftX;
        EXPECT_EQ(ReadJoyY(joy), c.y) << c.pad.leftY;
        EXPECT_EQ(ReadJoyButtons(joy) == static_cast<int32_t>(kJumpButtons), c.jumps) << c.pad.others;
    }
}

// A pressed direction replaces its axis with the extreme value, 0 for left or up and 65535 for
// right or down, which lies well past the walking thresholds.
TEST(Joystick, DirectionPadSteersOverTheStick) {
    const JoyInfo centre{0, 32768, 32768, 0};
    EXPECT_EQ(SteerWithHat(centre, HatLeft).x, 0u);
    EXPECT_EQ(SteerWithHat(centre, HatRight | HatDown).x, 65535u);
    EXPECT_EQ(SteerWithHat(centre, HatRight | HatDown).y, 65535u);
    EXPECT_EQ(SteerWithHat(centre, HatUp).y, 0u);
    const JoyInfo pushed{0, 60000, 100, 1};
    EXPECT_EQ(SteerWithHat(pushed, 0).x, 60000u);  // released pad leaves the stick alone
    EXPECT_EQ(SteerWithHat(pushed, 0).y, 100u);
}

// ---- settings file ----

TEST(Settings, ReadsBothFormsAndEdgeCases) {
    // Each row starts with both settings at 0, so a 0 here may be a parsed zero or a field that
    // was left alone; the next test tells these apart.
    struct Case {
        const char* name;
        std::string text;
        int32_t wait;
        int mode;
    };
    // Numbers round to the nearest integer with ties to even, so 2.5 and 1.5 both give 2. A wait
    // too large for 32 bits is dropped while the mode after it still applies. An unclosed quote
    // takes the comma into the first field, leaving no mode, and a line break separates fields
    // just as a comma does.
    const Case cases[] = {
        {"quoted", "\"35\",2\r\n", 35, 2},
        {"plain", "35,2\r\n", 35, 2},
        {"no range check", "500,0\r\n", 500, 0},
        {"wait only", "25", 25, 0},
        {"mode only", ",2\r\n", 0, 2},
        {"empty file", "", 0, 0},
        {"blanks", "  \"007\"  ,   1  \r\n", 7, 1},
        {"garbage first", "fast,2\r\n", 0, 2},
        {"garbage both", "\x01\xff\xfe,\"x\r\n", 0, 0},
        {"negative", "-5,-1\r\n", -5, -1},
        {"halves to even", "2.5,1.5\r\n", 2, 2},
        {"fraction up", "2.51,0\r\n", 3, 0},
        {"beyond 32 bits", "2147483648,2\r\n", 0, 2},
        {"32-bit edge", "-2147483648,32767\r\n", -2147483647 - 1, 32767},
        {"beyond 16 bits", "20,32768\r\n", 20, 0},
        {"unterminated quote", "\"40,2", 0, 0},
        {"text after quote", "\"30\"x,1", 30, 1},
        {"mode on next line", "45\r\n2\r\n", 45, 2},
        {"very long line", std::string(200000, '9') + ",2\r\n", 0, 0},
    };
    for (const Case& c : cases) {
        GameState s;
        ApplySettings(s, c.text);
        EXPECT_EQ(s.WaitMs, c.wait) << c.name;
        EXPECT_EQ(s.InputMode, c.mode) << c.name;
    }
}

// Starting from nonzero values shows that an empty quoted field or a word is skipped, not stored
// as 0.
TEST(Settings, UnconvertibleFieldsKeepTheOldValues) {
    GameState s;
    s.WaitMs = 33;
    s.InputMode = 2;
    ApplySettings(s, "\"\",x\r\n");
    EXPECT_EQ(s.WaitMs, 33);
    EXPECT_EQ(s.InputMode, 2);
}

// The dialog's line quotes the text as it was typed, keeping leading zeros, while the joystick
// switch writes the number unquoted. ApplySettings has to accept both, so a change to either
// format must keep this round trip working.
TEST(Settings, LinesWrittenByTheTwoCommands) {
    EXPECT_EQ(WaitDialogSettingsLine("20", 2), "\"20\",2\r\n");
    EXPECT_EQ(WaitDialogSettingsLine("007", 0), "\"007\",0\r\n");
    EXPECT_EQ(JoySwitchSettingsLine(20, 1), "20,1\r\n");
    // Whatever is written reads back.
    GameState s;
    ApplySettings(s, WaitDialogSettingsLine("007", 2));
    EXPECT_EQ(s.WaitMs, 7);
    EXPECT_EQ(s.InputMode, 2);
    ApplySettings(s, JoySwitchSettingsLine(-3, 1));
    EXPECT_EQ(s.WaitMs, -3);
    EXPECT_EQ(s.InputMode, 1);
}

// The returned line already carries the new mode. Switching back gives 1, not 0, although any
// value other than 2 means keyboard.
TEST(Settings, JoystickSwitchTogglesAndGivesTheLine) {
    Game g = BuiltInGame();
    g.s.WaitMs = 20;
    g.s.LeftHeld = kTrue;
    EXPECT_EQ(JoySwitchCommand(g), "20,2\r\n");
    EXPECT_EQ(g.s.InputMode, 2);
    EXPECT_EQ(JoySwitchCommand(g), "20,1\r\n");
    EXPECT_EQ(g.s.InputMode, 1);
    EXPECT_EQ(g.s.LeftHeld, kTrue);  // the switch leaves held flags alone
}

// ---- wait dialog ----

TEST(ShownWaitDialog, OkButtonEntries) {
    struct Case {
        std::string entry;
        bool emptyMessage;
        std::string saved;  // "" when refused
        int32_t wait;
    };
    // Accepted waits run from 1 to 100. An empty entry is not refused: it raises the message and
    // is replaced by "1", which is then saved. Pasted text does not pass through the key filter,
    // so this check must reject letters and signs itself.
    const Case cases[] = {
        {"", true, "1", 1},
        {"1", false, "1", 1},
        {"100", false, "100", 100},
        {"007", false, "007", 7},
        {"0", false, "", 0},
        {"101", false, "", 0},
        {"12345678901", false, "", 0},  // too long for 32 bits
        {"99999999999999999999999", false, "", 0},
        {"-5", false, "", 0},
        {"abc", false, "", 0},  // pasted text
    };
    for (const Case& c : cases) {
        const WaitEntryCheck check = CheckWaitEntry(c.entry);
        EXPECT_EQ(check.emptyMessage, c.emptyMessage) << c.entry;
        if (c.saved.empty()) {
            EXPECT_FALSE(check.wait) << c.entry;
        } else {
            // Must be an ASSERT, because the next line dereferences the optional.
            ASSERT_TRUE(check.wait) << c.entry;
            EXPECT_EQ(*check.wait, c.wait);
            EXPECT_EQ(WaitDialogSettingsLine(check.entry, 0), "\"" + c.saved + "\",0\r\n");
        }
    }
}

TEST(ShownWaitDialog, KeyFilter) {
    for (char32_t c = U'0'; c <= U'9'; ++c) EXPECT_EQ(WaitEntryKey(c), EntryKey::Pass);
    EXPECT_EQ(WaitEntryKey(kBackspace), EntryKey::Pass);
    EXPECT_EQ(WaitEntryKey(kEnter), EntryKey::FocusButton);
    // Only the ASCII digits pass. The last two characters are digits of other scripts, which a
    // general Unicode digit test would let through.
    for (char32_t c : {U'a', U'-', U'+', U'.', U' ', U'\x16', U'\u0661', U'\uFF11'})
        EXPECT_EQ(WaitEntryKey(c), EntryKey::Swallow) << static_cast<uint32_t>(c);
}

// The flag stays set until WaitDialogClosed is called, so whoever closes the dialog has to call
// it.
TEST(ShownWaitDialog, RequestFlagFollowsTheDialog) {
    Game g = BuiltInGame();
    WaitMenuCommand(g);
    EXPECT_EQ(g.s.WaitDialogRequested, kTrue);
    WaitDialogClosed(g);
    EXPECT_EQ(g.s.WaitDialogRequested, kFalse);
}

// ---- stage select ----

TEST(ShownStageSelect, AcceptedEntries) {
    struct Case {
        const char* text;
        int want;  // 0: refused
    };
    // Valid stages are not one continuous range: 22 and 80 are accepted, 23 and 79 are not. The
    // text must match exactly, so a leading zero, a trailing space or a trailing letter refuses
    // it.
    const Case cases[] = {
        {"1", 1},  {"9", 9},  {"10", 10}, {"22", 22}, {"80", 80}, {"81", 81}, {"0", 0},
        {"01", 0}, {"09", 0}, {"23", 0},  {"24", 0},  {"79", 0},  {"82", 0},  {"90", 0},
        {"99", 0}, {"", 0},   {"?", 0},   {"1 ", 0},  {"8a", 0},  {"100", 0},
    };
    for (const Case& c : cases) {
        const auto got = AcceptStageEntry(c.text, BuiltInStages());
        EXPECT_EQ(got.value_or(0), c.want) << '"' << c.text << '"';
    }
}

// A refused entry still closes the selection and resumes play, but leaves PendingStage as it was.
// An accepted one stores its number there.
TEST(ShownStageSelect, GoAlwaysReturnsToPlay) {
    Game g = BuiltInGame();
    g.s.PlayPhase = kStageSelect;
    g.s.PendingStage = kNoPendingStage;
    StageSelectGo(g, AcceptStageEntry("?", BuiltInStages()));
    EXPECT_EQ(g.s.PlayPhase, kPlaying);
    EXPECT_EQ(g.s.PendingStage, kNoPendingStage);
    g.s.PlayPhase = kStageSelect;
    StageSelectGo(g, AcceptStageEntry("81", BuiltInStages()));
    EXPECT_EQ(g.s.PlayPhase, kPlaying);
    EXPECT_EQ(g.s.PendingStage, 81);
}

// The first argument is the text already in the box. It is cleared only when it is "?" and the key
// is one that passes, so typing 5 gives "5" and not "?5", while a swallowed x leaves the question
// mark in place.
TEST(ShownStageSelect, KeyFilterReplacesTheQuestionMark) {
    EXPECT_TRUE(StageEntryKey(U"?", U'5').clearFirst);
    EXPECT_TRUE(StageEntryKey(U"?", kBackspace).clearFirst);
    EXPECT_EQ(StageEntryKey(U"?", U'5').action, EntryKey::Pass);
    EXPECT_FALSE(StageEntryKey(U"5", U'1').clearFirst);
    EXPECT_FALSE(StageEntryKey(U"?", U'x').clearFirst);
    EXPECT_EQ(StageEntryKey(U"?", U'x').action, EntryKey::Swallow);
    EXPECT_EQ(StageEntryKey(U"", U'?').action, EntryKey::Swallow);
    EXPECT_EQ(StageEntryKey(U"1", kEnter).action, EntryKey::FocusButton);
}

}  // namespace
}  // namespace pelo
