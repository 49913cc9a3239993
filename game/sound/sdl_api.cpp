/*
 * Opens SDL and SDL_mixer at run time and fills one table of function pointers for each. The work
 * runs once, in a static's initialiser, so a failure is remembered as nullptr and not tried again.
 */
#include "sound/sdl_api.h"

#include <dlfcn.h>

namespace pelo::sound {
namespace {

// The libraries' stable names, as the runtime packages install them.
constexpr const char* kSdlLibrary = "libSDL2-2.0.so.0";
constexpr const char* kMixerLibrary = "libSDL2_mixer-2.0.so.0";

template <class Function>
bool Take(void* library, Function& pointer, const char* name) {
    pointer = reinterpret_cast<Function>(::dlsym(library, name));
    return pointer != nullptr;
}

}  // namespace

// Each library stays open for the life of the process once opened.
#define PELO_SDL_TAKE(name) all = Take(library, loaded.name, #name) && all;

const SdlApi* Sdl() {
    static const SdlApi* const api = []() -> const SdlApi* {
        static SdlApi loaded;
        void* library = ::dlopen(kSdlLibrary, RTLD_LAZY | RTLD_LOCAL);
        if (library == nullptr) return nullptr;
        bool all = true;
        // Take stands before "&& all", so every name is looked up even after one is missing.
        PELO_SDL_FUNCTIONS(PELO_SDL_TAKE)
        return all ? &loaded : nullptr;
    }();
    return api;
}

const MixerApi* Mixer() {
    static const MixerApi* const api = []() -> const MixerApi* {
        static MixerApi loaded;
        // A non-null mixer table thus implies a non-null Sdl(), which Audio relies on when it
        // checks mix_ alone.
        if (Sdl() == nullptr) return nullptr;
        void* library = ::dlopen(kMixerLibrary, RTLD_LAZY | RTLD_LOCAL);
        if (library == nullptr) return nullptr;
        bool all = true;
        PELO_MIXER_FUNCTIONS(PELO_SDL_TAKE)
        return all ? &loaded : nullptr;
    }();
    return api;
}

#undef PELO_SDL_TAKE

}  // namespace pelo::sound
