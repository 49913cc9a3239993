#pragma once
// The fonts the help windows ask for by their old names, and where they land.
#include <QFont>

namespace pelo::help {

// Proportional Japanese gothic: captions, links, boxes.
inline const char* const kPropGothic = "ＭＳ Ｐゴシック";
// Fixed-pitch gothic: the body text and everything that must fall into its gaps.
inline const char* const kFixedGothic = "ＭＳ ゴシック";
// The title lettering.
inline const char* const kPopFont = "HG創英角ポップ体";

// Maps the old names to the IPA fonts that are installed. Safe to call again.
void InstallFontSubstitutes();

// A font of `points` at 96 dots per inch, sized in whole pixels so that the
// layout, which is in pixels, does not depend on the screen's reported DPI.
QFont PointFont(const char* family, double points, bool bold = false);

}  // namespace pelo::help
