// The main window's additions beyond the game itself: zoom, and runs recorded
// to a file or replayed from one.
#include <algorithm>
#include <cstdio>

#include <QScreen>
#include <QShortcut>

#include "input/input.h"
#include "qt/main_form.h"
#include "qt/zoom.h"

namespace pelo::shell {
namespace {

// A long stop in a recorded run (a message box held the frames) is cut to this.
constexpr uint32_t kLongestReplayPause = 2000;

}  // namespace

void MainForm::CreateZoomKeys() {
    const struct {
        QList<QKeySequence> keys;
        int step;  // 0: back to 1x
    } zoomKeys[] = {{{QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}, 1},
                    {{QKeySequence(Qt::CTRL | Qt::Key_Minus)}, -1},
                    {{QKeySequence(Qt::CTRL | Qt::Key_0)}, 0}};
    for (const auto& k : zoomKeys) {
        auto* shortcut = new QShortcut(this);
        shortcut->setKeys(k.keys);
        // In the dialogs too: they follow the main window's zoom.
        shortcut->setContext(Qt::ApplicationShortcut);
        const int step = k.step;
        connect(shortcut, &QShortcut::activated, this,
                [this, step] { SetZoom(step == 0 ? kMinZoom : zoom_ + step, true); });
    }
}

void MainForm::SetZoom(int zoom, bool remember) {
    if (fullScreen_) return;  // the screen decides the zoom then
    int largest = kMaxZoom;
    if (options_.zoomFitsScreen && screen()) {
        // The frame the window manager adds does not grow with the zoom; all inside it does.
        const QSize at1x = zoom_ > 0 ? size() / zoom_ : sizeHint();
        const QSize frame = frameGeometry().size() - size();
        largest = FittingZoom(at1x, screen()->availableGeometry().size() - frame);
    }
    zoom = std::clamp(zoom, kMinZoom, largest);
    if (zoom == zoom_) return;
    zoom_ = zoom;
    ZoomWindow(this, zoom);
    for (QWidget* dialog : {static_cast<QWidget*>(waitDialog_.data()), static_cast<QWidget*>(stageSelect_.data()),
                            static_cast<QWidget*>(information_.data()), static_cast<QWidget*>(controlsDialog_.data())})
        if (dialog) ZoomWindow(dialog, zoom);
    if (remember && !options_.zoomFile.isEmpty()) {
        if (const std::string why = WriteZoom(options_.zoomFile, zoom); !why.empty())
            std::fprintf(stderr, "pelo13c: the zoom is not remembered: %s\n", why.c_str());
    }
}

uint32_t MainForm::ReplayFrame() {
    const uint32_t began = TickCount();
    if (replay_->Frame()) {
        playArea_->Show(replay_->game().backBuffer);
        const QString caption = QString::fromStdString(replay_->Caption());
        if (!caption.isEmpty() && caption != windowTitle()) setWindowTitle(caption);
        ShowSigns();
    }
    if (replay_->Done()) {
        const std::string verdict = replay_->TakeVerdict();
        if (!verdict.empty()) std::fprintf(stderr, "pelo13c: %s\n", verdict.c_str());
        return 0;
    }
    // Paced as it was recorded (or as the wait paces a script of held keys).
    const uint32_t due = std::min(replay_->TimeToNext(), kLongestReplayPause);
    const uint32_t spent = TickCount() - began;
    return spent >= due ? 0 : due - spent;
}

}  // namespace pelo::shell
