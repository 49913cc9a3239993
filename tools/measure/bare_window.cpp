// bare-qt-window (not one of the pelo-* tools): the floor of our stack. A Qt Widgets main window with a
// menu bar and a Japanese label, nothing else; the measurement script starts
// it beside the game and times both from process start to a visible window.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Pelloria bare window"));
    window.menuBar()->setNativeMenuBar(false);
    window.menuBar()
        ->addMenu(QStringLiteral("ﾒﾆｭｰ(&F)"))
        ->addAction(QStringLiteral("終了(&E)"), &app, &QApplication::quit);
    // The script recognises the window by this colour, as it does the game by its title.
    auto* label = new QLabel(QStringLiteral("ステージ"));
    label->setFixedSize(412, 321);
    label->setAutoFillBackground(true);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, QColor(25, 50, 75));
    label->setPalette(pal);
    window.setCentralWidget(label);
    window.move(141, 145);
    window.show();
    return app.exec();
}
