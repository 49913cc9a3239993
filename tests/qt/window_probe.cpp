// The game's window as pelo13c shows it, with a running account of where the
// keyboard is and where the heroine stands, for the tests that play it with
// real key events under a virtual X server. A line "stage-select" on standard
// input asks for the stage select dialog, as the secret on stage 1 would; a
// line "check-picture" compares what the X server shows in the play area with
// what its paint event draws ("picture same", then the count of direct
// frames so far); a line "check-back-buffer" compares what the X server shows
// inside the play area's border with the game's back buffer, each pixel a
// whole block at the zoom ("back buffer same"). The line "direct" says the
// play area's frames go straight to the X server.
#include <cstdio>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include "qt/main_form.h"
#include "qt/play_area.h"
#include "qt/zoom.h"

namespace {

void Say(const QByteArray& line) {
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    pelo::shell::MainForm form;
    QObject::connect(&app, &QApplication::focusChanged, [](QWidget*, QWidget* now) {
        if (!now) return Say("focus none");
        Say("focus " +
            (now->objectName().isEmpty() ? QByteArray(now->metaObject()->className()) : now->objectName().toUtf8()));
    });
    QTimer watch;
    QByteArray last;
    bool direct = false;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!direct && form.PlayAreaView()->DirectFrames() > 0) {
            direct = true;
            Say("direct");
        }
        const pelo::GameState& s = form.GameRef().s;
        const QByteArray line = "hero " + QByteArray::number(s.HeroX) + ' ' + QByteArray::number(s.HeroY) + " stage " +
                                QByteArray::number(s.StageNo) + " phase " + QByteArray::number(s.PlayPhase);
        if (line != last) Say(last = line);
    });
    watch.start(10);
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char line[64] = {};
        if (!std::fgets(line, sizeof line, stdin)) {
            input.setEnabled(false);
            return;
        }
        const QByteArray asked = QByteArray(line).trimmed();
        if (asked == "stage-select") form.GameRef().s.PlayPhase = pelo::kStageSelect;
        if (asked == "check-picture") {
            QWidget* area = form.PlayAreaView();
            const QImage shown =
                area->screen()->grabWindow(area->winId()).toImage().convertToFormat(QImage::Format_RGB32);
            const QImage painted = area->grab().toImage().convertToFormat(QImage::Format_RGB32);
            int differ = shown.size() == painted.size() ? 0 : -1;
            for (int y = 0; differ >= 0 && y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x) differ += shown.pixel(x, y) != painted.pixel(x, y);
            Say(differ == 0 ? QByteArray("picture same")
                            : "picture differs: " + QByteArray::number(differ) + " pixels of " +
                                  QByteArray::number(shown.width()) + 'x' + QByteArray::number(shown.height()));
            Say("direct frames " + QByteArray::number(form.PlayAreaView()->DirectFrames()));
        }
        if (asked == "check-back-buffer") {
            // Painted now, so the screen holds the frame the back buffer
            // holds; read from the top-level window, as the play area has no
            // X window of its own on Qt's path.
            pelo::shell::PlayArea* area = form.PlayAreaView();
            area->repaint();
            const int z = pelo::shell::ZoomOf(area);
            const QPoint at =
                area->mapTo(area->window(), QPoint(0, 0)) + QPoint(1, 1) * pelo::shell::PlayArea::kBorder * z;
            const int side = pelo::kPlayArea * z;
            const QImage shown = area->screen()
                                     ->grabWindow(area->window()->winId(), at.x(), at.y(), side, side)
                                     .toImage()
                                     .convertToFormat(QImage::Format_RGB32);
            const pelo::PixelBuffer& back = form.GameRef().backBuffer;
            int differ = shown.size() == QSize(side, side) ? 0 : -1;
            for (int y = 0; differ >= 0 && y < side; ++y)
                for (int x = 0; x < side; ++x) differ += ((shown.pixel(x, y) ^ back.At(x / z, y / z)) & 0xffffffu) != 0;
            Say(differ == 0 ? QByteArray("back buffer same at zoom ") + QByteArray::number(z)
                            : "back buffer differs: " + QByteArray::number(differ) + " pixels at zoom " +
                                  QByteArray::number(z));
            Say("direct frames " + QByteArray::number(area->DirectFrames()));
        }
    });
    form.show();
    form.StartLoop();
    return app.exec();
}
