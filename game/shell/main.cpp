// pelo13c: the game.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include <QApplication>

#include "pelo/cmdline.h"
#include "shell/folders.h"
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
    const std::string folderError =
        pelo::shell::EnterGameFolder(options, QCoreApplication::applicationDirPath().toStdString());
    if (!folderError.empty())
        std::fprintf(stderr, "pelo13c: %s; the settings stay in the current folder\n", folderError.c_str());
    // A file-size limit makes a save fail like a full disk, not end the game.
    std::signal(SIGXFSZ, SIG_IGN);
    pelo::shell::MainForm form;
    form.show();
    form.StartLoop();
    return app.exec();
}
