// Keys and the joystick into the held-input flags, as tables.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "input/input.h"

namespace pelo {
namespace {

// Flattens the six input fields into one value so a test compares them in a single check. The
// brace lists in every table follow this field order. A held flag reads -1 and a free one 0;
// facing is -1 for left and 0 for right.
struct Flags {
    int left, right, up, down, jump, facing;
};
Flags Of(const GameState& s) { return {s.LeftHeld, s.RightHeld, s.UpHeld, s.DownHeld, s.JumpHeld, s.Facing}; }
bool operator==(const Flags& a, const Flags& b) {
    return a.left == b.left && a.right == b.right && a.up == b.up && a.down == b.down && a.jump == b.jump &&
           a.facing == b.facing;
}
// Lets a failed EXPECT_EQ print something like "L-1 R0 U0 D0 J0 F-1". It has to stay in the
// namespace of Flags, because that is where gtest's printer looks it up.
std::ostream& operator<<(std::ostream& os, const Flags& f) {
    return os << "L" << f.left << " R" << f.right << " U" << f.up << " D" << f.down << " J" << f.jump << " F"
              << f.facing;
}

// ---- keyboard ----

TEST(Keys, PressesWhilePlaying) {
    struct Case {
        std::vector<int> downs;
        Flags want;
    };
    // Keys are pressed in order with no releases between them, so a row shows what the last press
    // leaves. Left then Right ends with facing 0: pressing Right also turns the player back.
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
        // front() needs at least one key in the row; an empty list here would be undefined
        // behaviour.
        EXPECT_EQ(Of(s), c.want) << "first key " << c.downs.front();
    }
}

// Pressing Left has already cleared RightHeld, so letting Left go does not bring Right back, even
// though that key is still down. Facing stays left.
TEST(Keys, LeftWhileRightThenReleaseLeavesNeither) {
    GameState s;
    KeyDown(s, key::Right);
    KeyDown(s, key::Left);
    KeyUp(s, key::Left);
    EXPECT_EQ(Of(s), (Flags{0, 0, 0, 0, 0, -1}));
}

TEST(Keys, PressesOnlyWhilePlayingReleasesAlways) {
    for (int phase : {kClearing, kDyingPhase, kTitle, kPaused, kStageSelect, kQuitting}) {
        GameState s;
        s.PlayPhase = phase;
        for (int k : {key::Left, key::Up, key::Space}) KeyDown(s, k);
        EXPECT_EQ(Of(s), (Flags{0, 0, 0, 0, 0, 0})) << "phase " << phase;
        // Presses are ignored in these phases, so the flags are set by hand to give the releases
        // something to clear.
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
    // Set directly, so that the flag surviving the KeyUp proves the release was ignored; the same
    // release clears it once the mode is 1.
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
    // Handed back unchanged by each Query. A test that sets only positions relies on the default
    // result meaning success.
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
    // The values sit on both sides of each edge: 12288 and 53248 still count as centred, one step
    // further out does not.
    const Case cases[] = {{0, -1}, {12287, -1}, {12288, 0}, {32768, 0}, {53248, 0}, {53249, 1}, {65535, 1}};
    for (const Case& c : cases) {
        FakeJoystick joy;
        joy.info.x = c.position;
        joy.info.y = c.position;
        EXPECT_EQ(ReadJoyX(joy), c.want) << c.position;
        EXPECT_EQ(ReadJoyY(joy), c.want) << c.position;
    }
    // Signed stick values are shifted up by 32768, so -20481 becomes 12287, the last position that
    // still reads as left or up.
    EXPECT_EQ(AxisPosition(-32768), 0u);
    EXPECT_EQ(AxisPosition(-20481), 12287u);
    EXPECT_EQ(AxisPosition(32767), 65535u);
}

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
        // Everything starts held so that a poll which sets flags without clearing the others
        // fails.
        s.LeftHeld = s.RightHeld = s.UpHeld = s.DownHeld = s.JumpHeld = kTrue;
        // Copied before the poll, so the replay below starts from the same state.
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
        // Position 0 would read as left and up, and button 1 as a jump, so all flags at 0 prove
        // that a failure discards the rest of the reading.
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
    EXPECT_FALSE(PollJoystick(paused, joy));
    // Applied, this reading would hold right, down and jump and clear left. The pause blocks the
    // replayed reading as well as the device.
    PollJoystick(paused, JoyReading{1, 1, 1});
    EXPECT_EQ(paused.LeftHeld, kTrue);
    EXPECT_EQ(joy.queries, 0);
}

TEST(Joystick, KnownPadSteersWithStickAndPadAndJumpsWithSouthAlone) {
    struct Case {
        PadState pad;
        int32_t x, y;
        bool jumps;
    };
    // Stick values are signed here: 20481 + 32768 = 53249 is just past the upper threshold, 20480
    // gives 53248 and stays centred.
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
        // The whole button value is compared, not one bit, so south together with another button
        // is no jump.
        EXPECT_EQ(ReadJoyButtons(joy) == static_cast<int32_t>(kJumpButtons), c.jumps) << c.pad.others;
    }
}

TEST(Joystick, DirectionPadSteersOverTheStick) {
    const JoyInfo centre{0, 32768, 32768, 0};
    EXPECT_EQ(SteerWithHat(centre, HatLeft).x, 0u);
    EXPECT_EQ(SteerWithHat(centre, HatRight | HatDown).x, 65535u);
    EXPECT_EQ(SteerWithHat(centre, HatRight | HatDown).y, 65535u);
    EXPECT_EQ(SteerWithHat(centre, HatUp).y, 0u);
    // Both axes are far from the centre, so a hat value of 0 that recentred them would show.
    const JoyInfo pushed{0, 60000, 100, 1};
    EXPECT_EQ(SteerWithHat(pushed, 0).x, 60000u);  // released pad leaves the stick alone
    EXPECT_EQ(SteerWithHat(pushed, 0).y, 100u);
}

}  // namespace
}  // namespace pelo
