#include "qt/zoom.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include "files/file_io.h"
#include "files/places.h"

namespace pelo::shell {
namespace {

// Where each control's 1x look is kept, taken the first time it is zoomed.
constexpr const char* kZoom = qtkit::kZoomProperty;
constexpr const char* kBaseGeometry = "pelo.base.geometry";
constexpr const char* kBaseFixed = "pelo.base.fixed";
constexpr const char* kBaseFont = "pelo.base.font";
constexpr const char* kBasePixmap = "pelo.base.pixmap";
constexpr const char* kBasePos = "pelo.base.pos";

template <class T>
T Base(QWidget* w, const char* name, const T& now) {
    const QVariant kept = w->property(name);
    if (kept.isValid()) return kept.value<T>();
    w->setProperty(name, QVariant::fromValue(now));
    return now;
}

// One of the game's own controls, not a part that a Qt control made for itself.
bool OwnControl(const QWidget* w) {
    const QWidget* parent = w->parentWidget();
    if (parent && (qobject_cast<const QMenuBar*>(parent) || qobject_cast<const QMenu*>(parent))) return false;
    return !w->objectName().startsWith(QLatin1String("qt_"));
}

// Placed by hand, not by a layout.
bool PlacedByHand(const QWidget* w) {
    const QWidget* parent = w->parentWidget();
    return !w->isWindow() && parent && !parent->layout() && OwnControl(w);
}

QFont Scaled(QFont font, int zoom) {
    if (font.pixelSize() > 0)
        font.setPixelSize(font.pixelSize() * zoom);
    else
        font.setPointSizeF(font.pointSizeF() * zoom);
    return font;
}

void ZoomOne(QWidget* w, int zoom) {
    w->setProperty(kZoom, zoom);
    if (w->isWindow() || w->testAttribute(Qt::WA_SetFont)) w->setFont(Scaled(Base(w, kBaseFont, w->font()), zoom));
    // A fixed size is kept by a layout too; one that a layout of the control's own sets is its business.
    if (!w->layout() && OwnControl(w) && w->minimumSize() == w->maximumSize()) {
        const QSize fixed = Base(w, kBaseFixed, w->minimumSize());
        w->setFixedSize(fixed * zoom);
    }
    if (PlacedByHand(w)) {
        const QRect base = Base(w, kBaseGeometry, w->geometry());
        w->setGeometry(QRect(base.topLeft() * zoom, base.size() * zoom));
    }
    if (auto* menu = qobject_cast<QMenu*>(w)) {
        // A style may widen the check column with the rows but not the size
        // it asks for, and shorten the captions to fit: room for one more row.
        menu->setMinimumWidth(0);
        int row = 0;
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) row = std::max(row, menu->actionGeometry(a).height());
        if (zoom > 1) menu->setMinimumWidth(menu->sizeHint().width() + row);
    }
    if (auto* label = qobject_cast<QLabel*>(w); label && !label->pixmap().isNull()) {
        // Whole device pixels: scaled here by nearest neighbour, never by the painter.
        const QPixmap base = Base(w, kBasePixmap, label->pixmap());
        const qreal ratio = label->devicePixelRatioF();
        const QSize size = base.size() * zoom * ratio;
        QPixmap scaled = QPixmap::fromImage(base.toImage().scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        scaled.setDevicePixelRatio(ratio);
        label->setPixmap(scaled);
    }
}

// A small whole number kept alone in a file: `otherwise` when the file is
// missing or holds no number from low to high.
int ReadSmallNumber(const QString& file, int low, int high, int otherwise) {
    // Never waits: a fifo or a device in its place counts as no file.
    const std::optional<std::string> text = files::ReadRegular(file.toStdString(), 16);
    if (!text) return otherwise;
    const QByteArray bytes = QByteArray::fromStdString(*text).trimmed();
    int n = 0;
    const auto [end, ec] = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), n);
    if (ec != std::errc{} || end != bytes.constData() + bytes.size() || n < low || n > high) return otherwise;
    return n;
}

QString UserFile(std::string_view name) {
    const std::optional<std::string> file = files::UserConfigFile(name);
    return file ? QString::fromStdString(*file) : QString();
}

}  // namespace

QString ZoomFile() { return UserFile("zoom"); }

int ReadZoom(const QString& file) { return ReadSmallNumber(file, kMinZoom, kMaxZoom, kMinZoom); }

std::string WriteZoom(const QString& file, int zoom) {
    return files::SaveUserConfig(file.toStdString(), std::to_string(zoom) + "\n");
}

QString FullScreenFile() { return UserFile("fullscreen"); }

bool ReadFullScreen(const QString& file) { return ReadSmallNumber(file, 0, 1, 0) == 1; }

std::string WriteFullScreen(const QString& file, bool on) {
    return files::SaveUserConfig(file.toStdString(), on ? "1\n" : "0\n");
}

int FittingZoom(QSize at1x, QSize available) {
    int zoom = kMaxZoom;
    while (zoom > kMinZoom && (at1x.width() * zoom > available.width() || at1x.height() * zoom > available.height()))
        --zoom;
    return zoom;
}

void PlaceAt1x(QWidget* control, QRect at1x) {
    // Zoomed before: the zoom lays it out from its 1x place from now on.
    if (control->property(kBaseGeometry).isValid()) control->setProperty(kBaseGeometry, at1x);
    const int zoom = ZoomOf(control);
    control->setGeometry(QRect(at1x.topLeft() * zoom, at1x.size() * zoom));
}

void ZoomWindow(QWidget* window, int zoom) {
    const bool placed = window->isVisible();
    ZoomOne(window, zoom);
    for (QWidget* w : window->findChildren<QWidget*>()) {
        // Another window (a dialog) and what is in it are zoomed on their own; a menu goes with its bar.
        const QWidget* top = w->window();
        if (top != window && !qobject_cast<const QMenu*>(top)) continue;
        ZoomOne(w, zoom);
    }
    if (window->layout()) window->layout()->activate();
    // A window that places itself (a message box over its parent) is left to do so.
    if (!placed && !window->testAttribute(Qt::WA_Moved)) return;
    if (!placed) {
        const QPoint base = Base(window, kBasePos, window->pos());
        window->move(base * zoom);
    }
    // Kept on its screen: pulled back in from the right and the bottom.
    if (const QScreen* screen = window->screen()) {
        const QRect room = screen->availableGeometry();
        const QRect frame = window->frameGeometry();
        // Never past the left or the top edge: a window larger than the room shows its top left.
        const int left = std::max(0, std::min(frame.right() - room.right(), frame.left() - room.left()));
        const int up = std::max(0, std::min(frame.bottom() - room.bottom(), frame.top() - room.top()));
        if (left > 0 || up > 0) window->move(window->pos() - QPoint(left, up));
    }
}

}  // namespace pelo::shell
