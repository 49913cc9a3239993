// The settings file and the dialogs' entry rules, as tables.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "settings/entries.h"
#include "settings/settings.h"
#include "stages/catalogue.h"

namespace pelo {
namespace {

// ---- settings file ----

TEST(Settings, ReadsBothFormsAndEdgeCases) {
    struct Case {
        const char* name;
        std::string text;
        int32_t wait;
        int mode;
    };
    // Halves go to the even neighbour, so 2.5 and 1.5 both give 2, while 2.51 gives 3. The two
    // fields fail separately: a wait of 2147483648 is dropped and the mode 2 beside it is still
    // taken. The lowest wait is written -2147483647 - 1 because 2147483648 does not fit an int.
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
        // A new state holds 0 in both fields, so an expected 0 can also mean that the field was
        // left alone; the next test tells the two apart.
        GameState s;
        ApplySettings(s, c.text);
        EXPECT_EQ(s.WaitMs, c.wait) << c.name;
        EXPECT_EQ(s.InputMode, c.mode) << c.name;
    }
}

TEST(Settings, UnconvertibleFieldsKeepTheOldValues) {
    GameState s;
    // Neither value is 0, so a field that was reset instead of kept would show.
    s.WaitMs = 33;
    s.InputMode = 2;
    ApplySettings(s, "\"\",x\r\n");
    EXPECT_EQ(s.WaitMs, 33);
    EXPECT_EQ(s.InputMode, 2);
}

TEST(Settings, LinesWrittenByTheTwoCommands) {
    // The dialog's line keeps the entry as typed, in quotes and with its leading zeros; the
    // joystick switch writes the number bare.
    EXPECT_EQ(WaitDialogSettingsLine("20", 2), "\"20\",2\r\n");
    EXPECT_EQ(WaitDialogSettingsLine("007", 0), "\"007\",0\r\n");
    EXPECT_EQ(JoySwitchSettingsLine(20, 1), "20,1\r\n");
    // Whatever is written reads back.
    GameState s;
    ApplySettings(s, WaitDialogSettingsLine("007", 2));
    EXPECT_EQ(s.WaitMs, 7);
    EXPECT_EQ(s.InputMode, 2);
    // The file may hold a wait that the dialog would refuse, such as -3, and it still reads back.
    ApplySettings(s, JoySwitchSettingsLine(-3, 1));
    EXPECT_EQ(s.WaitMs, -3);
    EXPECT_EQ(s.InputMode, 1);
}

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
    // An empty entry is not refused: it brings the message and then counts as 1. "007" is saved as
    // typed although the wait is 7.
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
            // ASSERT, because the next line dereferences the optional.
            ASSERT_TRUE(check.wait) << c.entry;
            EXPECT_EQ(*check.wait, c.wait);
            // Built from check.entry and not from c.entry: for the empty entry the check has put
            // "1" in its place, which gives "1",0.
            EXPECT_EQ(WaitDialogSettingsLine(check.entry, 0), "\"" + c.saved + "\",0\r\n");
        }
    }
}

TEST(ShownWaitDialog, KeyFilter) {
    for (char32_t c = U'0'; c <= U'9'; ++c) EXPECT_EQ(WaitEntryKey(c), EntryKey::Pass);
    EXPECT_EQ(WaitEntryKey(kBackspace), EntryKey::Pass);
    EXPECT_EQ(WaitEntryKey(kEnter), EntryKey::FocusButton);
    // The last two are digits to Unicode, an Arabic-Indic and a full-width one, but only ASCII 0
    // to 9 may pass.
    for (char32_t c : {U'a', U'-', U'+', U'.', U' ', U'\x16', U'\u0661', U'\uFF11'})
        EXPECT_EQ(WaitEntryKey(c), EntryKey::Swallow) << static_cast<uint32_t>(c);
}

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
    // An entry must be the plain number of a built-in stage. 22, 80 and 81 exist while 23, 24 and
    // 79 do not, so a range check alone would not do; a leading zero or a trailing space is
    // refused too.
    const Case cases[] = {
        {"1", 1},  {"9", 9},  {"10", 10}, {"22", 22}, {"80", 80}, {"81", 81}, {"0", 0},
        {"01", 0}, {"09", 0}, {"23", 0},  {"24", 0},  {"79", 0},  {"82", 0},  {"90", 0},
        {"99", 0}, {"", 0},   {"?", 0},   {"1 ", 0},  {"8a", 0},  {"100", 0},
    };
    for (const Case& c : cases) {
        const auto got = AcceptStageEntry(c.text, BuiltInStages());
        // 0 can stand for a refusal because "0" is itself refused.
        EXPECT_EQ(got.value_or(0), c.want) << '"' << c.text << '"';
    }
}

TEST(ShownStageSelect, GoAlwaysReturnsToPlay) {
    Game g = BuiltInGame();
    g.s.PlayPhase = kStageSelect;
    g.s.PendingStage = kNoPendingStage;
    // A refused entry arrives as an empty optional: play resumes and no stage is left pending.
    StageSelectGo(g, AcceptStageEntry("?", BuiltInStages()));
    EXPECT_EQ(g.s.PlayPhase, kPlaying);
    EXPECT_EQ(g.s.PendingStage, kNoPendingStage);
    g.s.PlayPhase = kStageSelect;
    StageSelectGo(g, AcceptStageEntry("81", BuiltInStages()));
    EXPECT_EQ(g.s.PlayPhase, kPlaying);
    EXPECT_EQ(g.s.PendingStage, 81);
}

TEST(ShownStageSelect, KeyFilterReplacesTheQuestionMark) {
    // The "?" is cleared only for a key that will act on the field. A digit or Backspace clears
    // it; a swallowed "x" leaves it standing.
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
