#include "stages/catalogue.h"

namespace pelo {

// Not designed yet: the stage plays as the title until its record is written.
std::optional<StageRecord> Stage21() { return std::nullopt; }

}  // namespace pelo
