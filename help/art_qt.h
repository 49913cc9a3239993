#pragma once
// The help's pictures from the shared picture library, as Qt images.
#include <QCursor>
#include <QImage>

namespace pelo::help {

enum class HelpPicture { Icon, Legend, BookClosed, BookOpen, Page };

// A picture with its clear parts transparent (ARGB32); null when missing.
QImage Picture(HelpPicture picture);
// The hand over links; the arrow when the picture is missing.
QCursor HandCursor();

}  // namespace pelo::help
