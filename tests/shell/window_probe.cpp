// The game's window as pelo13c shows it, with a running account of where the
// keyboard is and where the heroine stands, for the tests that play it with
// real key events under a virtual X server. A line "stage-select" on standard
// input asks for the stage select dialog, as the secret on stage 1 would.
#include <cstdio>

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include "shell/main_form.h"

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
    QObject::connect(&watch, &QTimer::timeout, [&] {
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
        if (QByteArray(line).trimmed() == "stage-select") form.GameRef().s.PlayPhase = pelo::kStageSelect;
    });
    form.show();
    form.StartLoop();
    return app.exec();
}
