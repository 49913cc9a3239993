/*
 * Builds the black side panel and paints its two icons. The lettering, captions and counts are
 * child labels made once in the constructor; the public ones are left for the window to update.
 * The icons are not widgets but are drawn in the paint event, at places scaled by the current
 * zoom. A language change renews the one translated word.
 */
#include "qt/status_panel.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

#include "play/panel.h"
#include "qt/zoom.h"
#include "qtkit/look.h"

namespace pelo::shell {
namespace {

QRect Rect(const Placement& p) { return {p.x, p.y, p.width, p.height}; }
// Scales position and size alike: {10, 20, 32, 32} at zoom 2 becomes {20, 40, 64, 64}. The
// constructor uses the unscaled form above.
QRect ZoomedRect(const Placement& p, int z) { return {p.x * z, p.y * z, p.width * z, p.height * z}; }

}  // namespace

StatusPanel::StatusPanel(QWidget* parent, QImage heroIcon, QImage donutIcon, QImage lettering)
    : QWidget(parent), heroIcon_(std::move(heroIcon)), donutIcon_(std::move(donutIcon)) {
    setObjectName(QStringLiteral("Picture4"));
    setGeometry(Rect(kPanelPlace));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    auto* title = new QLabel(this);
    title->setObjectName(QStringLiteral("Picture6"));
    title->setGeometry(Rect(kPanelLetteringPlace));
    title->setPixmap(QPixmap::fromImage(lettering));

    const QFont plain = qtkit::PointFont(qtkit::kPropGothic, 12);
    const QFont big = qtkit::PointFont(qtkit::kPropGothic, 14.25, true);
    // Counts are right-aligned, so a number that gains a digit grows to the left and its last
    // digit stays put.
    auto count = [&](const char* name, QRect place, const QString& text) {
        qtkit::TextLabel* label = qtkit::MakeLabel(this, name, place, text, big, Qt::white);
        label->SetAlignment(Qt::AlignRight);
        return label;
    };
    // Created empty; Retranslate at the end of the constructor fills it, and must come after this
    // line because it uses the pointer.
    stageWord_ = qtkit::MakeLabel(this, "Label4", {8, 96, 49, 25}, {}, plain, Qt::red);
    stageLabel = count("Label5", {40, 96, 33, 17}, QStringLiteral("1"));
    qtkit::MakeLabel(this, "Label1", {40, 160, 9, 25}, QStringLiteral("x"), plain, Qt::white);
    livesLabel = count("Zankilabel", {48, 160, 25, 17}, QStringLiteral("3"));
    qtkit::MakeLabel(this, "Label2", {40, 200, 9, 25}, QStringLiteral("x"), plain, Qt::white);
    donutsLabel = count("Label3", {48, 200, 25, 17}, QStringLiteral("0"));
    Retranslate();
}

void StatusPanel::Retranslate() { stageWord_->SetText(tr("Stage")); }

void StatusPanel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Retranslate();
    QWidget::changeEvent(event);
}

// Has to name the same rectangles paintEvent draws into, or a repaint limited to this region would
// leave part of an icon old.
QRegion StatusPanel::IconRects() const {
    const int z = ZoomOf(this);
    return QRegion(ZoomedRect(kPanelHeroIcon.place, z)) + QRegion(ZoomedRect(kPanelDonutIcon.place, z));
}

void StatusPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
    // Whole zoomed pixels: nearest neighbour, never smoothed.
    const int z = ZoomOf(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(ZoomedRect(kPanelHeroIcon.place, z), heroIcon_);
    p.drawImage(ZoomedRect(kPanelDonutIcon.place, z), donutIcon_);
}

}  // namespace pelo::shell
