// What she only touches: spikes, donuts, the drink, the goal, the summoned
// spike and the warp pairs. Each is one contact test of centre against centre.
#include <cmath>
#include <string>

#include "core/effects.h"
#include "core/tuning.h"
#include "play/steps.h"

namespace pelo {

namespace {

constexpr long long kPickUpHeight = 500;  // |d| <= 22, donuts and the drink
constexpr int kGoalReach = 28;
constexpr long long kWarpLeave = 1000;  // the lock opens 32 pixels from the arrival member
// The gentle warning's red: dark, and well short of a saturated red (red is
// 70% of its sum), so that it reads as a warning without glaring.
constexpr uint32_t kSummonWarningRed = Rgb(128, 24, 32);

}  // namespace

void Spikes(Game& g) {
    GameState& s = g.s;
    for (int i = 0; i < kSpikes; ++i) {
        s.SpikeDX[i] = s.SpikeX[i] - s.HeroX;
        s.SpikeDY[i] = s.SpikeY[i] - s.HeroY;
        if (Sq(s.SpikeDX[i]) <= kSpikeSide && Sq(s.SpikeDY[i]) <= kSpikeHeight && Playing(s)) s.Dying = kTrue;
    }
}

void Donuts(Game& g) {
    GameState& s = g.s;
    for (int i = 0; i < kDonuts; ++i) {
        if (Sq(s.DonutX[i] - s.HeroX) < kWithin19 && Sq(s.DonutY[i] - s.HeroY) < kPickUpHeight && Playing(s)) {
            s.DonutX[i] = kTakenDonutX;
            s.DonutCount += 1;
            PlayEffect(g, kDonutSound);
        }
    }
    // The panel shows the count before the extra life is taken off it.
    g.panel->ShowLabel(PanelLabel::Donuts, std::to_string(s.DonutCount));
    g.panel->ShowLabel(PanelLabel::Lives, std::to_string(s.Lives));
    if (s.DonutCount >= kDonutsPerLife) {
        s.Lives += 1;
        s.DonutCount = 0;
        PlayEffect(g, kLifeSound);
        SetSoundLock(s);
    }
}

void Drink(Game& g) {
    GameState& s = g.s;
    if (Sq(s.DrinkX - s.HeroX) < kWithin19 && Sq(s.DrinkY - s.HeroY) < kPickUpHeight && Playing(s)) {
        s.DrinkX = kTakenDrinkX;
        s.PoweredUp = kTrue;  // until the next stage set-up
        PlayEffect(g, kDrinkSound);
        SetSoundLock(s);
    }
}

// Only an exact match of her height counts: she stands on the goal's row.
void GoalContact(Game& g) {
    GameState& s = g.s;
    const int d = s.GoalX - s.HeroX;
    if (s.HeroY == s.GoalY && Playing(s) && d >= -kGoalReach && d <= kGoalReach) {
        s.GoalReached = kTrue;
        s.SpikeSummoned = kFalse;
    }
}

namespace {

// The warning behind a summoned spike: the background turns black and shows
// red in the last of the three blink phases. Saturated red over the whole
// area about four times a second is more than sensitive eyes should meet, so
// unless the player asks for the full flash only every other red phase shows,
// in a dark, muted red: about two flashes a second.
void SummonWarning(Game& g, bool redPhase) {
    Presentation& look = g.look;
    if (look.fullFlash) {
        BackgroundToChange(g).Fill(redPhase ? Rgb(255, 0, 0) : kBlack);
        return;
    }
    if (redPhase && !look.summonRedPhase) ++look.summonWarnings;
    look.summonRedPhase = redPhase;
    BackgroundToChange(g).Fill(redPhase && look.summonWarnings % 2 == 1 ? kSummonWarningRed : kBlack);
}

}  // namespace

// The summoned spike circles her, closing in a pixel a frame, while the
// background flashes its warning.
void SummonedSpike(Game& g) {
    GameState& s = g.s;
    g.panel->EnableCommand(Command::Summon, Playing(s) && s.StageNo != kEndingStage);
    if (!(s.SpikeSummoned == kTrue && Playing(s))) return;

    if (s.SummonTicks < kSummonFlashTicks) SummonWarning(g, s.AnimPhase > 2);
    if (s.SummonRadius > kSummonClosest) s.SummonRadius -= 1;
    const double angle = s.SummonTicks / 3.0;
    s.SummonX = Round(s.HeroX - s.SummonRadius * std::sin(angle));
    s.SummonY = Round(s.HeroY - s.SummonRadius * std::cos(angle));
    if (Sq(s.SummonX - s.HeroX) < kWithin19 && Sq(s.SummonY - s.HeroY) < kWithin19) {
        s.Dying = kTrue;
        s.SpikeSummoned = kFalse;
    }
    g.panel->EnableCommand(Command::Summon, false);
}

namespace {

// One warp pair: touching a member puts her on the other, then the pair
// stays locked until she is 32 pixels away from where she arrived.
void WarpPair(Game& g, const i16* wx, const i16* wy, i16& target, i16& lock) {
    GameState& s = g.s;
    for (int i = 0; i < kWarpMembers; ++i) {
        if (Sq(wx[i] - s.HeroX) < kWithin19 && Sq(wy[i] - s.HeroY) < kWithin19 && lock == kFalse) {
            s.HeroX = wx[1 - i];
            s.HeroY = wy[1 - i];
            PlayEffect(g, kWarpSound);
            SetSoundLock(s);
            target = 1 - i;
            lock = kTrue;
        }
        if (lock == kTrue) {
            const int t = Slot(target, kWarpMembers);
            if (Sq(wx[t] - s.HeroX) > kWarpLeave || Sq(wy[t] - s.HeroY) > kWarpLeave) lock = kFalse;
        }
    }
}

}  // namespace

void Warps(Game& g) {
    GameState& s = g.s;
    if (!Playing(s)) return;
    WarpPair(g, s.WarpAX, s.WarpAY, s.WarpATarget, s.WarpALock);
    WarpPair(g, s.WarpBX, s.WarpBY, s.WarpBTarget, s.WarpBLock);
    WarpPair(g, s.WarpCX, s.WarpCY, s.WarpCTarget, s.WarpCLock);
}

}  // namespace pelo
