#include "shell/play_area.h"

#include <cstring>

#include <QKeyEvent>
#include <QPainter>

#include "core/game.h"
#include "flow/input.h"

namespace pelo::shell {

PlayArea::PlayArea(QWidget* parent) : QWidget(parent), shown_(kPlayArea, kPlayArea, QImage::Format_RGB32) {
    setObjectName(QStringLiteral("Picture1"));
    setFixedSize(kPlayAreaControl, kPlayAreaControl);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    shown_.fill(Qt::black);
}

void PlayArea::Show(const PixelBuffer& backBuffer) {
    const int w = std::min(kPlayArea, backBuffer.width);
    const int h = std::min(kPlayArea, backBuffer.height);
    const size_t bytes = static_cast<size_t>(w) * sizeof(uint32_t);
    // Only the rows that changed are copied and repainted: on a still screen
    // (paused, or a quiet title moment) the frame then costs no painting at all.
    int first = -1, last = -1;
    for (int y = 0; y < h; ++y) {
        const uint32_t* from = &backBuffer.pixels[static_cast<size_t>(y) * backBuffer.width];
        uchar* to = shown_.scanLine(y);
        if (std::memcmp(to, from, bytes) == 0) continue;
        std::memcpy(to, from, bytes);
        if (first < 0) first = y;
        last = y;
    }
    if (first >= 0) update(kBorder, kBorder + first, kPlayArea, last - first + 1);
}

void PlayArea::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Sunken edge: shadow and dark shadow above and left, light below and right.
    const int w = width(), h = height();
    p.setPen(QColor(128, 128, 128));
    p.drawLine(0, 0, w - 2, 0);
    p.drawLine(0, 0, 0, h - 2);
    p.setPen(QColor(0, 0, 0));
    p.drawLine(1, 1, w - 3, 1);
    p.drawLine(1, 1, 1, h - 3);
    p.setPen(QColor(255, 255, 255));
    p.drawLine(0, h - 1, w - 1, h - 1);
    p.drawLine(w - 1, 0, w - 1, h - 1);
    p.setPen(QColor(223, 223, 223));
    p.drawLine(1, h - 2, w - 2, h - 2);
    p.drawLine(w - 2, 1, w - 2, h - 2);
    // Nearest-neighbour scaling keeps the pixels crisp at any device pixel ratio.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(QRect(kBorder, kBorder, kPlayArea, kPlayArea), shown_);
}

int GameKeyCode(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Left: return key::Left;
        case Qt::Key_Right: return key::Right;
        case Qt::Key_Up: return key::Up;
        case Qt::Key_Down: return key::Down;
        case Qt::Key_Space: return key::Space;
        default: return 0;
    }
}

void PlayArea::keyPressEvent(QKeyEvent* e) {
    const int code = GameKeyCode(e->key());
    if (code == 0) {
        QWidget::keyPressEvent(e);
        return;
    }
    // A held key's repeated presses repeat the press, as they always did.
    if (keyDown) keyDown(code);
}

void PlayArea::keyReleaseEvent(QKeyEvent* e) {
    const int code = GameKeyCode(e->key());
    if (code == 0) {
        QWidget::keyReleaseEvent(e);
        return;
    }
    // The platform's key repeat sends a release before each repeated press;
    // taking it would let go of a key that is still held.
    if (e->isAutoRepeat()) return;
    if (keyUp) keyUp(code);
}

}  // namespace pelo::shell
