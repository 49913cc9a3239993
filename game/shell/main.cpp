// pelo13c: the game.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include <QApplication>

#include "shell/folders.h"
#include "shell/main_form.h"
#include "shell/options.h"

int main(int argc, char** argv) {
    pelo::shell::ProgramOptions options;
    const std::string error =
        pelo::shell::ParseProgramOptions(std::vector<std::string>(argv + 1, argv + argc), options);
    if (!error.empty()) {
        std::fprintf(stderr, "pelo13c: %s\nTry 'pelo13c --help' for the options.\n", error.c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(pelo::shell::ProgramUsage().c_str(), stdout);
        return 0;
    }

    std::vector<char*> qtArgs{argv[0]};
    for (std::string& a : options.qtArguments) qtArgs.push_back(a.data());
    int qtArgc = static_cast<int>(qtArgs.size());
    qtArgs.push_back(nullptr);
    QApplication app(qtArgc, qtArgs.data());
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
