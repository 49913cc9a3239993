#include "shell/play_area.h"

#include <algorithm>
#include <cstring>

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

#include "core/game.h"
#include "flow/input.h"
#include "shell/zoom.h"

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
    const int z = ZoomOf(this);
    if (first >= 0) update(z * kBorder, z * (kBorder + first), z * kPlayArea, z * (last - first + 1));
}

void PlayArea::paintEvent(QPaintEvent* e) {
    QPainter p(this);
    const int z = ZoomOf(this);
    // Sunken edge, one zoomed pixel a line: shadow and dark shadow above and
    // left, light below and right.
    const int w = width() / z, h = height() / z;
    auto line = [&](int x1, int y1, int x2, int y2, QColor c) {
        p.fillRect(QRect(QPoint(x1, y1) * z, QSize(x2 - x1 + 1, y2 - y1 + 1) * z), c);
    };
    line(0, 0, w - 2, 0, QColor(128, 128, 128));
    line(0, 0, 0, h - 2, QColor(128, 128, 128));
    line(1, 1, w - 3, 1, QColor(0, 0, 0));
    line(1, 1, 1, h - 3, QColor(0, 0, 0));
    line(0, h - 1, w - 1, h - 1, QColor(255, 255, 255));
    line(w - 1, 0, w - 1, h - 1, QColor(255, 255, 255));
    line(1, h - 2, w - 2, h - 2, QColor(223, 223, 223));
    line(w - 2, 1, w - 2, h - 2, QColor(223, 223, 223));
    // Only the rows asked for, scaled by nearest neighbour: each pixel stays a
    // whole block at any zoom and device pixel ratio.
    const QRect asked = e->rect();
    const int top = std::clamp(asked.top() / z - kBorder, 0, kPlayArea);
    const int bottom = std::clamp((asked.bottom() + z) / z - kBorder, top, kPlayArea);
    if (bottom <= top) return;
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    p.drawImage(QRect(z * kBorder, z * (kBorder + top), z * kPlayArea, z * (bottom - top)), shown_,
                QRect(0, top, kPlayArea, bottom - top));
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
