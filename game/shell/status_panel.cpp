/*
 * Lays out the status panel and paints its icons. The title and captions are child labels that
 * draw themselves, while the panel paints the two icons in paintEvent. IconRects gives the same
 * two rectangles to callers that want only the icons repainted.
 */
#include "shell/status_panel.h"

#include <QPainter>

#include "shell/look.h"
#include "shell/zoom.h"

namespace pelo::shell {
namespace {

// The parent owns the label, so callers may drop the returned pointer, as they do for the fixed
// captions.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, QRect place, const QColor& colour,
                  const QFont& font, Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    label->setFont(font);
    label->setAlignment(align);
    label->setAutoFillBackground(false);  // transparent over the black panel
    return label;
}

}  // namespace

// The icons are kept for every repaint; the lettering is handed to its label as a pixmap and not
// stored.
StatusPanel::StatusPanel(QWidget* parent, QImage heroIcon, QImage donutIcon, QImage lettering)
    : QWidget(parent), heroIcon_(std::move(heroIcon)), donutIcon_(std::move(donutIcon)) {
    setObjectName(QStringLiteral("Picture4"));
    setGeometry(323, 0, 89, 233);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    auto* title = new QLabel(this);
    title->setObjectName(QStringLiteral("Picture6"));
    title->setGeometry(0, 16, 81, 49);
    title->setPixmap(QPixmap::fromImage(lettering));

    const QFont plain = PointFont(kGothic, 12);
    const QFont big = PointFont(kGothic, 14.25, true);
    // The values are right-aligned in boxes ending at the same x, 40 + 33 = 48 + 25 = 73, so their
    // last digits line up and longer numbers grow leftwards.
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignTop;
    MakeLabel(this, "Label4", QStringLiteral("Stage"), {8, 96, 49, 25}, Qt::red, plain);
    stageLabel = MakeLabel(this, "Label5", QStringLiteral("1"), {40, 96, 33, 17}, Qt::white, big, right);
    MakeLabel(this, "Label1", QStringLiteral("x"), {40, 160, 9, 25}, Qt::white, plain);
    livesLabel = MakeLabel(this, "Zankilabel", QStringLiteral("3"), {48, 160, 25, 17}, Qt::white, big, right);
    MakeLabel(this, "Label2", QStringLiteral("x"), {40, 200, 9, 25}, Qt::white, plain);
    donutsLabel = MakeLabel(this, "Label3", QStringLiteral("0"), {48, 200, 25, 17}, Qt::white, big, right);
}

namespace {
// Unzoomed panel coordinates, multiplied by the zoom at each use.
constexpr QPoint kHeroIconAt{2, 145};
constexpr QPoint kDonutIconAt{4, 190};
}  // namespace

// Must match the rectangles drawn in paintEvent, or a partial repaint would leave part of an icon
// stale. At zoom 2 the donut's corner is (8, 380).
QRegion StatusPanel::IconRects() const {
    const int z = ZoomOf(this);
    return QRegion(QRect(kHeroIconAt * z, heroIcon_.size() * z)) +
           QRegion(QRect(kDonutIconAt * z, donutIcon_.size() * z));
}

void StatusPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    // Whole zoomed pixels: nearest neighbour, never smoothed.
    const int z = ZoomOf(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(QRect(kHeroIconAt * z, heroIcon_.size() * z), heroIcon_);
    p.drawImage(QRect(kDonutIconAt * z, donutIcon_.size() * z), donutIcon_);
}

}  // namespace pelo::shell
