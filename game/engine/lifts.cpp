#include "engine/frame_logic.h"

namespace pelo {

void Lifts(Game&) {}

}  // namespace pelo
