#pragma once
// The label of the old windows, for both programs: text wrapped at the
// label's width, lines one em apart (so that a fixed-pitch text sits on an
// exact grid of cells), a transparent or solid background, an optional single
// border and an optional access key ("&x"). It reports clicks the way the old
// window system did.
#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

class QFontMetricsF;
class QShortcut;

namespace pelo::qtkit {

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
    // Qt::AlignLeft (the default), Qt::AlignHCenter or Qt::AlignRight, line by line.
    void SetAlignment(Qt::Alignment horizontal);
    Qt::Alignment Alignment() const { return alignment_; }
    // A caption with a run of blanks leaves room for another label standing in
    // it. Fonts differ in the width of a blank, so the text after the first
    // run of two or more blanks is drawn from x (in the label) on.
    void SetGapEnd(int x);
    int GapEnd() const { return gapEnd_; }  // -1: none
    // Off: each line of the text stays one line, however wide.
    void SetWrap(bool wrap);
    // The access key of the text moves the keyboard focus to the buddy; a new
    // text brings its own key.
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
    Qt::Alignment alignment_ = Qt::AlignLeft;
    int gapEnd_ = -1;
    bool wrap_ = true;
    QWidget* buddy_ = nullptr;
    QShortcut* shortcut_ = nullptr;
};

// A label as the old windows were made: named, placed, in a font and a colour,
// on a transparent background.
TextLabel* MakeLabel(QWidget* parent, const char* name, const QRect& place, const QString& text, const QFont& font,
                     const QColor& colour = Qt::black);

}  // namespace pelo::qtkit
