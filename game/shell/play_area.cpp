#include "shell/play_area.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>

#include "core/game.h"
#include "flow/input.h"
#include "shell/changed_area.h"

namespace pelo::shell {

PlayArea::PlayArea(QWidget* parent) : QWidget(parent), shown_(kPlayArea, kPlayArea, QImage::Format_RGB32) {
    setObjectName(QStringLiteral("Picture1"));
    setFixedSize(kPlayAreaControl, kPlayAreaControl);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    shown_.fill(Qt::black);
}

void PlayArea::Show(const PixelBuffer& backBuffer) {
    last_ = &backBuffer;
    // Minimised, nothing is seen: the copy waits for the next paint.
    if (window()->isMinimized()) {
        stale_ = true;
        return;
    }
    // Only what changed is copied and repainted: a still screen (paused, or a
    // quiet title moment) costs no painting at all, a moving sprite its blocks.
    const QRegion changed = CopyChanges(backBuffer, shown_);
    if (!changed.isEmpty()) update(changed.translated(kBorder, kBorder));
}

void PlayArea::paintEvent(QPaintEvent* e) {
    if (stale_ && last_) {
        CopyChanges(*last_, shown_);
        stale_ = false;
    }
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
    // One rectangle of the repainted region at a time: clipped to many, Qt
    // blends the picture span by span on its thread pool; to one, it copies.
    const QRect picture(kBorder, kBorder, kPlayArea, kPlayArea);
    for (const QRect& r : e->region()) {
        const QRect part = r & picture;
        if (part.isEmpty()) continue;
        p.setClipRect(part);
        p.drawImage(part.topLeft(), shown_, part.translated(-kBorder, -kBorder));
    }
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
