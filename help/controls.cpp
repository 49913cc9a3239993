#include "controls.h"

#include <cmath>

#include <QFontMetricsF>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>

namespace pelo::help {
namespace {

// Characters next to which a line may break without a blank.
bool IsWideBreakable(QChar c) { return c.unicode() >= 0x2E80; }

int Round(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

int Px(int twips) { return Round(twips / 15.0); }

QRect TwipRect(int left, int top, int width, int height) { return QRect(Px(left), Px(top), Px(width), Px(height)); }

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
            if (tooWide && !line.trimmed().isEmpty()) {
                if (IsWideBreakable(c) || breakAt < 0 || breakAt == line.size()) {
                    lines << line;
                    line.clear();
                } else {
                    lines << line.left(breakAt);
                    line = line.mid(breakAt);
                }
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
    const bool click = pressed_ && !inDoubleClick_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    inDoubleClick_ = false;
    if (click) emit Clicked();
}

void ClickableWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // The release that ends a double-click is no click of its own.
    pressed_ = true;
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

void TextLabel::SetCentred(bool centred) {
    centred_ = centred;
    update();
}

void TextLabel::SetBuddy(QWidget* buddy) {
    buddy_ = buddy;
    const QKeySequence key = QKeySequence::mnemonic(text_);
    if (key.isEmpty() || buddy == nullptr) return;
    auto* shortcut = new QShortcut(key, this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this] {
        if (buddy_ != nullptr) buddy_->setFocus(Qt::ShortcutFocusReason);
    });
}

QString TextLabel::Shown() const {
    if (buddy_ == nullptr) return text_;
    QString shown = text_;
    shown.replace(QLatin1String("&&"), QString(QChar(0x1)));
    shown.remove(QLatin1Char('&'));
    shown.replace(QChar(0x1), QLatin1Char('&'));
    return shown;
}

int TextLabel::LinePitch() const {
    const int px = font().pixelSize();
    return px > 0 ? px : QFontMetrics(font()).height();
}

QPoint TextLabel::TextOrigin() const { return border_ ? QPoint(4, 3) : QPoint(0, 0); }

QStringList TextLabel::Lines() const {
    const int inset = TextOrigin().x();
    return WrapText(Shown(), QFontMetricsF(font()), width() - 2 * inset);
}

void TextLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (background_.isValid()) painter.fillRect(rect(), background_);
    if (border_) {
        painter.setPen(Qt::black);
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
        const qreal x = centred_ ? origin.x() + (inner - metrics.horizontalAdvance(line)) / 2.0 : origin.x();
        const int baseline = origin.y() + i * LinePitch() + ascent;
        painter.drawText(QPointF(x, baseline), line);
        const int at = keyIndex - consumed;
        if (at >= 0 && at < line.size()) {
            const qreal left = x + metrics.horizontalAdvance(line.left(at));
            const qreal right = left + metrics.horizontalAdvance(line.mid(at, 1));
            painter.drawLine(QPointF(left, baseline + 1), QPointF(right - 1, baseline + 1));
        }
        consumed += static_cast<int>(line.size());
    }
}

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
