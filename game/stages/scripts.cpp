// The scripted gimmicks of single stages. Each script works on fixed slots of
// the ordinary tables; the stage records put the right objects there.
#include "stages/scripts.h"

#include <cmath>

namespace pelo {

namespace {

constexpr int kScriptClockTop = 30000;
constexpr int kSinkBelow = 1200;  // neither a sinking block nor she sinks past this Y

// A script of step 23 runs only while its stage is played for real: not in a
// bonus stage that borrowed the number, and not in a sequence or a pause.
bool Scripted(const GameState& s, int stage) {
    return s.StageNo == stage && s.BonusDraw < kFirstBonusDraw && s.PlayPhase == kPlaying;
}

// Advances the angle counter and gives its new value.
double Tick(GameState& s) {
    s.ScriptClock += 1;
    if (s.ScriptClock > kScriptClockTop) s.ScriptClock = 1;
    return s.ScriptClock;
}

void Reverse(i16& step) { step = -step; }

// The heroine stands against or on a sinking block: near enough on both axes
// and both still above the sinking floor.
bool NearSinker(const GameState& s, int k, long long xWindow) {
    return Sq(s.BlockX[k] - s.HeroX) < xWindow && Sq(s.BlockY[k] - s.HeroY) < 1025 && s.BlockY[k] < kSinkBelow &&
           s.HeroY < kSinkBelow;
}

// Stage 13: four blocks sink under her; block 31 slides off to the left once touched.
void Stage13(GameState& s) {
    for (int k = 15; k <= 18; ++k) {
        if (NearSinker(s, k, 500)) {
            s.HeroY += 10;
            s.BlockY[k] += 10;
        }
    }
    if (NearSinker(s, 31, 500)) s.Stage13Trigger = kTrue;
    if (s.Stage13Trigger == kTrue && s.BlockX[31] > -150) {
        s.BlockX[31] -= 6;
        s.Ride116 = 2;  // the scroller follows a heroine carried left
        if (s.ScrollLeftOk == kFalse && s.Airborne == kFalse) s.HeroX -= 6;
    } else {
        s.Ride116 = 3;
        s.WalkLocked = kFalse;
    }
}

// Stage 14: block 14 sinks under her (a narrower window than stage 13's).
void Stage14(GameState& s) {
    if (NearSinker(s, 14, 300)) {
        s.HeroY += 10;
        s.BlockY[14] += 10;
    }
}

// Stage 16: a curtain of spikes between blocks 14 and 24, spike 25 around the
// goal and spike 26 around spike 24.
void Stage16(GameState& s) {
    for (int i = 0; i <= 18; ++i) {
        s.SpikeY[i] += s.Stage16SpikeStep[i];
        if (s.SpikeY[i] >= s.BlockY[24] + 28) Reverse(s.Stage16SpikeStep[i]);
        if (s.SpikeY[i] <= s.BlockY[14] - 28) Reverse(s.Stage16SpikeStep[i]);
    }
    const double a = Tick(s) / 6;
    s.SpikeX[25] = Round(s.GoalX + 40 * std::sin(a));
    s.SpikeY[25] = Round(s.GoalY - 40 * std::cos(a));
    s.SpikeX[26] = Round(s.SpikeX[24] - 40 * std::sin(a));
    s.SpikeY[26] = Round(s.SpikeY[24] + 40 * std::cos(a));
}

// Stage 12: spike 33 bobs between 32 and 96 pixels below spike 34.
void Stage12(GameState& s) {
    s.SpikeY[33] += s.Stage12SpikeStep;
    if (s.SpikeY[33] < s.SpikeY[34] + 32) Reverse(s.Stage12SpikeStep);
    if (s.SpikeY[33] > s.SpikeY[34] + 96) Reverse(s.Stage12SpikeStep);
}

// Stage 17: blocks 71 and 72 rise for ever with spikes 3-8 hanging below them.
void Stage17(GameState& s) {
    if (s.HeroX > 300) s.HeroX = 297;
    const int hang = s.BlockY[71] + 96;
    s.SpikeY[3] = hang;
    s.SpikeY[4] = hang;
    s.SpikeY[5] = hang;
    for (int k = 6; k <= 8; ++k)
        if (s.SpikeY[k] > s.BlockY[3]) s.SpikeY[k] = s.BlockY[71] + 96;
    const bool aboard = s.FloorIndex == 71 || s.FloorIndex == 72;
    if (aboard) s.Stage17Lift = kTrue;
    if (s.Stage17Lift == kTrue && s.BlockY[71] > -1500) {
        s.BlockY[71] -= 5;
        s.BlockY[72] -= 5;
    }
    // HeroY minus the slot number: high enough in the play area (about 167),
    // the view rises with the platform instead of the platform hurrying.
    if (s.HeroX <= 145 && aboard && (s.HeroY - s.FloorIndex <= 96 || s.BlockY[71] <= -1500)) return;
    s.Stage17Lift = kFalse;
    s.BlockY[71] -= 5;
    s.BlockY[72] -= 5;
    s.RidingLift = kFalse;
    s.ScrollUpOk = kFalse;
}

// Stage 18: arriving at member 1 of warp A takes the spike wall 0-4 away.
void Stage18(GameState& s) {
    if (s.WarpATarget != 1) return;
    for (int i = 0; i <= 4; ++i) s.SpikeX[i] = 1000;
}

// Stage 19: spikes 0 and 1 circle warp A's member 0; warp B's member 0 bobs,
// spikes 16 and 17 riding above and below it.
void Stage19(GameState& s) {
    const double a = Tick(s) / 4;
    s.SpikeX[0] = Round(s.WarpAX[0] + 40 * std::sin(a));
    s.SpikeY[0] = Round(s.WarpAY[0] - 40 * std::cos(a));
    s.SpikeX[1] = Round(s.WarpAX[0] - 40 * std::sin(a));
    s.SpikeY[1] = Round(s.WarpAY[0] + 40 * std::cos(a));
    s.WarpBY[0] = Round(s.WarpBY[0] - 12 * std::sin(a));
    s.SpikeX[16] = s.WarpBX[0];
    s.SpikeX[17] = s.WarpBX[0];
    s.SpikeY[16] = s.WarpBY[0] - 32;
    s.SpikeY[17] = s.WarpBY[0] + 32;
}

// Stage 20: block 3 is a raft drifting left under her; the water kills.
void Stage20(GameState& s) {
    if (s.FloorIndex == 3) s.BlockX[3] -= 6;
    if (s.FloorIndex == 3 && s.Airborne == kFalse) {
        s.Ride116 = 2;
        s.WalkLocked = kTrue;  // stays until the stage restarts
        s.ScrollLeftOk = kTrue;
    }
    if (s.HeroY > 336) s.Dying = kTrue;
}

// Flying spike i of stage 21 turns at the walls (block 3 left, block 15 right).
void TurnAtWalls(GameState& s, int i, i16& step) {
    if (s.SpikeX[i] > s.BlockX[15]) Reverse(step);
    if (s.SpikeX[i] < s.BlockX[3]) Reverse(step);
}

// Stage 21: a spiked ceiling (blocks 15-26) sinks once she passes block 27;
// spikes 5-10 fly to and fro beneath it.
void Stage21(GameState& s) {
    for (int i = 15; i <= 26; ++i) {
        s.SpikeX[i] = s.BlockX[i];
        s.SpikeY[i] = s.BlockY[i] + 32;
    }
    if (s.HeroX >= s.BlockX[27]) s.Stage21Trigger = kTrue;
    if (s.Stage21Trigger == kTrue && s.BlockY[15] < s.BlockY[27] - 64) {
        for (int i = 15; i <= 26; ++i) s.BlockY[i] += 1;
        s.BlockX[71] = s.BlockX[15];
        s.BlockY[71] = s.BlockY[15] - 32;
    }

    s.SpikeX[5] += s.Stage21Spike5Step;
    TurnAtWalls(s, 5, s.Stage21Spike5Step);
    s.SpikeX[6] += s.Stage21Spike6Step;
    TurnAtWalls(s, 6, s.Stage21Spike6Step);

    // Spike 7 chases her along the floor but turns short of the right wall
    // whenever it is not above her.
    s.SpikeX[7] += s.Stage21Spike7Step;
    if (s.SpikeY[7] < s.HeroY) {
        if (s.SpikeX[7] > s.BlockX[15]) Reverse(s.Stage21Spike7Step);
    } else {
        if (s.SpikeX[7] > s.BlockX[15] - 28) s.SpikeX[7] = s.BlockX[15] - 64;
        if (s.SpikeX[7] > s.BlockX[15] - 34) Reverse(s.Stage21Spike7Step);
    }
    if (s.SpikeX[7] < s.BlockX[3]) Reverse(s.Stage21Spike7Step);

    struct Flyer {
        int slot;
        i16& dx;
        i16& dy;
        int sign;
    };
    Flyer flyers[] = {{8, s.Stage21Spike8StepX, s.Stage21Spike8StepY, 1},
                      {9, s.Stage21Spike9StepX, s.Stage21Spike9StepY, 1},
                      {10, s.Stage21Spike10StepX, s.Stage21Spike10StepY, -1}};
    for (Flyer& f : flyers) {
        s.SpikeX[f.slot] += f.sign * f.dx;
        s.SpikeY[f.slot] += f.sign * f.dy;
        TurnAtWalls(s, f.slot, f.dx);
        if (s.SpikeY[f.slot] > s.BlockY[62] - 32) Reverse(f.dy);
        if (s.SpikeY[f.slot] < s.BlockY[62] - 300) Reverse(f.dy);
    }
}

// Stage 22: a sweeping spike, two circling spikes, a spinning bar, and a trap
// that shuts behind her: a wall (76, 77) rises and the spiked ceiling 26-35
// comes down one block after the other.
void Stage22(GameState& s) {
    s.SpikeX[17] += s.Stage22SpikeStep;
    if (s.SpikeX[17] >= s.BlockX[84] - 32) Reverse(s.Stage22SpikeStep);
    if (s.SpikeX[17] <= s.BlockX[78] - 96) Reverse(s.Stage22SpikeStep);

    if (s.HeroY > s.BlockY[2] + 80) s.Dying = kTrue;

    const double t = Tick(s);
    s.SpikeX[20] = Round(s.BlockX[3] + 32 * std::sin(t / 6));
    s.SpikeY[20] = Round(s.BlockY[3] + 32 * std::cos(t / 6));
    s.SpikeX[21] = Round(s.BlockX[4] + 32 * std::sin(t / 5));
    s.SpikeY[21] = Round(s.BlockY[4] + 32 * std::cos(t / 5));

    const int hubY = s.BlockY[10] - 96;
    s.SpikeX[0] = Round(s.BlockX[10] + 32 * std::sin(t / 3));
    s.SpikeY[0] = Round(hubY + 32 * std::cos(t / 3));
    s.SpikeX[1] = Round(s.BlockX[10] + 64 * std::sin(t / 3));
    s.SpikeY[1] = Round(hubY + 64 * std::cos(t / 3));
    s.SpikeX[2] = s.BlockX[10];
    s.SpikeY[2] = hubY;

    for (int i = 3; i <= 12; ++i) {
        s.SpikeX[i] = s.BlockX[i + 23];
        s.SpikeY[i] = s.BlockY[i + 23] + 32;
    }

    if (s.HeroX > s.BlockX[26] - 16) s.Stage22Trigger = kTrue;

    s.BlockX[41] = s.BlockX[26];
    s.BlockX[42] = s.BlockX[26];
    s.BlockY[41] = s.BlockY[26] - 32;
    s.BlockY[42] = s.BlockY[26] - 64;
    s.BlockX[43] = s.BlockX[35];
    s.BlockX[44] = s.BlockX[35];
    s.BlockY[43] = s.BlockY[35] - 32;
    s.BlockY[44] = s.BlockY[35] - 64;

    if (s.Stage22Trigger == kTrue) {
        s.BlockX[76] = s.BlockX[26] - 32;
        s.BlockX[77] = s.BlockX[26] - 32;
        s.BlockY[76] = s.BlockY[2] - 32;
        s.BlockY[77] = s.BlockY[76] - 32;
        if (s.BlockY[26] < s.BlockY[2] - 64) s.BlockY[26] += 5;
        for (int j = 27; j <= 35; ++j)
            if (s.BlockY[j - 1] > s.BlockY[2] - 96 && s.BlockY[j] < s.BlockY[2] - 64) s.BlockY[j] += 5;
    }

    // The play area's sides are walls on this stage.
    if (s.HeroX < 40) s.LeftFree = kFalse;
    if (s.HeroX > 310) s.RightFree = kFalse;
}

// Stage 80: the bridge 2-13 drops away block by block once she passes block 3;
// spring 1 rides lift 117; spikes 10 and 11 swing around springs 3 and 5.
void Stage80(GameState& s) {
    if (s.HeroY > 336) s.Dying = kTrue;
    if (s.BlockX[3] < s.HeroX) s.Stage80Trigger = kTrue;
    if (s.Stage80Trigger == kTrue && s.BlockY[2] < 800) s.BlockY[2] += 8;
    for (int k = 2; k <= 12; ++k)
        if (s.BlockY[k + 1] + 40 < s.BlockY[k] && s.BlockY[k + 1] < 800) s.BlockY[k + 1] += 7;
    s.SpringY[1] = s.BlockY[117] - 32;
    const double a = Tick(s) / 3;
    s.SpikeX[10] = Round(s.SpringX[3] - 38 * std::sin(a));
    s.SpikeY[10] = Round(s.SpringY[3] + 38 * std::cos(a));
    s.SpikeX[11] = Round(s.SpringX[5] + 38 * std::sin(a));
    s.SpikeY[11] = Round(s.SpringY[5] + 38 * std::cos(a));
}

// Stage 81: spike 15 sweeps between blocks 56 and 5, faster for good once she
// is left of block 42.
void Stage81(GameState& s) {
    s.SpikeX[15] += s.Stage81SpikeStep;
    if (s.SpikeX[15] > s.BlockX[5]) Reverse(s.Stage81SpikeStep);
    if (s.SpikeX[15] < s.BlockX[56]) Reverse(s.Stage81SpikeStep);
    if (s.HeroX < s.BlockX[42]) {
        if (s.Stage81SpikeStep == 15)
            s.Stage81SpikeStep = 27;
        else if (s.Stage81SpikeStep == -15)
            s.Stage81SpikeStep = -27;
    }
}

}  // namespace

// Stages 13 and 14 test the number alone, so they also act in a bonus stage
// entered after them.
void Stage13And14Scripts(Game& g) {
    GameState& s = g.s;
    if (s.StageNo == 13 && s.PlayPhase == kPlaying) Stage13(s);
    if (s.StageNo == 14 && s.PlayPhase == kPlaying) Stage14(s);
}

// Stage 15's play area wraps around left and right, in every phase.
void Stage15Wrap(Game& g) {
    GameState& s = g.s;
    if (s.StageNo != 15) return;
    if (s.HeroX > 330) s.HeroX = -20;
    if (s.HeroX < -22) s.HeroX = 320;
}

void StageScripts(Game& g) {
    GameState& s = g.s;
    if (Scripted(s, 16)) Stage16(s);
    if (Scripted(s, 12)) Stage12(s);
    if (Scripted(s, 17)) Stage17(s);
    if (Scripted(s, 18)) Stage18(s);
    if (Scripted(s, 19)) Stage19(s);
    if (Scripted(s, 20)) Stage20(s);
    if (Scripted(s, 21)) Stage21(s);
    if (Scripted(s, 22)) Stage22(s);
    if (Scripted(s, 80)) Stage80(s);
    if (Scripted(s, 81)) Stage81(s);
    // Stage 8 has no floor at the bottom: falling out kills, in any phase.
    if (s.StageNo == 8 && s.BonusDraw < kFirstBonusDraw && s.HeroY > 330) s.Dying = kTrue;
}

}  // namespace pelo
