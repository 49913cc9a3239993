/*
 * Sets up the shared look of the windows: substitute fonts, fonts sized in pixels, the grey
 * background, and the zoom read from a widget property.
 */
#include "qtkit/look.h"

#include <cmath>

#include <QStringList>
#include <QVariant>
#include <QWidget>

namespace pelo::qtkit {

void InstallFontSubstitutes() {
    // The static initialiser does the work on the first call only; later calls find it done.
    static const bool done = [] {
        const QString prop = QStringLiteral("IPAPGothic"), fixed = QStringLiteral("IPAGothic");
        QFont::insertSubstitutions(kPropGothic, {prop, fixed});
        QFont::insertSubstitutions(kFixedGothic, {fixed});
        QFont::insertSubstitutions(kPopFont, {prop, fixed});
        QFont::insertSubstitutions(kAmericana, {QStringLiteral("DejaVu Serif"), prop});
        return true;
    }();
    (void)done;
}

QFont PointFont(const QString& family, double points, bool bold, bool italic) {
    QFont font(family);
    // At 96 dpi a point is 4/3 pixel: 9 points give 12 pixels, and 10 points give 13.33, rounded
    // to 13.
    font.setPixelSize(static_cast<int>(std::nearbyint(points * 96.0 / 72.0)));
    font.setBold(bold);
    font.setItalic(italic);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

void PaintFace(QWidget* widget) {
    QPalette face = widget->palette();
    face.setColor(QPalette::Window, kFaceGrey);
    widget->setPalette(face);
    widget->setAutoFillBackground(true);
}

int ZoomOf(const QWidget* widget) {
    const QVariant zoom = widget->property(kZoomProperty);
    // Only the widget's own property is read, not its parent's.
    return zoom.isValid() ? zoom.toInt() : 1;
}

}  // namespace pelo::qtkit
