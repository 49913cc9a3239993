#include "stages/catalogue.h"

namespace pelo {

// Not designed yet: the stage plays as the title until its record is written.
std::optional<StageRecord> Stage10() { return std::nullopt; }

}  // namespace pelo
