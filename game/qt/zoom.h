#pragma once
// Whole-number zoom of the game's windows. Every control is placed and every
// font sized at 1x when it is built; a zoom lays them out again at N times
// that, so text is drawn at the larger size, and the pictures are scaled by
// whole pixels. The choice is the player's own, kept in the user's config
// folder, never in the settings file the game shares.
#include <string>

#include <QRect>
#include <QSize>
#include <QString>

#include "qtkit/look.h"

class QWidget;

namespace pelo::shell {

constexpr int kMinZoom = 1;
constexpr int kMaxZoom = 4;

// The player's file "zoom" in the user's folder for the game, where
// pelo.ini's user folder is; empty when there is none.
QString ZoomFile();
// The remembered zoom: kMinZoom when the file is missing or holds no zoom.
int ReadZoom(const QString& file);
// Written whole or not at all; empty, or why it could not be.
std::string WriteZoom(const QString& file, int zoom);

// The player's file "fullscreen" beside the zoom's; whether it says so
// (a missing or damaged file does not), and saved as the zoom is.
QString FullScreenFile();
bool ReadFullScreen(const QString& file);
std::string WriteFullScreen(const QString& file, bool on);

// The largest zoom up to kMaxZoom at which a window of `at1x` fits into
// `available` (never below kMinZoom).
int FittingZoom(QSize at1x, QSize available);

// Lays `window` and every control in it out at `zoom` times its 1x place,
// size and font. Controls that a layout places are left to it; a window not
// shown yet moves to `zoom` times its 1x place; a window is kept on its screen.
void ZoomWindow(QWidget* window, int zoom);

// Places a control by hand at `at1x`, its place at 1x, shown at the zoom its
// window is shown at (a control that moves when its text changes).
void PlaceAt1x(QWidget* control, QRect at1x);

// The zoom a control is shown at (1 for one never zoomed).
using qtkit::ZoomOf;

}  // namespace pelo::shell
