#include "engine/frame_logic.h"

namespace pelo {

void DeathStep(Game&) {}

}  // namespace pelo
