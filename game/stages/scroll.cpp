/*
 * Defines three scrolling functions whose empty bodies leave the game unchanged.
 */
#include "stages/scroll.h"

namespace pelo {

void ScrollStep(Game&) {}
void ShiftWorldX(GameState&, int) {}
void ShiftWorldY(GameState&, int) {}

}  // namespace pelo
