// pelo13c: the game.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>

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

    // QApplication takes the count by reference and goes on using the array, so qtArgc, qtArgs and
    // the strings in options they point into must outlive app. Being declared before it, they are
    // destroyed after it.
    std::vector<char*> qtArgs{argv[0]};
    for (std::string& a : options.qtArguments) qtArgs.push_back(a.data());
    int qtArgc = static_cast<int>(qtArgs.size());
    // Added after the count is taken: argv ends in a null pointer that argc leaves out.
    qtArgs.push_back(nullptr);
    QApplication app(qtArgc, qtArgs.data());
    pelo::shell::ShellOptions shellOptions;
    shellOptions.fullFlash = options.fullFlash;
    pelo::shell::MainForm form(std::move(shellOptions));
    form.show();
    form.StartLoop();
    return app.exec();
}
