// pelo13c: the game.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <QApplication>

#include "shell/main_form.h"
#include "shell/options.h"
#include "shell/zoom.h"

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

    pelo::shell::ShellOptions shell;
    if (!options.replay.empty()) {
        const std::string bad = pelo::shell::LoadReplay(options.replay, shell.replay, shell.replayOptions);
        if (!bad.empty()) {
            std::fprintf(stderr, "pelo13c: %s\n", bad.c_str());
            return 2;
        }
    }
    if (!options.record.empty()) {
        // Refused before any window opens, and never a half-written old file left behind.
        if (!std::ofstream(options.record, std::ios::binary | std::ios::trunc)) {
            std::fprintf(stderr, "pelo13c: cannot write %s\n", options.record.c_str());
            return 2;
        }
        shell.recordFile = options.record;
    }

    std::vector<char*> qtArgs{argv[0]};
    for (std::string& a : options.qtArguments) qtArgs.push_back(a.data());
    int qtArgc = static_cast<int>(qtArgs.size());
    qtArgs.push_back(nullptr);
    QApplication app(qtArgc, qtArgs.data());
    shell.zoomFile = pelo::shell::ZoomFile();
    if (options.zoom) pelo::shell::WriteZoom(shell.zoomFile, *options.zoom);
    shell.zoom = options.zoom.value_or(pelo::shell::ReadZoom(shell.zoomFile));
    pelo::shell::MainForm form(std::move(shell));
    form.show();
    form.StartLoop();
    return app.exec();
}
