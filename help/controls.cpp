/*
 * Implements the help's small hand-painted controls: lines, picture boxes, a row of names under a
 * strip of pictures, and a list that signals double clicks. Setters store what is to be shown and
 * ask for a repaint; the paint events only read it. LegendCaption splits its work: SetText finds
 * the picture centres, and NamePlaces fits the names around them at each paint.
 */
#include "controls.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace pelo::help {
namespace {

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
int Round(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

// At 96 pixels to the inch a pixel is 15 twips, so 100 twips give 7 pixels.
int Px(int twips) { return Round(twips / 15.0); }

// Position and size are rounded separately, so the right edge can differ from the rounded sum:
// left 20 and width 20 end at pixel 2, though Px(40) is 3.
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
    // Painting works on the whole rectangle, so the line must be horizontal or vertical. One from
    // 0 to 150 twips with a width of 1 becomes 11 by 1 pixels.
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
        // A one-pixel pen draws the right and bottom edges just outside the given rectangle, so it
        // is shrunk by one to keep them within the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// --- LegendCaption -----------------------------------------------------------

namespace {
// Names are wider than the pictures are apart, so every other one stands a
// line lower: each then has two pictures' room.
constexpr int kRows = 2;
constexpr int kNameGap = 3;  // pixels kept clear between two names of a line
}  // namespace

LegendCaption::LegendCaption(QWidget* parent, const QString& name, const QRect& geometry, const QString& text,
                             int stripWidth)
    : QWidget(parent), stripWidth_(stripWidth) {
    setObjectName(name);
    setGeometry(geometry);
    SetText(text);
}

void LegendCaption::SetText(const QString& text) {
    // Must be set first, since Names() below splits text_.
    text_ = text;
    constexpr int kPicture = 32;
    const qsizetype count = Names().size();
    pictureCentres_.clear();
    for (qsizetype i = 0; i < count; ++i) {
        // The first picture touches the left edge of the strip and the last the right one. Five
        // names on a strip of 200 give centres 16, 58, 100, 142 and 184. A single name avoids the
        // division by zero.
        const double left = count > 1 ? static_cast<double>(i) * (stripWidth_ - kPicture) / (count - 1) : 0.0;
        pictureCentres_.push_back(Round(left) + kPicture / 2);
    }
    update();
}

QStringList LegendCaption::Names() const { return text_.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

std::vector<QRect> LegendCaption::NamePlaces() const {
    const QFontMetricsF metrics(font());
    const int height = static_cast<int>(std::ceil(metrics.height()));
    const int pitch = static_cast<int>(std::ceil(metrics.lineSpacing()));
    std::vector<QRect> places;
    // Going left to right, a name is centred under its picture unless the one before it on its
    // line, or the left edge, pushes it right.
    int freeFrom[kRows] = {};  // the first column the next name of a line may take
    for (const QString& name : Names()) {
        const size_t i = places.size();
        const int row = static_cast<int>(i % kRows);
        const int w = static_cast<int>(std::ceil(metrics.horizontalAdvance(name)));
        const int wanted = i < pictureCentres_.size() ? pictureCentres_[i] - w / 2 : freeFrom[row];
        places.emplace_back(std::max(wanted, freeFrom[row]), row * pitch, w, height);
        freeFrom[row] = places.back().right() + 1 + kNameGap;
    }
    // Back inside the right edge, each line pushing left only as far as its names allow.
    int limit[kRows] = {width(), width()};
    // Going backwards, a name moved in from the right edge pushes its neighbour only if the gap
    // gets too small. With a width of 120, a name at 70 to 129 moves to 60 to 119, and one ending
    // at 39 stays put. Names too wide for their line can end up left of column 0.
    for (size_t i = places.size(); i-- > 0;) {
        QRect& place = places[i];
        int& edge = limit[i % kRows];
        if (place.right() >= edge) place.moveRight(edge - 1);
        edge = place.left() - kNameGap;
    }
    return places;
}

void LegendCaption::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    // drawText takes a point on the baseline, so the ascent is added to the top of each place.
    const int ascent = Round(QFontMetricsF(font()).ascent());
    const QStringList names = Names();
    const std::vector<QRect> places = NamePlaces();
    for (size_t i = 0; i < places.size(); ++i) painter.drawText(places[i].topLeft() + QPoint(0, ascent), names[i]);
}

// --- ListBox -----------------------------------------------------------------

void ListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QListWidget::mouseDoubleClickEvent(event);
    // The signal names no item and is sent wherever in the list the double click lands.
    if (event->button() == Qt::LeftButton) emit DoubleClicked();
}

}  // namespace pelo::help
