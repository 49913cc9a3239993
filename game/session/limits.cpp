/*
 * Words the limits on runs from the constants themselves, so that the help text follows when one
 * is changed.
 */
#include "session/limits.h"

#include "files/file_io.h"

namespace pelo::session {

std::string LimitsText() {
    return "Runs and scripts are refused beyond " + files::SizeText(kMaxRunBytes) + " a file, " +
           files::SizeText(kMaxLineBytes) + " a line,\n" + files::SizeText(kMaxStateBytes) +
           " an end state (#state) and " + std::to_string(kMaxRunFrames) + " frames.\n";
}

}  // namespace pelo::session
