// pelo13c: the game.
#include <string>
#include <vector>

#include <QApplication>

#include "pelo/cmdline.h"
#include "shell/main_form.h"
#include "shell/options.h"

int main(int argc, char** argv) {
    pelo::shell::ProgramOptions options;
    const std::string error =
        pelo::shell::ParseProgramOptions(std::vector<std::string>(argv + 1, argv + argc), options);
    if (const auto status = pelo::cmdline::Answer("pelo13c", error, options.help, pelo::shell::ProgramUsage()))
        return *status;

    pelo::cmdline::QtArgv qt(argv[0], options.qtArguments);
    QApplication app(qt.argc, qt.argv.data());
    pelo::shell::MainForm form;
    form.show();
    form.StartLoop();
    return app.exec();
}
