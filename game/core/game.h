#pragma once
// The game record together with the pictures it draws into and the outside
// it calls through. Every step of the frame is a plain function over a Game.
#include <type_traits>

#include "core/draw_list.h"
#include "core/game_state.h"
#include "core/outside.h"
#include "core/pixels.h"
#include "core/stage_set.h"

namespace pelo {

constexpr int kPlayArea = 317;         // drawing surface of the play area
constexpr int kPlayAreaControl = 321;  // the play-area control, border included

// How play is shown, beside the record: choices that change pixels only,
// never a frame of play, and what drawing them needs to remember.
struct Presentation {
    bool fullFlash = false;       // the summon's warning: the whole area in saturated red
    int summonWarnings = 0;       // red phases of the summon's warning met so far
    bool summonRedPhase = false;  // the last frame fell in one
};

// An interface of the outside that does nothing.
template <class Interface>
Interface& Idle() {
    static Interface none;
    return none;
}

struct Game {
    GameState s;
    Presentation look;
    const StageSet* stages = nullptr;  // the stages in play: the built-in set, or a set of maps
    PixelBuffer backBuffer{kPlayAreaControl, kPlayAreaControl};  // Picture3: drawn into, then shown
    PixelBuffer background{kPlayAreaControl, kPlayAreaControl};  // Picture7: the stage's gradient
    long blits = 0;       // transfers made by the last DrawFrame, clipped ones included
    long blitPixels = 0;  // pixels they wrote

    // The frame copies the background at its start; that copy is put off to
    // the drawing, where a still picture needs none, unless the background is
    // about to change first (BackgroundToChange).
    uint64_t backgroundVersion = 0;      // one more at each change of the background
    bool backgroundCopyPending = false;  // this frame's copy is still to be made
    ShownDrawing shown;                  // what the back buffer shows, for the next frame to compare
    DrawList drawing;                    // the frame's list as it is made (kept for its room)
    std::vector<PixelRect> changed;      // where in the play area the last frame's picture may differ

    // The outside, one interface per concern (core/outside.h); each does
    // nothing until something is connected to it.
    SoundOut* sound = &Idle<SoundOut>();
    Panel* panel = &Idle<Panel>();
    Dialogs* dialogs = &Idle<Dialogs>();
    Clock* clock = &Idle<Clock>();
    SettingsFile* settings = &Idle<SettingsFile>();
    JoystickPort* joystick = &Idle<JoystickPort>();
    RandomTap* random = &Idle<RandomTap>();

    const StageSet& Stages() const {
        if (!stages) throw NoStageSet{};
        return *stages;
    }
    // The rules of the stage in play.
    const StageRules& Rules() const { return Stages().RulesOf(s.StageNo); }
};

// Connects every interface of the outside that `host` implements; the others
// stay as they were.
template <class Host>
void Connect(Game& g, Host& host) {
    if constexpr (std::is_base_of_v<SoundOut, Host>) g.sound = &host;
    if constexpr (std::is_base_of_v<Panel, Host>) g.panel = &host;
    if constexpr (std::is_base_of_v<Dialogs, Host>) g.dialogs = &host;
    if constexpr (std::is_base_of_v<Clock, Host>) g.clock = &host;
    if constexpr (std::is_base_of_v<SettingsFile, Host>) g.settings = &host;
    if constexpr (std::is_base_of_v<JoystickPort, Host>) g.joystick = &host;
    if constexpr (std::is_base_of_v<RandomTap, Host>) g.random = &host;
}

// Every interface back to doing nothing.
inline void Disconnect(Game& g) {
    g.sound = &Idle<SoundOut>();
    g.panel = &Idle<Panel>();
    g.dialogs = &Idle<Dialogs>();
    g.clock = &Idle<Clock>();
    g.settings = &Idle<SettingsFile>();
    g.joystick = &Idle<JoystickPort>();
    g.random = &Idle<RandomTap>();
}

// The background, for a step that is about to repaint it.
inline PixelBuffer& BackgroundToChange(Game& g) {
    if (g.backgroundCopyPending) {
        Blit(g.backBuffer, 0, 0, kPlayArea, kPlayArea, g.background, 0, 0, Rop::Copy);
        g.backgroundCopyPending = false;
        g.shown.valid = false;
    }
    ++g.backgroundVersion;
    return g.background;
}

// The next number of the game's generator.
inline float Rnd(Game& g) {
    const float value = NextRandom(g.s.RandomState);
    g.random->Drawn(value);
    return value;
}

// Re-seeds the generator from the clock.
inline void Randomize(Game& g) {
    const uint32_t clock = g.clock->Now();
    SeedRandom(g.s.RandomState, clock);
    g.random->Reseeded(clock);
}

}  // namespace pelo
