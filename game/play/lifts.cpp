// Lifts: block slots 115-120 moving on fixed timetables. A lift is an ordinary
// block to the collision; this step moves them and keeps a rider on them.
#include "core/tuning.h"
#include "play/steps.h"

namespace pelo {

namespace {

constexpr int kSideStep = kWalkStep;        // horizontal lifts, pixels a frame
constexpr int kUpDownStep = kClimbStep;     // vertical lifts
constexpr long long kRiderSide = 600;       // d*d < 600: |d| <= 24 on a horizontal lift
constexpr int kDragStart = 16;              // she is dragged once the centre is this far away...
constexpr int kDragHold = 14;               // ...and then rides this far from it
constexpr long long kVerticalSide = 450;    // |d| <= 21
constexpr long long kVerticalReach = 1500;  // |d| <= 38

struct Range {
    int from, to;
    bool Has(int clock) const { return clock >= from && clock <= to; }
};
constexpr Range kNever{1, 0};

// One lift's timetable: "plus" moves right or down, "minus" left or up;
// any other clock value holds it still, and so does an X at or beyond stillFromX.
struct Timetable {
    int slot;
    bool clockB;
    Range plus, plus2, minus;
    int stillFromX;
    int Clock(const GameState& s) const { return clockB ? s.LiftClockB : s.LiftClockA; }
    bool Plus(const GameState& s) const { return plus.Has(Clock(s)) || plus2.Has(Clock(s)); }
    bool Minus(const GameState& s) const { return minus.Has(Clock(s)); }
};

constexpr Timetable kLift120{120, false, {1, 25}, kNever, {26, 50}, 800};
constexpr Timetable kLift118{118, true, {1, 55}, kNever, {56, 110}, 800};
constexpr Timetable kLift116{116, false, {1, 25}, kNever, {26, 50}, 800};
constexpr Timetable kLift119{119, true, {56, 108}, kNever, {1, 53}, 800};
constexpr Timetable kLift117{117, false, {1, 23}, kNever, {25, 47}, 2800};
constexpr Timetable kLift115{115, false, {35, 50}, {1, 8}, {10, 33}, 800};

enum Motion { kRight = 1, kLeft = 2, kStill = 3 };  // lift states and rider states alike

bool HeldStill(const Game& g, const Timetable& t) {
    if (g.Rules().liftRunningAnywhere == t.slot) return false;
    return g.s.BlockX[t.slot] >= t.stillFromX;
}

void RunSideways(Game& g, const Timetable& t, i16& state, i16& ride) {
    GameState& s = g.s;
    const int L = t.slot;
    const bool moves = !HeldStill(g, t);
    if (moves && t.Plus(s)) {
        s.BlockX[L] += kSideStep;
        state = kRight;
    } else if (moves && t.Minus(s)) {
        s.BlockX[L] -= kSideStep;
        state = kLeft;
    } else {
        state = kStill;
    }

    const long long side = Sq(s.BlockX[L] - s.HeroX);
    const bool onTop = s.BlockY[L] == s.HeroY + kSpan;
    const bool stands = s.FloorIndex == L && s.InJump == kFalse && side < kRiderSide && onTop;
    if (state == kRight && stands) ride = kRight;
    if (state == kLeft && stands) ride = kLeft;
    if (state == kStill) ride = kStill;
    if (side > kRiderSide || !onTop) ride = kStill;

    // A stage script may carry her left on another block through Ride116.
    const bool hold =
        L == 116 ? ride == kRight || (ride == kLeft && s.FloorIndex == 116) : ride == kRight || ride == kLeft;
    if (hold) {
        // Dragged: she stays put until the centre is 16 away, then trails it by 14.
        if (s.HeroX >= s.BlockX[L] + kDragStart) s.HeroX = s.BlockX[L] + kDragHold;
        if (s.HeroX <= s.BlockX[L] - kDragStart) s.HeroX = s.BlockX[L] - kDragHold;
    }
}

void RunUpDown(GameState& s, const Timetable& t) {
    if (s.BlockX[t.slot] >= t.stillFromX) return;
    if (t.Plus(s))
        s.BlockY[t.slot] += kUpDownStep;
    else if (t.Minus(s))
        s.BlockY[t.slot] -= kUpDownStep;
}

}  // namespace

void Lifts(Game& g) {
    GameState& s = g.s;
    if (!Playing(s)) return;  // lifts freeze in every other phase

    s.LiftClockA += 1;
    if (s.LiftClockA > kLiftClockATop) s.LiftClockA = 1;
    s.LiftClockB += 1;
    if (s.LiftClockB > kLiftClockBTop) s.LiftClockB = 1;

    RunSideways(g, kLift120, s.Lift120State, s.Ride120);
    RunSideways(g, kLift118, s.Lift118State, s.Ride118);
    RunSideways(g, kLift116, s.Lift116State, s.Ride116);

    RunUpDown(s, kLift119);
    RunUpDown(s, kLift117);
    RunUpDown(s, kLift115);

    // The first vertical lift under her carries her, seated exactly on top.
    struct Rideable {
        const Timetable& t;
        int riddenLift;
    };
    const Rideable vertical[] = {{kLift119, 1}, {kLift117, 2}, {kLift115, 3}};
    for (const Rideable& v : vertical) {
        const int L = v.t.slot;
        if (Sq(s.BlockX[L] - s.HeroX) < kVerticalSide && Sq(s.BlockY[L] - s.HeroY) <= kVerticalReach &&
            s.HeroY < s.BlockY[L] && Playing(s) && s.InJump == kFalse) {
            s.HeroY = s.BlockY[L] - kSpan;
            s.RidingLift = kTrue;
            s.Airborne = kFalse;
            s.RiddenLift = v.riddenLift;
            if (v.t.Minus(s))
                s.LiftRising = kTrue;
            else if (v.t.Plus(s))
                s.LiftRising = kFalse;
            return;
        }
    }
    s.RidingLift = kFalse;
    s.LiftRising = kFalse;
}

// Slot of the vertical lift RiddenLift names, or -1.
int RiddenLiftSlot(int riddenLift) {
    switch (riddenLift) {
        case 1: return 119;
        case 2: return 117;
        case 3: return 115;
        default: return -1;
    }
}

}  // namespace pelo
