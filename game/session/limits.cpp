#include "session/limits.h"

#include "files/file_io.h"

namespace pelo::session {

std::string LimitsText() {
    return "A script or run is refused beyond " + files::SizeText(kMaxRunBytes) + ", a line beyond " +
           files::SizeText(kMaxLineBytes) + ", its #state beyond " + files::SizeText(kMaxStateBytes) +
           ",\nand keys held (or --frames) for more than " + std::to_string(kMaxRunFrames) + " frames.\n";
}

}  // namespace pelo::session
