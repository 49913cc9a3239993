#include "controls.h"

#include <cmath>

#include <QMouseEvent>
#include <QPainter>

namespace pelo::help {
namespace {

int Round(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

int Px(int twips) { return Round(twips / 15.0); }

QRect TwipRect(int left, int top, int width, int height) { return QRect(Px(left), Px(top), Px(width), Px(height)); }

// --- LineItem ----------------------------------------------------------------

LineItem::LineItem(QWidget* parent, const QString& name, const QLine& twips, const QColor& colour, int width,
                   bool dotted)
    : QWidget(parent), colour_(colour), width_(width < 1 ? 1 : width), dotted_(dotted) {
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    SetTwips(twips);
}

void LineItem::SetTwips(const QLine& twips) {
    twips_ = twips;
    const int x1 = Px(twips.x1()), y1 = Px(twips.y1()), x2 = Px(twips.x2()), y2 = Px(twips.y2());
    // A line covers both its end points, `width_` pixels thick to the right or below.
    setGeometry(QRect(QPoint(std::min(x1, x2), std::min(y1, y2)),
                      QSize(std::abs(x2 - x1) + width_, std::abs(y2 - y1) + width_)));
    update();
}

void LineItem::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!dotted_) {
        painter.fillRect(rect(), colour_);
        return;
    }
    const bool horizontal = width() >= height();
    const int length = horizontal ? width() : height();
    for (int i = 0; i < length; i += 2) {
        const QRect dot = horizontal ? QRect(i, 0, 1, height()) : QRect(0, i, width(), 1);
        painter.fillRect(dot, colour_);
    }
}

// --- PictureBox --------------------------------------------------------------

PictureBox::PictureBox(QWidget* parent, const QString& name, const QRect& geometry, const QColor& background,
                       bool border)
    : ClickableWidget(parent), background_(background), border_(border) {
    setObjectName(name);
    setGeometry(geometry);
}

void PictureBox::SetPicture(const QImage& picture, bool stretch) {
    picture_ = picture;
    stretch_ = stretch;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (background_.isValid()) painter.fillRect(rect(), background_);
    if (!picture_.isNull()) {
        if (stretch_) {
            painter.drawImage(rect(), picture_);
        } else {
            painter.drawImage(ClientOrigin(), picture_);
        }
    }
    if (border_) {
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// --- ListBox -----------------------------------------------------------------

void ListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QListWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) emit DoubleClicked();
}

}  // namespace pelo::help
