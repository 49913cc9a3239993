#pragma once
// Fonts and colours of the old windows of both programs. Their layouts are in
// pixels at 96 dots per inch, so a font is held at the pixel size its point
// size had there, whatever the screen reports.
#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

namespace pelo::qtkit {

// The fonts the windows ask for by their old names.
inline const QString kPropGothic = QStringLiteral("ＭＳ Ｐゴシック");  // proportional gothic: captions, labels, boxes
inline const QString kFixedGothic = QStringLiteral("ＭＳ ゴシック");   // fixed pitch: text whose gaps others fill
inline const QString kPopFont = QStringLiteral("HG創英角ポップ体");    // lettering of titles and big buttons
inline const QString kAmericana = QStringLiteral("Americana BT");      // the Panic button

// Maps the old names onto installed faces (the IPA gothics). Safe to call again.
void InstallFontSubstitutes();

// A named font at a point size, held at the pixel size it had at 96 dpi.
QFont PointFont(const QString& family, double points, bool bold = false, bool italic = false);

// Colours of the old windows.
inline const QColor kFaceGrey(0xC0, 0xC0, 0xC0);  // the face of windows and buttons
inline const QColor kBlue(0x00, 0x00, 0xFF);
inline const QColor kRed(0xFF, 0x00, 0x00);

// Fills the widget's background with the grey face of the old windows.
void PaintFace(QWidget* widget);

// The whole-number zoom a control is shown at, kept on it under this property
// by whoever zooms the window; 1 for one never zoomed.
inline constexpr const char* kZoomProperty = "pelo.zoom";
int ZoomOf(const QWidget* widget);

}  // namespace pelo::qtkit
