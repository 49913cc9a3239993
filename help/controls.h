#pragma once
// The few kinds of control that both help windows are built from, placed in
// twips (15 to a pixel) and drawn the way the old viewer drew them.
#include <QColor>
#include <QImage>
#include <QLine>
#include <QListWidget>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

class QFontMetricsF;

namespace pelo::help {

// Twips to pixels at 96 dots per inch, to the nearest pixel (halves to even).
int Px(int twips);
QRect TwipRect(int left, int top, int width, int height);

// Splits a text into the lines a label of the given width shows: at line
// breaks, and where a line would grow too wide, after a blank or next to a
// Japanese character. Blanks at the end of a line hang past the edge.
QStringList WrapText(const QString& text, const QFontMetricsF& metrics, qreal width);

// A control that reports clicks the way the old window system did: a click on
// release, and a double-click delivers its first click before itself.
class ClickableWidget : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
signals:
    void Clicked();
    void DoubleClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
    bool inDoubleClick_ = false;
};

// A label: text wrapped at its width, lines one em apart (so that a
// fixed-pitch text sits on an exact grid of cells), a transparent or solid
// background, an optional single border and an optional access key ("&x").
class TextLabel : public ClickableWidget {
    Q_OBJECT
public:
    TextLabel(QWidget* parent, const QString& name, const QRect& geometry, const QString& text = {});

    void SetText(const QString& text);
    const QString& Text() const { return text_; }
    void SetTextColour(const QColor& colour);
    QColor TextColour() const { return textColour_; }
    void SetBackground(const QColor& colour);  // invalid: transparent
    QColor Background() const { return background_; }
    void SetBorder(bool border);
    void SetCentred(bool centred);
    // The access key of the text moves the keyboard focus to the buddy.
    void SetBuddy(QWidget* buddy);

    // The text as shown, line by line, without the access-key marker.
    QStringList Lines() const;
    int LinePitch() const;
    QPoint TextOrigin() const;  // top-left corner of the first line

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString Shown() const;

    QString text_;
    QColor textColour_ = Qt::black;
    QColor background_;
    bool border_ = false;
    bool centred_ = false;
    QWidget* buddy_ = nullptr;
};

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
