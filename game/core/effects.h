#pragma once
// The effects the game asks the outside to play, by their number in the sound
// archive, and the short quiet period that keeps the frequent ones (landing,
// donut) from cutting off the important ones.
#include "core/game.h"

namespace pelo {

enum Effect : int32_t {
    kLandingSound = 1,
    kJumpSound = 2,
    kLifeSound = 3,
    kDonutSound = 4,
    kSpringSound = 5,
    kWarpSound = 6,
    kDrinkSound = 7,
    kPushSound = 8,
    kDeathSound = 9,
    kSummonWarning = 10
};

// The lock ends on this status tick after it was set: 240 to 320 ms later.
constexpr int kSoundLockTicks = 4;

// Starts the quiet period; setting it again while it runs does not restart its count.
inline void SetSoundLock(GameState& s) { s.SoundLock = kTrue; }

// Landing and donut are not asked for while the lock is set; every other effect always is.
inline bool EffectWanted(const GameState& s, Effect e) {
    return !(s.SoundLock == kTrue && (e == kLandingSound || e == kDonutSound));
}

inline void PlayEffect(Game& g, Effect e) {
    if (EffectWanted(g.s, e)) g.sound->PlayEffect(e);
}

// One status tick: the lock counts only while it is set.
inline void TickSoundLock(GameState& s) {
    if (s.SoundLock != kTrue) return;
    s.SoundLockTicks += 1;
    if (s.SoundLockTicks > kSoundLockTicks) {
        s.SoundLock = kFalse;
        s.SoundLockTicks = 1;
    }
}

}  // namespace pelo
