#pragma once
// Effect numbers and the short quiet period that keeps the frequent effects
// (landing, donut) from cutting off the important ones.
#include <cstdint>

namespace pelo::sound {

enum Effect : int32_t {
    EffectLanding = 1,
    EffectJump = 2,
    EffectExtraLife = 3,
    EffectDonut = 4,
    EffectSpring = 5,
    EffectWarp = 6,
    EffectDrink = 7,
    EffectPushing = 8,
    EffectDeath = 9,
    EffectSummonWarning = 10,
};

constexpr int16_t SoundLockTickLimit = 4;  // the lock ends on the 4th status tick

// Landing and donut are simply not requested while SoundLock is set (-1);
// every other effect always is.
constexpr bool EffectWanted(int32_t n, int16_t SoundLock)
{
    return !(SoundLock == -1 && (n == EffectLanding || n == EffectDonut));
}

// Setting the lock while it is set does not restart its count.
constexpr void SetSoundLock(int16_t& SoundLock)
{
    SoundLock = -1;
}

// One tick of the 80 ms status timer: counts only while locked, so the lock
// lasts 240 to 320 ms from whenever it was set.
constexpr void TickSoundLock(int16_t& SoundLock, int16_t& SoundLockTicks)
{
    if (SoundLock != -1)
        return;
    SoundLockTicks = static_cast<int16_t>(SoundLockTicks + 1);
    if (SoundLockTicks > SoundLockTickLimit) {
        SoundLock = 0;
        SoundLockTicks = 1;
    }
}

}  // namespace pelo::sound
