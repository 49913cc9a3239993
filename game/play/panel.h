#pragma once
// The status panel beside the play area, in unzoomed pixels: where it stands
// in the window, and where its lettering and its two icons stand in it. The
// window builds the panel from these and the contact sheet shows it the same way.
#include "play/draw.h"

namespace pelo {

constexpr Placement kPanelPlace{323, 0, 89, 233};
constexpr Placement kPanelLetteringPlace{0, 16, 81, 49};  // all of the PanelLettering sheet

// Each icon is one 32x32 cell of a sheet.
struct PanelIcon {
    Placement place;
    Cell cell;
};
constexpr PanelIcon kPanelHeroIcon{{2, 145, 32, 32}, {0, 64}};  // of the heroine sheet
constexpr PanelIcon kPanelDonutIcon{{4, 190, 32, 32}, {0, 0}};  // of the donut sheet

}  // namespace pelo
