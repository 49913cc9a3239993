#pragma once
// SDL's subsystem set-up and teardown (hints, init and quit counts) are not
// thread-safe; the sound thread and the joystick on the main thread take this
// lock around them. Only calls that return promptly run under it, and the main
// thread takes it with a time limit.
#include <mutex>

namespace pelo::sound {

inline std::timed_mutex& SdlSetupLock() {
    static std::timed_mutex lock;
    return lock;
}

}  // namespace pelo::sound
