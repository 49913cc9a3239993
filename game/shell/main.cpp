// pelo13c: the game.
#include <QApplication>

#include "shell/main_form.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    pelo::shell::MainForm form;
    form.show();
    form.StartLoop();
    return app.exec();
}
