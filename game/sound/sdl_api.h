#pragma once
// SDL and SDL_mixer are opened when first needed rather than linked: linked,
// their libraries (sound servers, the synthesiser, codecs: 44 more than Qt
// loads) are mapped and relocated before the window can show. Without them
// the game runs silent and without a joystick. The calls keep their names:
// Sdl()->SDL_InitSubSystem(...), Mixer()->Mix_OpenAudio(...).
#include <SDL.h>
#include <SDL_mixer.h>

namespace pelo::sound {

// Every SDL function the game calls, for the sound and the joystick.
#define PELO_SDL_FUNCTIONS(X)        \
    X(SDL_SetHint)                   \
    X(SDL_InitSubSystem)             \
    X(SDL_QuitSubSystem)             \
    X(SDL_RWFromConstMem)            \
    X(SDL_RWclose)                   \
    X(SDL_GetAudioDeviceStatus)      \
    X(SDL_LockAudioDevice)           \
    X(SDL_UnlockAudioDevice)         \
    X(SDL_JoystickUpdate)            \
    X(SDL_FlushEvents)               \
    X(SDL_NumJoysticks)              \
    X(SDL_JoystickOpen)              \
    X(SDL_JoystickClose)             \
    X(SDL_JoystickGetAttached)       \
    X(SDL_JoystickNumAxes)           \
    X(SDL_JoystickGetAxis)           \
    X(SDL_JoystickNumButtons)        \
    X(SDL_JoystickGetButton)         \
    X(SDL_JoystickNumHats)           \
    X(SDL_JoystickGetHat)            \
    X(SDL_IsGameController)          \
    X(SDL_GameControllerOpen)        \
    X(SDL_GameControllerClose)       \
    X(SDL_GameControllerGetJoystick) \
    X(SDL_GameControllerGetAxis)     \
    X(SDL_GameControllerGetButton)

// Every SDL_mixer function the player calls.
#define PELO_MIXER_FUNCTIONS(X) \
    X(Mix_SetTimidityCfg)       \
    X(Mix_GetSoundFonts)        \
    X(Mix_Init)                 \
    X(Mix_Quit)                 \
    X(Mix_OpenAudio)            \
    X(Mix_CloseAudio)           \
    X(Mix_AllocateChannels)     \
    X(Mix_LoadWAV_RW)           \
    X(Mix_FreeChunk)            \
    X(Mix_PlayChannelTimed)     \
    X(Mix_HaltChannel)          \
    X(Mix_Playing)              \
    X(Mix_LoadMUSType_RW)       \
    X(Mix_FreeMusic)            \
    X(Mix_PlayMusic)            \
    X(Mix_PauseMusic)           \
    X(Mix_ResumeMusic)          \
    X(Mix_HaltMusic)

#define PELO_SDL_POINTER(name) decltype(&::name) name = nullptr;
struct SdlApi {
    PELO_SDL_FUNCTIONS(PELO_SDL_POINTER)
};
struct MixerApi {
    PELO_MIXER_FUNCTIONS(PELO_SDL_POINTER)
};
#undef PELO_SDL_POINTER

// The libraries' functions, opened once by the first caller on any thread;
// nullptr when a library or one of its functions is missing.
const SdlApi* Sdl();
const MixerApi* Mixer();

}  // namespace pelo::sound
