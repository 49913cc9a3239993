/*
 * Maps the Japanese font names to substitute families and builds fonts at a fixed pixel height.
 */
#include "fonts.h"

#include <cmath>

#include <QString>

namespace pelo::help {

void InstallFontSubstitutes() {
    // A static initialiser runs once, so later calls add no duplicate substitutes.
    static const bool done = [] {
        QFont::insertSubstitution(QString::fromUtf8(kPropGothic), QStringLiteral("IPAPGothic"));
        QFont::insertSubstitution(QString::fromUtf8(kFixedGothic), QStringLiteral("IPAGothic"));
        QFont::insertSubstitution(QString::fromUtf8(kPopFont), QStringLiteral("IPAPGothic"));
        return true;
    }();
    (void)done;
}

QFont PointFont(const char* family, double points, bool bold) {
    QFont font(QString::fromUtf8(family));
    // 12 points give 16 pixels, 14.25 give 19.
    font.setPixelSize(static_cast<int>(std::nearbyint(points * 96.0 / 72.0)));
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

}  // namespace pelo::help
