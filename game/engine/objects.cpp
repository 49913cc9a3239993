/*
 * Spring, ivy and crate steps with empty bodies; calls change nothing.
 */
#include "engine/frame_logic.h"

namespace pelo {

void CrateAgainstBlock(Game&, int) {}
void Springs(Game&) {}
void Ivy(Game&) {}
void CrateAgainstHero(Game&) {}
void PushingSound(Game&) {}

}  // namespace pelo
