#pragma once
// The game record together with the pictures it draws into and the host it
// calls out through. Every step of the frame is a plain function over a Game.
#include "core/game_state.h"
#include "core/host.h"
#include "core/pixels.h"

namespace pelo {

constexpr int kPlayArea = 317;         // drawing surface of the play area
constexpr int kPlayAreaControl = 321;  // the play-area control, border included

struct Game {
    GameState s;
    PixelBuffer backBuffer{kPlayAreaControl, kPlayAreaControl};  // Picture3: drawn into, then shown
    PixelBuffer background{kPlayAreaControl, kPlayAreaControl};  // Picture7: the stage's gradient
    Host* host = &NullHost();
    long blits = 0;       // transfers made by the last DrawFrame, clipped ones included
    long blitPixels = 0;  // pixels they wrote
    bool heroPowered = false;  // sheet the heroine was last drawn from

    Host& H() { return *host; }
    static Host& NullHost() {
        static Host none;
        return none;
    }
};

}  // namespace pelo
