/*
 * Paints a rounded, see-through text box over the play area and passes language changes on to
 * other widgets. A sign stores a function rather than a string and calls it at each paint, so a
 * repaint is enough to change its language. Showing it also raises it above its siblings.
 */
#include "qt/signs.h"

#include <QEvent>
#include <QPainter>

#include "qt/zoom.h"
#include "qtkit/look.h"

namespace pelo::shell {

Sign::Sign(QWidget* playArea, QRect at, const char* objectName) : QWidget(playArea) {
    setObjectName(QString::fromLatin1(objectName));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setFont(qtkit::PointFont(qtkit::kPropGothic, 14, true));
    setGeometry(at);
    hide();
}

void Sign::Show(std::function<QString()> text) {
    text_ = std::move(text);
    update();
    show();
    raise();
}

void Sign::Hide() { hide(); }

void Sign::changeEvent(QEvent* e) {
    if (e->type() == QEvent::LanguageChange) update();
    QWidget::changeEvent(e);
}

void Sign::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int z = ZoomOf(this);
    // Dark and half see-through, with a light edge: readable over any stage.
    const QRectF box = QRectF(rect()).adjusted(0.5 * z, 0.5 * z, -0.5 * z, -0.5 * z);
    // The pen is z wide and centred on the box's edge, hence the inset of half of z: at zoom 2 the
    // box shrinks by 1 and the line fills the outer 2 pixels.
    p.setPen(QPen(QColor(255, 255, 255, 220), z));
    p.setBrush(QColor(0, 0, 0, 170));
    p.drawRoundedRect(box, 6.0 * z, 6.0 * z);
    p.setPen(Qt::white);
    p.drawText(rect(), Qt::AlignCenter, Text());
}

LanguageWatch::LanguageWatch(QWidget* widget, std::function<void()> retranslate)
    : QObject(widget), retranslate_(std::move(retranslate)) {
    widget->installEventFilter(this);
}

bool LanguageWatch::eventFilter(QObject* watched, QEvent* e) {
    if (watched == parent() && e->type() == QEvent::LanguageChange) retranslate_();
    // False lets the widget still handle the event itself.
    return false;
}

}  // namespace pelo::shell
