#pragma once
// The play area (object name Picture1). Shows the back buffer's 317 x 317 pixels inside a
// 2-pixel sunken border and takes the game's keys.
#include <functional>
#include <memory>
#include <vector>

#include <QImage>
#include <QWidget>

#include "core/pixels.h"
#include "qt/controls.h"
#include "qt/x11_picture.h"

namespace pelo::shell {

class PlayArea : public QWidget {
    Q_OBJECT
public:
    explicit PlayArea(QWidget* parent);

    // One copy of the back buffer to the screen (of what changed in it; with
    // changedAreas, the frame's word on where it may have changed since the
    // last Show of the same buffer).
    void Show(const PixelBuffer& backBuffer, const std::vector<PixelRect>* changedAreas = nullptr);
    // What Qt's painting shows (the last frame handed to Show).
    const QImage& Shown();
    // Frames put straight into the X window, past Qt's painting.
    int DirectFrames() const { return directFrames_; }

    // Key codes of the game's numbering, from the keys bound to the game's
    // controls; autorepeated releases never arrive.
    std::function<void(int)> keyDown;
    std::function<void(int)> keyUp;
    // The key bound to pause went down (a held key's repeats do not count).
    std::function<void()> pausePressed;
    Bindings bindings = DefaultBindings();

    static constexpr int kBorder = 2;

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    bool event(QEvent* e) override;

private:
    bool PutDirect(const QImage& picture, const std::vector<QRect>& changed);
    bool Covered() const;  // a sign lies over the picture
    void CatchUp();        // brings shown_ up to the last frame

    QImage shown_;
    const PixelBuffer* last_ = nullptr;  // the back buffer last handed to Show
    bool stale_ = false;                 // the window is behind it (Shows came while minimised)
    bool shownBehind_ = false;           // shown_ is behind it (frames went straight to the window)
    bool direct_ = false;                // frames go to the X server past Qt while this holds
    std::unique_ptr<X11Picture> x11_;
    int zoom_ = 1;              // kept as the zoom property changes: read every frame
    std::vector<QRect> areas_;  // the frame's areas, kept to spare an allocation a frame
    int directFrames_ = 0;
};

}  // namespace pelo::shell
