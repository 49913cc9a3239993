#pragma once
// The few kinds of control that both help windows are built from, placed in
// twips (15 to a pixel) and drawn the way the old viewer drew them. Their
// labels are the label both programs share.
#include <vector>

#include <QColor>
#include <QImage>
#include <QLine>
#include <QListWidget>
#include <QRect>
#include <QString>
#include <QWidget>

#include "qtkit/labels.h"

namespace pelo::help {

using qtkit::ClickableWidget;
using qtkit::TextLabel;

// Twips to pixels at 96 dots per inch, to the nearest pixel (halves to even).
int Px(int twips);
QRect TwipRect(int left, int top, int width, int height);

// A straight line between two points given in twips, `width` pixels thick,
// solid or dotted. Clicks pass through it.
class LineItem : public QWidget {
    Q_OBJECT
public:
    LineItem(QWidget* parent, const QString& name, const QLine& twips, const QColor& colour, int width = 1,
             bool dotted = false);
    void SetTwips(const QLine& twips);
    QLine Twips() const { return twips_; }
    QColor Colour() const { return colour_; }
    bool Dotted() const { return dotted_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLine twips_;
    QColor colour_;
    int width_;
    bool dotted_;
};

// A panel or picture box: a solid background, an optional single border and
// an optional picture at its top-left corner or stretched over it.
class PictureBox : public ClickableWidget {
    Q_OBJECT
public:
    PictureBox(QWidget* parent, const QString& name, const QRect& geometry, const QColor& background,
               bool border = false);
    void SetPicture(const QImage& picture, bool stretch = false);
    // Children are placed inside the border.
    QPoint ClientOrigin() const { return border_ ? QPoint(1, 1) : QPoint(0, 0); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor background_;
    bool border_;
    QImage picture_;
    bool stretch_ = false;
};

// The caption under a legend's strip of pictures: the names of its text (they
// stand apart by blanks) each centred under its own picture, whatever the font
// makes of the blanks; every other name a line lower. Where two names of a
// line would still touch, the later one gives way to the right.
class LegendCaption : public QWidget {
    Q_OBJECT
public:
    // The strip holds one 32-pixel picture for each name, spread evenly over
    // its width: the first at its left edge, the last at its right.
    LegendCaption(QWidget* parent, const QString& name, const QRect& geometry, const QString& text, int stripWidth);

    void SetText(const QString& text);
    const QString& Text() const { return text_; }
    QStringList Names() const;
    // Where each name stands, in the caption's own pixels.
    std::vector<QRect> NamePlaces() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    int stripWidth_;
    std::vector<int> pictureCentres_;  // the middle of each picture, left to right
};

// A list box that reports every double-click on it, also off its entries.
class ListBox : public QListWidget {
    Q_OBJECT
public:
    using QListWidget::QListWidget;
signals:
    void DoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace pelo::help
