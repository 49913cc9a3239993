/*
 * Secret input and stage switch steps that do nothing when called.
 */
#include "engine/frame_logic.h"

namespace pelo {

void SecretInputs(Game&) {}
void PendingStageSwitch(Game&) {}

}  // namespace pelo
