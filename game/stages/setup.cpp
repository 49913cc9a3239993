/*
 * Turns a StageRecord into live game state and supplies a blank record that layouts can build on.
 * SetUpStage resets the state of play, paints the background through PaintGradient and
 * Formula::At, copies the record's positions into GameState slot by slot, and ends with the
 * parameters, which may override earlier values. ParkedRecord gives the object tables a parking
 * position first, so a slot that a layout leaves alone still has a defined place when SetUpStage
 * copies it.
 */
#include "stages/setup.h"

#include <algorithm>

#include "core/tuning.h"

namespace pelo {

// den must be positive: zero cannot divide, and a negative value would upset the remainder tests
// below.
int Formula::At(int k) const {
    // a + num*k/den rounded half to even, in exact integer arithmetic.
    const long long n = static_cast<long long>(a) * den + static_cast<long long>(num) * k;
    const long long d = den;
    long long q = n / d, r = n % d;
    // C++ division truncates towards zero, so a negative n needs correcting: -3 / 2 gives q = -1,
    // r = -1, which becomes q = -2, r = 1.
    if (r < 0) {
        r += d;
        q -= 1;
    }  // floor division
    // On an exact half only an odd q moves up: with den 2, n = 1 stays at 0, while n = 3 goes from
    // 1 to 2.
    if (2 * r > d || (2 * r == d && (q & 1))) q += 1;
    // A ramp that runs past either end holds at 0 or 255 instead of spilling out of its colour
    // channel.
    return static_cast<int>(std::clamp<long long>(q, 0, 255));
}

void PaintGradient(PixelBuffer& picture, const BackgroundGradient& gradient, int backgroundWidth) {
    const int h = picture.height;
    for (int k = 0; k <= 200; ++k) {
        const uint32_t colour = Rgb(gradient.red.At(k), gradient.green.At(k), gradient.blue.At(k));
        switch (gradient.orientation) {
            case Orientation::RowsFromTop: picture.FillRect(0, 2 * k, backgroundWidth, 2 * k + 2, colour); break;
            case Orientation::RowsFromBottom:
                // Band k starts 2 * k above the bottom edge, so k = 0 falls just below the
                // picture; with h = 400, k = 200 spans 0 to 2.
                picture.FillRect(0, h - 2 * k, backgroundWidth, h - 2 * k + 2, colour);
                break;
            case Orientation::ColumnsFromLeft: picture.FillRect(2 * k, 0, 2 * k + 2, h, colour); break;
        }
    }
}

namespace {

// N comes from the record's table alone; xs and ys are bare pointers, so the arrays behind them
// must hold at least N slots.
template <size_t N>
void Write(i16* xs, i16* ys, const std::array<Pos, N>& table) {
    for (size_t i = 0; i < N; ++i) {
        xs[i] = table[i].x;
        ys[i] = table[i].y;
    }
}

void WriteParam(GameState& s, const ParamValue& p) {
    switch (p.param) {
        case Param::ScrollDownOk: s.ScrollDownOk = p.value; break;
        case Param::CrateSupport: s.CrateSupport = p.value; break;
        case Param::Stage12SpikeStep: s.Stage12SpikeStep = p.value; break;
        case Param::ScriptClock: s.ScriptClock = p.value; break;
        case Param::Stage16SpikeStepAll:
            for (auto& step : s.Stage16SpikeStep) step = p.value;
            break;
        case Param::WarpATarget: s.WarpATarget = p.value; break;
        case Param::FloorIndex: s.FloorIndex = p.value; break;
        case Param::Stage21Trigger: s.Stage21Trigger = p.value; break;
        case Param::Stage21Spike5Step: s.Stage21Spike5Step = p.value; break;
        case Param::Stage21Spike6Step: s.Stage21Spike6Step = p.value; break;
        case Param::Stage21Spike7Step: s.Stage21Spike7Step = p.value; break;
        case Param::Stage21Spike8StepX: s.Stage21Spike8StepX = p.value; break;
        case Param::Stage21Spike8StepY: s.Stage21Spike8StepY = p.value; break;
        case Param::Stage21Spike9StepX: s.Stage21Spike9StepX = p.value; break;
        case Param::Stage21Spike9StepY: s.Stage21Spike9StepY = p.value; break;
        case Param::Stage21Spike10StepX: s.Stage21Spike10StepX = p.value; break;
        case Param::Stage21Spike10StepY: s.Stage21Spike10StepY = p.value; break;
        case Param::Stage22Trigger: s.Stage22Trigger = p.value; break;
        case Param::Stage22SpikeStep: s.Stage22SpikeStep = p.value; break;
        case Param::Stage80Trigger: s.Stage80Trigger = p.value; break;
        case Param::Stage81SpikeStep: s.Stage81SpikeStep = p.value; break;
        // The cast keeps eight bits, so only values from 0 to 255 arrive unchanged.
        case Param::BonusDraw: s.BonusDraw = static_cast<uint8_t>(p.value); break;
    }
}

}  // namespace

// g.panel must be set for every record and g.sound for the title. A record with kNoNumber leaves
// the previous StageNo in force.
void SetUpStage(Game& g, const StageRecord& r) {
    GameState& s = g.s;
    const bool title = r.number == kTitleStage;

    // Number, music, summoned spike.
    if (r.number != kNoNumber) s.StageNo = r.number;
    if (title) g.sound->StopMusic();  // the title is the one set-up that stops the music
    s.SpikeSummoned = kFalse;
    s.SummonTicks = 1;
    s.SummonRadius = kSummonRadiusStart;
    g.panel->EnableCommand(Command::Summon, r.summonEnabled);

    // Background.
    PaintGradient(BackgroundToChange(g), r.background, s.BackgroundWidth);

    // Stage state and the heroine.
    s.LiftClockA = 1;
    s.LiftClockB = 1;
    s.WalkLocked = s.RidingLift = s.LiftRising = kFalse;
    // The title keeps the held directions as they are; other set-ups release them.
    if (!title) s.RightHeld = s.LeftHeld = s.UpHeld = s.DownHeld = kFalse;
    s.PoweredUp = kFalse;
    s.GoalLit = s.GoalReached = s.SequenceTicks = kFalse;
    s.ClimbFlip = 1;
    s.Dying = kFalse;
    s.PlayPhase = title ? kTitle : kPlaying;
    // kNoFacing means she goes on facing the way she did before.
    if (r.facing != kNoFacing) s.Facing = r.facing;
    // Other set-ups leave donuts and lives alone, so this function carries both from stage to
    // stage.
    if (title) {
        s.AnimPhase = 1;
        s.DonutCount = 0;
        s.Lives = 3;
        s.TitleTicks = 0;
    }
    s.HeroX = r.start.x;
    s.HeroY = r.start.y;
    s.WalkStep = kWalkStep;
    s.VertStep = kVertStep;
    s.HeadFree = s.RightFree = s.LeftFree = kTrue;
    s.Pose = s.WalkFrame = s.JumpPhase = 0;

    // Every slot of every table.
    for (auto& pressed : s.SpringPressed) pressed = kFalse;
    // Parked slots are copied too, which is what clears away the previous stage's objects.
    Write(s.BlockX, s.BlockY, r.blocks);
    Write(s.SpikeX, s.SpikeY, r.spikes);
    Write(s.SpringX, s.SpringY, r.springs);
    Write(s.IvyX, s.IvyY, r.ivy);
    Write(s.DonutX, s.DonutY, r.donuts);
    Write(s.WarpAX, s.WarpAY, r.warpA);
    Write(s.WarpBX, s.WarpBY, r.warpB);
    Write(s.WarpCX, s.WarpCY, r.warpC);
    s.GoalX = r.goal.x;
    s.GoalY = r.goal.y;
    s.DrinkX = r.drink.x;
    s.DrinkY = r.drink.y;
    s.CrateX = r.crate.x;
    s.CrateY = r.crate.y;

    // Parameters last, so they win over the reset above.
    for (const ParamValue& p : r.params) WriteParam(s, p);
}

StageRecord ParkedRecord(std::string name, int number, int16_t park, int16_t liftPark) {
    StageRecord r;
    r.name = std::move(name);
    r.number = number;
    Park(r.blocks, park);
    // The lift slots need their own parking, so this must follow the general parking of the
    // blocks, which covers them too.
    for (int i = 111; i <= 120; ++i) At(r.blocks, i, liftPark, liftPark);
    Park(r.spikes, park);
    Park(r.springs, park);
    Park(r.ivy, park);
    Park(r.donuts, park);
    Park(r.warpA, kWarpPark);
    Park(r.warpB, kWarpPark);
    Park(r.warpC, kWarpPark);
    r.goal = r.drink = r.crate = {park, park};
    return r;
}

}  // namespace pelo
