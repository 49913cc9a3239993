#include "qt/play_area.h"

#include <QDynamicPropertyChangeEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

#include "core/game.h"
#include "input/input.h"
#include "qt/changed_area.h"
#include "qt/zoom.h"

namespace pelo::shell {

PlayArea::PlayArea(QWidget* parent) : QWidget(parent), shown_(kPlayArea, kPlayArea, QImage::Format_RGB32) {
    setObjectName(QStringLiteral("Picture1"));
    setFixedSize(kPlayAreaControl, kPlayAreaControl);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    shown_.fill(Qt::black);
    // On X11 the frames skip Qt's painting (see PutDirect), which needs a
    // window of the play area's own.
    direct_ = X11Picture::Available();
    if (direct_) {
        setAttribute(Qt::WA_DontCreateNativeAncestors);
        setAttribute(Qt::WA_NativeWindow);
    }
}

void PlayArea::Show(const PixelBuffer& backBuffer, const std::vector<PixelRect>* changedAreas) {
    const bool sameBuffer = last_ == &backBuffer;
    last_ = &backBuffer;
    // Minimised, nothing is seen: the copies wait for the next paint or frame.
    if (window()->isMinimized()) {
        stale_ = shownBehind_ = true;
        return;
    }
    // Only what changed is copied and repainted: a still screen (paused, or a
    // quiet title moment) costs no painting at all, a moving sprite its blocks.
    // The frame's own word on where it may have changed holds only if every
    // frame before was shown too.
    const bool whole = stale_ || !sameBuffer || changedAreas == nullptr;
    stale_ = false;
    // Straight to the window, the frame's areas go from the back buffer as
    // they are: comparing them first would cost more than it saves. Qt's copy
    // catches up only if Qt paints.
    if (!whole && direct_) {
        const QImage view(reinterpret_cast<const uchar*>(backBuffer.pixels.data()), kPlayArea, kPlayArea,
                          backBuffer.width * static_cast<int>(sizeof(uint32_t)), QImage::Format_RGB32);
        areas_.clear();
        for (const PixelRect& r : *changedAreas) areas_.emplace_back(r.x, r.y, r.width, r.height);
        if (areas_.empty() || PutDirect(view, areas_)) {
            shownBehind_ = shownBehind_ || !areas_.empty();
            return;
        }
    }
    const ChangedBlocks changed = CopyChangedBlocks(backBuffer, shown_, whole || shownBehind_ ? nullptr : changedAreas);
    shownBehind_ = false;
    if (changed.empty()) return;
    if (PutDirect(shown_, changed)) return;
    const int z = zoom_;
    QRegion onScreen;
    for (const QRect& r : changed) onScreen += QRect((r.topLeft() + QPoint(kBorder, kBorder)) * z, r.size() * z);
    update(onScreen);
}

void PlayArea::CatchUp() {
    if (shownBehind_ && last_) CopyChanges(*last_, shown_);
    shownBehind_ = false;
}

const QImage& PlayArea::Shown() {
    CatchUp();
    return shown_;
}

bool PlayArea::Covered() const {
    for (const QObject* child : children())
        if (child->isWidgetType() && static_cast<const QWidget*>(child)->isVisible()) return true;
    return false;
}

bool PlayArea::PutDirect(const QImage& picture, const ChangedBlocks& changed) {
    // Past Qt, a frame would paint over the signs: while one shows, Qt paints both.
    if (!direct_ || Covered()) return false;
    QWindow* native = windowHandle();
    // Not on the screen: the expose that brings it paints it whole.
    if (!native || !native->isExposed()) return false;
    const qreal ratio = devicePixelRatioF();
    const int device = static_cast<int>(ratio);
    if (device != ratio) return false;  // each pixel a block of whole device pixels, or Qt's way
    if (!x11_ || x11_->Window() != winId()) {
        x11_ = X11Picture::Open(static_cast<uint32_t>(winId()));
        if (x11_) native->installEventFilter(this);
    }
    const int block = zoom_ * device;
    if (x11_ && x11_->Put(picture, changed, block, QPoint(kBorder, kBorder) * block)) {
        ++directFrames_;
        return true;
    }
    // For good, and the whole picture once through Qt.
    direct_ = false;
    x11_.reset();
    update();
    return false;
}

bool PlayArea::event(QEvent* e) {
    if (e->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName() == qtkit::kZoomProperty)
        zoom_ = ZoomOf(this);
    return QWidget::event(e);
}

bool PlayArea::eventFilter(QObject* watched, QEvent* e) {
    // Qt answers an expose from its backing store, which the direct frames
    // pass by: repainted instead, from what is shown now.
    if (direct_ && e->type() == QEvent::Expose && watched == windowHandle()) update();
    return QWidget::eventFilter(watched, e);
}

void PlayArea::paintEvent(QPaintEvent* e) {
    CatchUp();
    QPainter p(this);
    const int z = zoom_;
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
    // Scaled by nearest neighbour: each pixel stays a whole block at any zoom
    // and device pixel ratio.
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // One rectangle of the repainted region at a time: clipped to many, Qt
    // blends the picture span by span on its thread pool; to one, it copies.
    const QRect picture(z * kBorder, z * kBorder, z * kPlayArea, z * kPlayArea);
    for (const QRect& r : e->region()) {
        const QRect part = r & picture;
        if (part.isEmpty()) continue;
        // The whole picture pixels under it, each drawn as a z x z block.
        const int left = (part.left() - picture.left()) / z, top = (part.top() - picture.top()) / z;
        const int right = (part.right() - picture.left()) / z, bottom = (part.bottom() - picture.top()) / z;
        const QRect source(left, top, right - left + 1, bottom - top + 1);
        p.setClipRect(part);
        p.drawImage(QRect(picture.topLeft() + source.topLeft() * z, source.size() * z), shown_, source);
    }
}

void PlayArea::keyPressEvent(QKeyEvent* e) {
    const std::optional<Control> control = ControlOfKey(bindings, e->key());
    if (!control) {
        QWidget::keyPressEvent(e);
        return;
    }
    if (*control == Control::Pause) {
        if (!e->isAutoRepeat() && pausePressed) pausePressed();
        return;
    }
    // A held key's repeated presses repeat the press, as they always did.
    if (keyDown) keyDown(GameKeyOf(*control));
}

void PlayArea::keyReleaseEvent(QKeyEvent* e) {
    const std::optional<Control> control = ControlOfKey(bindings, e->key());
    if (!control) {
        QWidget::keyReleaseEvent(e);
        return;
    }
    // The platform's key repeat sends a release before each repeated press;
    // taking it would let go of a key that is still held.
    if (e->isAutoRepeat() || *control == Control::Pause) return;
    if (keyUp) keyUp(GameKeyOf(*control));
}

}  // namespace pelo::shell
