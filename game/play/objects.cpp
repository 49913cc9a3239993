// Springs, ivy and the crate: the objects that change how she moves.
#include "core/effects.h"
#include "core/tuning.h"
#include "play/steps.h"

namespace pelo {

namespace {

constexpr long long kSpringSide = 450;  // d*d <= 450: |d| <= 21
constexpr int kSpringBesideAbove = -10;
constexpr int kSpringBesideBelow = 19;
constexpr int kSpringThrowBelow = 30;  // thrown while its centre is 20 to 30 below hers
constexpr int kSpringSideways = 5;

constexpr long long kIvyCatch = 20;   // d*d <= 20: |d| <= 4
constexpr long long kIvyHold = 21;    // d*d < 21: |d| <= 4
constexpr long long kIvyHoldV = 300;  // d*d < 300: |d| <= 17
constexpr int kIvyCatchV = 16;

constexpr int kCrateFall = 4;            // pixels per matching block below
constexpr long long kOffSupport = 1024;  // d*d >= 1024: 32 or more off its support

}  // namespace

void Springs(Game& g) {
    GameState& s = g.s;
    for (int i = 0; i < kSprings; ++i) {
        s.SpringDX[i] = s.SpringX[i] - s.HeroX;
        s.SpringDY[i] = s.SpringY[i] - s.HeroY;
        if (Sq(s.SpringDX[i]) <= kSpringSide && Playing(s)) {
            const int d = s.SpringDY[i];
            if (d >= kSpringBesideAbove && d <= kSpringBesideBelow) {
                // Beside her: it blocks that side (until the crate step frees it again).
                if (s.SpringDX[i] > kSpringSideways)
                    s.RightFree = kFalse;
                else if (s.SpringDX[i] < -kSpringSideways)
                    s.LeftFree = kFalse;
            } else if (d > kSpringBesideBelow && d <= kSpringThrowBelow && s.InJump == kFalse) {
                // Under her: a high jump without the short-hop rule.
                PlayEffect(g, kSpringSound);
                s.SpringLaunch = kTrue;
                s.InJump = kTrue;
                s.SpringIndex = i;
            }
        }
        if (s.JumpPhase > 1) s.SpringPressed[i] = kFalse;
    }
}

void Ivy(Game& g) {
    GameState& s = g.s;
    const bool playing = Playing(s);
    for (int i = 0; i < kIvy; ++i) {
        s.OnIvy = kFalse;
        s.IvyDX[i] = s.IvyX[i] - s.HeroX;
        s.IvyDY[i] = s.IvyY[i] - s.HeroY;
        if (Sq(s.IvyDX[i]) <= kIvyCatch && playing && s.IvyDY[i] >= -kIvyCatchV && s.IvyDY[i] <= kIvyCatchV)
            s.IvyIndex = i;
    }
    // The nearest segment is kept from earlier frames when none matched.
    const int k = Slot(s.IvyIndex, kIvy);
    if (Sq(s.IvyX[k] - s.HeroX) < kIvyHold && playing && Sq(s.IvyY[k] - s.HeroY) < kIvyHoldV)
        s.OnIvy = kTrue;
    else
        s.OnIvy = kFalse;

    // Climbing: never up into a ceiling nor down onto a floor.
    if (s.OnIvy == kTrue && s.UpHeld == kTrue && s.HeadFree == kTrue && playing) {
        s.HeroY = Round(s.HeroY - kClimbFactor * s.VertStep);
        s.HeroX = s.IvyX[k];
    }
    if (s.OnIvy == kTrue && s.DownHeld == kTrue && s.Airborne == kTrue && playing) {
        s.HeroY = Round(s.HeroY + kClimbFactor * s.VertStep);
        s.HeroX = s.IvyX[k];
    }
    if (s.OnIvy == kFalse) s.ClimbFlip = 1;
}

// The crate against block slot i: stopped by a block on its row, falling
// once it has been pushed 32 pixels off its support, landing on the next
// block 32 under it. The falling rules run in every phase.
void CrateAgainstBlock(Game& g, int i) {
    GameState& s = g.s;
    const int d = s.BlockX[i] - s.CrateX;
    const int e = s.BlockY[i] - s.CrateY;
    auto offSupport = [&] { return Sq(s.CrateX - s.BlockX[Slot(s.CrateSupport, kBlocks)]) >= kOffSupport; };

    if (d >= 26 && d <= 34) {  // block i right of the crate
        if (e >= -3 && e <= 3) {
            const int ch = s.CrateY - s.HeroY, cx = s.CrateX - s.HeroX;
            if (s.RightHeld == kTrue && Playing(s) && ch >= -10 && ch <= 30 && cx >= 10 && cx <= 36) {
                s.CrateX = s.BlockX[i] - kSpan;
                s.HeroX = s.BlockX[i] - 2 * kSpan;
            }
        } else if (e > kSpan && offSupport()) {
            s.CrateX = s.BlockX[i] - kSpan;
            s.CrateY += kCrateFall;
            s.LeftHeld = kFalse;
        }
    }
    if (d >= -34 && d <= -26) {  // block i left of the crate
        if (e >= -3 && e <= 3) {
            const int ch = s.CrateY - s.HeroY, cx = s.CrateX - s.HeroX;
            if (s.LeftHeld == kTrue && Playing(s) && ch >= -10 && ch <= 30 && cx >= -36 && cx <= -10) {
                s.CrateX = s.BlockX[i] + kSpan;
                s.HeroX = s.BlockX[i] + 2 * kSpan;
            }
        } else if (e > kSpan && offSupport()) {
            s.CrateX = s.BlockX[i] + kSpan;
            s.CrateY += kCrateFall;
            s.RightHeld = kFalse;
        }
    }
    if (d >= -3 && d <= 3) {  // block i in the crate's column
        if (s.BlockY[i] == s.CrateY + kSpan) {
            s.CrateSupport = i;
        } else if (s.BlockY[i] > s.CrateY + kSpan && offSupport()) {
            s.CrateY += kCrateFall;
            s.CrateX = s.BlockX[i];
            s.LeftHeld = kFalse;
            s.RightHeld = kFalse;
        }
    }
}

// The crate against the heroine: she stands on it, it blocks her, she pushes it.
void CrateAgainstHero(Game& g) {
    GameState& s = g.s;
    const bool playing = Playing(s);
    s.CrateDX = s.CrateX - s.HeroX;
    s.CrateDY = s.CrateY - s.HeroY;
    const int floor = Slot(s.FloorIndex, kBlocks);
    const int ceiling = Slot(s.CeilingIndex, kBlocks);
    const bool floorAside = Sq(s.BlockDX[floor]) > kWithin19;
    const bool ceilingAside = Sq(s.BlockDX[ceiling]) > kWithin19;

    if (Sq(s.CrateDX) < kWithin19 && playing) {
        if (s.CrateDY < -36)
            s.HeadFree = kTrue;
        else if (s.CrateDY > 36 && s.InJump == kFalse && floorAside)
            s.Airborne = kTrue;
    }

    if (Sq(s.CrateX - s.HeroX) < kWithin19 && playing) {
        const int d = s.CrateY - s.HeroY;
        if (d >= kFloorNear && d <= kFloorFar && s.InJump == kFalse) {
            s.Airborne = kFalse;
            s.HeroY = s.CrateY - kSpan;  // standing on the crate
        }
        if (d < kFloorNear || d > kFloorFar) {
            if (floorAside) s.Airborne = kTrue;
            if (ceilingAside || s.BlockDY[ceiling] < -32 || s.BlockDY[ceiling] > kCeilingNear) s.HeadFree = kTrue;
        }
    } else {
        if (floorAside) s.Airborne = kTrue;
        if (ceilingAside) s.HeadFree = kTrue;
    }

    // The side flags end the frame saying only whether the crate blocks her.
    if (!(Sq(s.CrateDX) <= kWithin30 && playing && s.CrateDY >= -4 && s.CrateDY <= 18)) {
        s.LeftFree = kTrue;
        s.RightFree = kTrue;
    }

    const int w = Slot(s.WallIndex, kBlocks);
    if (Sq(s.CrateX - s.HeroX) <= kWithin30 && playing) {
        const int dy = s.CrateY - s.HeroY;
        if (dy >= -4 && dy <= 18) {
            const int e = s.CrateX - s.HeroX;
            if (e > kWallSide) {
                if (s.RightHeld == kTrue && s.InJump == kFalse) {
                    s.Pushing = kPushing;
                    s.CrateX = s.HeroX + kSpan;
                } else {
                    s.Pushing = 0;
                    s.RightFree = kFalse;
                }
            }
            if (e < -kWallSide) {
                if (s.LeftHeld == kTrue && s.InJump == kFalse) {
                    s.Pushing = kPushing;
                    s.CrateX = s.HeroX - kSpan;
                } else {
                    s.Pushing = 0;
                    s.LeftFree = kFalse;
                }
            }
        } else {
            s.Pushing = 0;
            const int wy = s.BlockY[w] - s.HeroY;
            if (!(Sq(s.BlockX[w] - s.HeroX) <= kWithin30 && wy >= -4 && wy <= 18)) {
                s.LeftFree = kTrue;
                s.RightFree = kTrue;
            }
        }
    } else {
        s.Pushing = 0;
        if (Sq(s.BlockX[w] - s.HeroX) > kWithin30) {
            s.LeftFree = kTrue;
            s.RightFree = kTrue;
        }
    }

    // Never left standing inside the crate's edge on its row.
    if (s.HeroX == s.CrateX + 20 && s.HeroY == s.CrateY) s.HeroX = s.CrateX + kSpan;
    if (s.CrateX == s.HeroX + 20 && s.HeroY == s.CrateY) s.HeroX = s.CrateX - kSpan;
}

void PushingSound(Game& g) {
    if (g.s.Pushing == kPushing && Playing(g.s)) PlayEffect(g, kPushSound);
}

}  // namespace pelo
