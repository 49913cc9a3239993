#pragma once
// The play area's frames put straight into its X window from shared memory.
// Qt's own path for a widget update costs a blocking round trip to the X
// server (its shared-memory backing store waits before painting over what it
// sent last), a paint event and an extra pass of the event loop every frame;
// this costs one request per changed rectangle and one small question every
// other frame, whose answer is only waited for if it has not come in time.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

struct xcb_connection_t;

namespace pelo::shell {

// Copies the pixels of `rects` (in the picture's own coordinates) from
// `picture` into `out`, the picture enlarged `block` times (each pixel a whole
// block x block square, as the play area paints it), whose rows are `stride`
// pixels apart.
void ZoomRects(const QImage& picture, const std::vector<QRect>& rects, int block, uint32_t* out, int stride);

class X11Picture {
public:
    // False when the platform is not X11, the server lacks MIT-SHM,
    // PELO_DIRECT_PUT=0 asks for Qt's own path, or the game was built
    // without xcb.
    static bool Available();
    // For the X window `window`; null when its pixels are not 32-bit 0xRRGGBB.
    static std::unique_ptr<X11Picture> Open(uint32_t window);
    ~X11Picture();
    X11Picture(const X11Picture&) = delete;
    X11Picture& operator=(const X11Picture&) = delete;

    uint32_t Window() const { return window_; }
    // Puts `rects` of `picture`, enlarged `block` times, with the picture's
    // top left at `origin` of the window (device pixels). False when it could
    // not be (no shared memory, an error of the server): the caller falls back
    // for good.
    bool Put(const QImage& picture, const std::vector<QRect>& rects, int block, QPoint origin);

private:
    struct Segment {
        int id = -1;       // the System V segment, -1 when none
        uint32_t xid = 0;  // the server's name for it
        uint32_t* pixels = nullptr;
        unsigned lastPut = 0;        // the last request that reads it
        std::vector<unsigned> puts;  // its puts since, checked: their errors come back with them
        bool busy = false;           // the server may still read it
    };
    X11Picture(xcb_connection_t* c, uint32_t window, uint8_t depth);
    bool Make(Segment& s, QSize size);
    bool Finish(Segment& s);  // waits (only if it must) until the server is done with s
    void Free(Segment& s);

    xcb_connection_t* c_;
    uint32_t window_;
    uint8_t depth_;
    uint32_t gc_ = 0;
    std::vector<QRect> within_;  // the put's rectangles inside the picture, kept between puts
    QSize size_;                 // of the enlarged picture the segments hold
    Segment segments_[2];
    int next_ = 0;
    // Questions with an answer (GetInputFocus), asked after every other put,
    // oldest first, and the last one answered: all before it is done.
    std::deque<unsigned> questions_;
    std::optional<unsigned> answered_;
    bool askNow_ = true;
    // Request numbers wrap: a comes before b.
    static bool Before(unsigned a, unsigned b) { return static_cast<int>(a - b) < 0; }
};

}  // namespace pelo::shell
