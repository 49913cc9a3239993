/*
 * Puts the game's picture into an X11 window through shared memory. Available and Open decide
 * whether this path can be used; Put then enlarges the changed rectangles into one of two segments
 * and asks the server to copy them from there. The segments take turns, so one can be filled while
 * the server still reads the other. Before a segment is written again, Finish makes sure the
 * server is done with it and collects the errors of its earlier puts. A false from Put tells the
 * caller that this path failed.
 */
#include "qt/x11_picture.h"

#include <algorithm>
#include <cstring>

#ifdef PELO_X11_DIRECT
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>  // xcb_poll_for_reply

#include <QGuiApplication>
#include <QSysInfo>
#endif

namespace pelo::shell {

// Copies each rectangle at block times its size; stride counts pixels, not bytes. Pixels of out
// that lie outside the rectangles keep their old content.
void ZoomRects(const QImage& picture, const std::vector<QRect>& rects, int block, uint32_t* out, int stride) {
    for (const QRect& r : rects) {
        // A rectangle wholly outside the picture becomes empty, with its bottom above its top, so
        // the row loop does not run.
        const QRect part = r & picture.rect();
        const size_t bytes = static_cast<size_t>(part.width() * block) * sizeof(uint32_t);
        for (int y = part.top(); y <= part.bottom(); ++y) {
            const auto* in = reinterpret_cast<const uint32_t*>(picture.constScanLine(y));
            // With block 2 and stride 20, the picture's pixel (3, 4) starts at 4 * 2 * 20 + 3 * 2
            // = 166.
            uint32_t* first = out + static_cast<size_t>(y * block) * static_cast<size_t>(stride) + part.left() * block;
            if (block == 1) {
                std::memcpy(first, in + part.left(), bytes);
                continue;
            }
            uint32_t* o = first;
            // Only the first output row is widened pixel by pixel; the other block - 1 rows are
            // copies of it.
            for (int x = part.left(); x <= part.right(); ++x) o = std::fill_n(o, block, in[x]);
            for (int dy = 1; dy < block; ++dy)
                std::memcpy(first + static_cast<size_t>(dy) * static_cast<size_t>(stride), first, bytes);
        }
    }
}

#ifndef PELO_X11_DIRECT

// Built without xcb: the play area always takes Qt's path.
bool X11Picture::Available() { return false; }
std::unique_ptr<X11Picture> X11Picture::Open(uint32_t) { return nullptr; }
X11Picture::~X11Picture() = default;
bool X11Picture::Put(const QImage&, const std::vector<QRect>&, int, QPoint) { return false; }

#else

namespace {

xcb_connection_t* Connection() {
    // On another platform, Wayland for instance, there is no xcb connection to ask for.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The window's pixels are what a QImage of Format_RGB32 holds: 32 bits each,
// 0x..RRGGBB in the machine's own byte order.
bool TakesRgb32(xcb_connection_t* c, uint8_t depth, xcb_visualid_t visual) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    const bool littleEndian = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
    // The pixels are sent as they lie in memory, so a server with the other byte order would read
    // the colours wrongly.
    if ((setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST) != littleEndian) return false;
    bool thirtyTwo = false;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == depth) thirtyTwo = f.data->bits_per_pixel == 32;
    if (!thirtyTwo) return false;
    // The visual is searched for on all screens, and the first entry with its id decides. An id
    // that is not found counts as unsuitable.
    for (auto s = xcb_setup_roots_iterator(setup); s.rem; xcb_screen_next(&s))
        for (auto d = xcb_screen_allowed_depths_iterator(s.data); d.rem; xcb_depth_next(&d))
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
                if (v.data->visual_id == visual)
                    return d.data->depth == depth && v.data->red_mask == 0xff0000 && v.data->green_mask == 0xff00 &&
                           v.data->blue_mask == 0xff;
    return false;
}

}  // namespace

bool X11Picture::Available() {
    if (qEnvironmentVariable("PELO_DIRECT_PUT") == QLatin1String("0")) return false;
    xcb_connection_t* c = Connection();
    if (!c) return false;
    // This reply belongs to xcb's own cache and must not be freed, unlike the replies in Open.
    const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
    return shm && shm->present;
}

std::unique_ptr<X11Picture> X11Picture::Open(uint32_t window) {
    xcb_connection_t* c = Connection();
    if (!c || xcb_connection_has_error(c)) return nullptr;
    // Asked once, both at a time.
    const auto geometryAsked = xcb_get_geometry(c, window);
    const auto attributesAsked = xcb_get_window_attributes(c, window);
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, geometryAsked, nullptr);
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(c, attributesAsked, nullptr);
    std::unique_ptr<X11Picture> picture;
    if (geometry && attributes && TakesRgb32(c, geometry->depth, attributes->visual))
        picture.reset(new X11Picture(c, window, geometry->depth));
    std::free(geometry);
    std::free(attributes);
    return picture;
}

X11Picture::X11Picture(xcb_connection_t* c, uint32_t window, uint8_t depth) : c_(c), window_(window), depth_(depth) {
    gc_ = xcb_generate_id(c_);
    const uint32_t noExposures = 0;
    xcb_create_gc(c_, gc_, window_, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
}

// The connection is Qt's and lives on, so what was created on it is given back here. The flush
// sends the requests out, as nothing later in this object would.
X11Picture::~X11Picture() {
    for (Segment& s : segments_) Free(s);
    for (unsigned question : questions_) xcb_discard_reply(c_, question);
    xcb_free_gc(c_, gc_);
    xcb_flush(c_);
}

bool X11Picture::Make(Segment& s, QSize size) {
    const size_t bytes = static_cast<size_t>(size.width()) * static_cast<size_t>(size.height()) * sizeof(uint32_t);
    s.id = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    void* at = s.id < 0 ? reinterpret_cast<void*>(-1) : shmat(s.id, nullptr, 0);
    if (at == reinterpret_cast<void*>(-1)) {
        std::fprintf(stderr, "pelo13c: no shared memory for the play area (%s); it is painted the slower way\n",
                     std::strerror(errno));
        // Reached with a valid id when only shmat failed; without the removal the segment would
        // outlive the process.
        if (s.id >= 0) shmctl(s.id, IPC_RMID, nullptr);
        s.id = -1;
        return false;
    }
    s.pixels = static_cast<uint32_t*>(at);
    s.xid = xcb_generate_id(c_);
    // The check waits for the server's answer, so its attach has been settled before the segment
    // is marked for removal below. The last argument, 1, lets the server only read the memory.
    xcb_generic_error_t* error = xcb_request_check(c_, xcb_shm_attach_checked(c_, s.xid, s.id, 1));
    // Gone once both sides let go of it, however the game ends.
    shmctl(s.id, IPC_RMID, nullptr);
    if (error) {
        // A server on another machine cannot see it.
        std::free(error);
        // The server never attached this id, so it is cleared to keep Free from sending a detach
        // for it.
        s.xid = 0;
        Free(s);
        return false;
    }
    return true;
}

// Makes a segment writable again and tells whether its last puts succeeded. Example: its puts were
// 101 and 102 and question 103 followed. If only 99 has been answered, the loop takes the oldest
// question out, and once 103 is answered, 102 lies before it and the loop ends.
bool X11Picture::Finish(Segment& s) {
    if (!s.busy) return true;
    s.busy = false;
    // Answers come in order: once a question asked after the segment's last
    // put is answered, the server has read it. The questions are asked every
    // other put, so the one needed was asked a frame or two ago and has
    // mostly come; waited for only if not, asked now only if none is out.
    while (!answered_ || !Before(s.lastPut, *answered_)) {
        if (questions_.empty()) {
            questions_.push_back(xcb_get_input_focus(c_).sequence);
            xcb_flush(c_);
        }
        const unsigned question = questions_.front();
        questions_.pop_front();
        void* reply = nullptr;
        xcb_generic_error_t* error = nullptr;
        if (!xcb_poll_for_reply(c_, question, &reply, &error)) reply = xcb_wait_for_reply(c_, question, &error);
        const bool ok = reply != nullptr;
        std::free(reply);
        std::free(error);
        if (!ok) return false;
        answered_ = question;
    }
    bool ok = true;
    for (unsigned put : s.puts) {
        // Answered in order: the outcome of each put before it is known now.
        void* reply = nullptr;
        xcb_generic_error_t* error = nullptr;
        // A put has no reply of its own: a poll that succeeds with neither reply nor error means
        // the server carried it out. The loop goes on after a failure, so that no put's outcome is
        // left uncollected.
        if (!xcb_poll_for_reply(c_, put, &reply, &error)) {
            xcb_discard_reply(c_, put);
            ok = false;
        }
        if (error) ok = false;
        std::free(reply);
        std::free(error);
    }
    s.puts.clear();
    return ok;
}

void X11Picture::Free(Segment& s) {
    if (s.busy) {
        // The server keeps its own mapping until it detaches, after the puts.
        for (unsigned put : s.puts) xcb_discard_reply(c_, put);
        s.puts.clear();
        s.busy = false;
    }
    if (s.xid) xcb_shm_detach(c_, s.xid);
    if (s.pixels) shmdt(s.pixels);
    // Back to the initial state, so the next Put finds no pixels and makes a new segment.
    s = Segment{};
}

bool X11Picture::Put(const QImage& picture, const std::vector<QRect>& rects, int block, QPoint origin) {
    if (xcb_connection_has_error(c_)) return false;
    const QSize size = picture.size() * block;
    if (size != size_) {
        // Segments are made for one exact size, so a new zoom or picture size discards both.
        for (Segment& s : segments_) Free(s);
        size_ = size;
    }
    Segment& s = segments_[next_];
    next_ = 1 - next_;
    // The failure reported here belongs to the puts made when this segment was last used, so a
    // refused put shows up in a later call, not in its own.
    if (!Finish(s)) return false;
    if (!s.pixels && !Make(s, size_)) return false;
    within_.clear();
    for (const QRect& r : rects)
        if (const QRect part = r & picture.rect(); !part.isEmpty()) within_.push_back(part);
    // Only these parts of the segment are current; the rest may hold an older frame, which is why
    // just the same rectangles are sent below.
    ZoomRects(picture, within_, block, s.pixels, size_.width());
    for (const QRect& r : within_) {
        // With block 2, a 5 by 6 rectangle at (3, 4) becomes 10 by 12 at (6, 8); with origin (100,
        // 50) it lands at (106, 58) in the window.
        const QRect d(r.topLeft() * block, r.size() * block);
        s.puts.push_back(xcb_shm_put_image_checked(
                             c_, window_, gc_, static_cast<uint16_t>(size_.width()),
                             static_cast<uint16_t>(size_.height()), static_cast<uint16_t>(d.x()),
                             static_cast<uint16_t>(d.y()), static_cast<uint16_t>(d.width()),
                             static_cast<uint16_t>(d.height()), static_cast<int16_t>(origin.x() + d.x()),
                             static_cast<int16_t>(origin.y() + d.y()), depth_, XCB_IMAGE_FORMAT_Z_PIXMAP, 0, s.xid, 0)
                             .sequence);
    }
    // Every other put a question with an answer goes behind it: once that
    // is answered, the server has read everything sent before.
    if (!s.puts.empty()) {
        s.lastPut = s.puts.back();
        s.busy = true;
        // Say put 10 is followed by question 11, put 12 by none and put 13 by question 14: the
        // answer to 11 settles 10, and the answer to 14 settles both 12 and 13.
        if (askNow_) questions_.push_back(xcb_get_input_focus(c_).sequence);
        askNow_ = !askNow_;
    }
    // xcb holds requests in a buffer; without the flush the frame could wait there until something
    // else is sent.
    xcb_flush(c_);
    return true;
}

#endif

}  // namespace pelo::shell
