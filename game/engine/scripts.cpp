/*
 * Stage script steps with empty bodies, leaving the game as it was.
 */
#include "engine/frame_logic.h"

namespace pelo {

void Stage13And14Scripts(Game&) {}
void Stage15Wrap(Game&) {}
void StageScripts(Game&) {}

}  // namespace pelo
