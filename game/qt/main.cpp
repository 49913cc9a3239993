// pelo13c: the game.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <QApplication>

#include "pelo/cmdline.h"
#include "play/sheets.h"
#include "qt/folders.h"
#include "qt/main_form.h"
#include "qt/options.h"
#include "qt/zoom.h"

int main(int argc, char** argv) {
    pelo::shell::ProgramOptions options;
    const std::string error =
        pelo::shell::ParseProgramOptions(std::vector<std::string>(argv + 1, argv + argc), options);
    if (const auto status = pelo::cmdline::Answer("pelo13c", error, options.help, pelo::shell::ProgramUsage()))
        return *status;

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
        // Named from where the player started us: --user-folder changes the current folder below.
        std::error_code ec;
        const std::filesystem::path absolute = std::filesystem::absolute(options.record, ec);
        shell.recordFile = ec ? options.record : absolute.string();
    }

    pelo::cmdline::QtArgv qt(argv[0], options.qtArguments);
    // The picture sheets are built beside Qt's own start-up, which needs no
    // more than one core; the window waits for them only if Qt was quicker.
    std::thread sheets;
    try {
        sheets = std::thread([] { pelo::GameSheets(); });
    } catch (const std::system_error&) {}  // then built when first needed
    QApplication app(qt.argc, qt.argv.data());
    if (sheets.joinable()) sheets.join();
    const std::string folderError =
        pelo::shell::EnterGameFolder(options, QCoreApplication::applicationDirPath().toStdString());
    if (!folderError.empty())
        std::fprintf(stderr, "pelo13c: %s; the settings stay in the current folder\n", folderError.c_str());
    // A file-size limit makes a save fail like a full disk, not end the game.
    std::signal(SIGXFSZ, SIG_IGN);
    shell.zoomFile = pelo::shell::ZoomFile();
    if (options.zoom) pelo::shell::WriteZoom(shell.zoomFile, *options.zoom);
    shell.zoom = options.zoom.value_or(pelo::shell::ReadZoom(shell.zoomFile));
    shell.fullFlash = options.fullFlash;
    pelo::shell::MainForm form(std::move(shell));
    form.show();
    form.StartLoop();
    return app.exec();
}
