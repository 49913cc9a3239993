/*
 * Draws text labels and turns mouse events into click signals. Every setter that changes how a
 * label looks stores its value and asks for a repaint; painting then works the lines out afresh
 * from the current text, font and width, so no wrapped text is kept that could go stale. A label
 * with a buddy treats "&" as an access-key marker: Shown() strips it, the painter underlines the
 * letter after it, and a shortcut passes the focus on.
 */
#include "qtkit/labels.h"

#include <cmath>

#include <QFontMetricsF>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>

#include "qtkit/look.h"

namespace pelo::qtkit {
namespace {

// Characters next to which a line may break without a blank.
bool IsWideBreakable(QChar c) { return c.unicode() >= 0x2E80; }

// Rounds halves to the even neighbour in the default rounding mode.
int Round(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

// Goes through each paragraph one character at a time and measures the line with the next
// character added. With room for four equal characters, "ab cd" overflows at "d": breakAt is 3, so
// "ab " is finished and "c" is carried over, giving "ab " and "cd". Blanks are added unmeasured,
// which is why they may hang past the edge. An empty paragraph still gives one empty line.
QStringList WrapText(const QString& text, const QFontMetricsF& metrics, qreal width) {
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QString line;
        int breakAt = -1;  // a line may end after this many characters of `line`
        for (QChar c : paragraph) {
            if (c == QLatin1Char(' ')) {
                line += c;
                breakAt = static_cast<int>(line.size());
                continue;
            }
            const bool tooWide = metrics.horizontalAdvance(line + c) > width;
            // A word wider than the whole label runs past its edge, unbroken.
            if (tooWide && !line.trimmed().isEmpty() && (IsWideBreakable(c) || breakAt >= 0)) {
                // The whole line ends here if the new character is wide or the last break is at
                // the line's end; otherwise the unfinished word after breakAt moves down to the
                // next line.
                if (IsWideBreakable(c) || breakAt == line.size()) {
                    lines << line;
                    line.clear();
                } else {
                    lines << line.left(breakAt);
                    line = line.mid(breakAt);
                }
                // The old break position counted characters of the finished line, so it must not
                // be used on the new one.
                breakAt = -1;
                while (line.startsWith(QLatin1Char(' '))) line.remove(0, 1);
            }
            line += c;
            if (IsWideBreakable(c)) breakAt = static_cast<int>(line.size());
        }
        lines << line;
    }
    return lines;
}

// --- ClickableWidget ---------------------------------------------------------

void ClickableWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressed_ = true;
    event->accept();
}

void ClickableWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // A click needs its press on this widget and its release inside it. Both flags are cleared
    // even when the release lies outside, so that the next press starts afresh.
    const bool click = pressed_ && !inDoubleClick_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    inDoubleClick_ = false;
    if (click) emit Clicked();
}

void ClickableWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // The release that ends a double-click is no click of its own.
    pressed_ = true;
    // Qt sends this event in place of the second press. The signals therefore run Clicked,
    // DoubleClicked, and the last release only clears this flag.
    inDoubleClick_ = true;
    emit DoubleClicked();
}

// --- TextLabel ---------------------------------------------------------------

TextLabel::TextLabel(QWidget* parent, const QString& name, const QRect& geometry, const QString& text)
    : ClickableWidget(parent), text_(text) {
    setObjectName(name);
    setGeometry(geometry);
}

void TextLabel::SetText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    // Without a marker in the new text the key sequence is empty, and the shortcut then answers to
    // no key.
    if (shortcut_ != nullptr) shortcut_->setKey(QKeySequence::mnemonic(text_));
    update();
}

void TextLabel::SetTextColour(const QColor& colour) {
    if (colour == textColour_) return;
    textColour_ = colour;
    update();
}

void TextLabel::SetBackground(const QColor& colour) {
    if (colour == background_) return;
    background_ = colour;
    update();
}

void TextLabel::SetBorder(bool border) {
    border_ = border;
    update();
}

void TextLabel::SetAlignment(Qt::Alignment horizontal) {
    // Vertical flags are dropped; lines are always laid out from the top.
    alignment_ = horizontal & Qt::AlignHorizontal_Mask;
    update();
}

void TextLabel::SetWrap(bool wrap) {
    wrap_ = wrap;
    update();
}

void TextLabel::SetGapEnd(int x) {
    gapEnd_ = x;
    update();
}

void TextLabel::SetBuddy(QWidget* buddy) {
    buddy_ = buddy;
    // One shortcut serves every later buddy, because its handler reads buddy_ when the key is
    // pressed. Clearing the buddy keeps the shortcut, but it then moves no focus.
    if (buddy == nullptr || shortcut_ != nullptr) return;
    shortcut_ = new QShortcut(QKeySequence::mnemonic(text_), this);
    shortcut_->setContext(Qt::WindowShortcut);
    connect(shortcut_, &QShortcut::activated, this, [this] {
        if (buddy_ != nullptr) buddy_->setFocus(Qt::ShortcutFocusReason);
    });
}

QString TextLabel::Shown() const {
    if (buddy_ == nullptr) return text_;
    QString shown = text_;
    // A doubled "&" stands for a real one, so it is parked as character 1 while the single markers
    // are removed: "A&&B &C" is shown as "A&B C".
    shown.replace(QLatin1String("&&"), QString(QChar(0x1)));
    shown.remove(QLatin1Char('&'));
    shown.replace(QChar(0x1), QLatin1Char('&'));
    return shown;
}

int TextLabel::LinePitch() const {
    // pixelSize() is -1 for a font set in points, so the font's own height is used then.
    const int px = font().pixelSize();
    return px > 0 ? px : QFontMetrics(font()).height();
}

QPoint TextLabel::TextOrigin() const { return border_ ? QPoint(4, 3) : QPoint(0, 0); }

QStringList TextLabel::Lines() const {
    if (!wrap_) return Shown().split(QLatin1Char('\n'));
    const int inset = TextOrigin().x();
    // The inset counts on both sides: a bordered label 100 pixels wide wraps at 92.
    return WrapText(Shown(), QFontMetricsF(font()), width() - 2 * inset);
}

void TextLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (background_.isValid()) painter.fillRect(rect(), background_);
    if (border_) {
        painter.setPen(Qt::black);
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so it is
        // drawn smaller to keep the right and bottom edges visible.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    if (text_.isEmpty()) return;
    painter.setFont(font());
    painter.setPen(textColour_);
    const QFontMetricsF metrics(font());
    // Glyphs stand on a baseline one font-ascent below the top of each line.
    const int ascent = Round(metrics.ascent());
    const QPoint origin = TextOrigin();
    const int inner = width() - 2 * origin.x();

    // Where the access key's letter is, to underline it.
    int keyIndex = -1;
    // Counts characters as Shown() leaves them, with "&&" as one: in "A&&B &C" the key letter C
    // gets index 4. Without a buddy the index stays -1 and nothing is underlined.
    if (buddy_ != nullptr) {
        int shownIndex = 0;
        for (int i = 0; i < text_.size(); ++i) {
            if (text_[i] == QLatin1Char('&') && i + 1 < text_.size()) {
                if (text_[i + 1] != QLatin1Char('&')) {
                    keyIndex = shownIndex;
                    break;
                }
                ++i;
            }
            ++shownIndex;
        }
    }

    const QStringList lines = Lines();
    int consumed = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // Negative when the line is wider than the label; centred text then runs over both sides
        // and right-aligned text over the left.
        const qreal spare = inner - metrics.horizontalAdvance(line);
        const qreal x = origin.x() + (alignment_ & Qt::AlignHCenter ? spare / 2.0
                                      : alignment_ & Qt::AlignRight ? spare
                                                                    : 0.0);
        const int baseline = origin.y() + i * LinePitch() + ascent;
        const qsizetype gap = gapEnd_ >= 0 ? line.indexOf(QLatin1String("  ")) : -1;
        if (gap >= 0) {
            qsizetype tail = gap;
            while (tail < line.size() && line[tail] == QLatin1Char(' ')) ++tail;
            painter.drawText(QPointF(x, baseline), line.left(gap));
            // The gap end is kept in unzoomed pixels, hence the factor: 50 at zoom 2 is drawn from
            // 100. The part before the gap keeps its aligned place.
            painter.drawText(QPointF(gapEnd_ * ZoomOf(this), baseline), line.mid(tail));
        } else {
            painter.drawText(QPointF(x, baseline), line);
        }
        const int at = keyIndex - consumed;
        if (at >= 0 && at < line.size()) {
            const qreal left = x + metrics.horizontalAdvance(line.left(at));
            const qreal right = left + metrics.horizontalAdvance(line.mid(at, 1));
            painter.drawLine(QPointF(left, baseline + 1), QPointF(right - 1, baseline + 1));
        }
        consumed += static_cast<int>(line.size());
    }
}

TextLabel* MakeLabel(QWidget* parent, const char* name, const QRect& place, const QString& text, const QFont& font,
                     const QColor& colour) {
    auto* label = new TextLabel(parent, QString::fromUtf8(name), place, text);
    label->setFont(font);
    label->SetTextColour(colour);
    return label;
}

}  // namespace pelo::qtkit
