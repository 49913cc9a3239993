#include "engine/frame_logic.h"

namespace pelo {

void ClearStep(Game&) {}

}  // namespace pelo
