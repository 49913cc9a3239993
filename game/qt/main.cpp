// pelo13c: the game.
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

#include <QApplication>
#include <QSocketNotifier>

#include "files/places.h"
#include "packs/pack.h"
#include "packs/pack_stages.h"
#include "pelo/cmdline.h"
#include "play/sheets.h"
#include "proof/stage_proof.h"
#include "qt/folders.h"
#include "qt/main_form.h"
#include "qt/options.h"
#include "qt/runs.h"
#include "qt/zoom.h"
#include "qtkit/language.h"

namespace {

int signalPipe[2] = {-1, -1};

void OnEndSignal(int) {
    const char byte = 0;
    if (::write(signalPipe[1], &byte, 1) < 0) {}
}

// SIGTERM, SIGINT and SIGHUP close the game as its window's close button
// does, so that a run being recorded ends whole, with its state.
void EndOnSignals(QApplication& app) {
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] {
        QApplication::closeAllWindows();
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = OnEndSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

}  // namespace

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
    if (!options.pack.empty()) {
        // The one place the game loads a pack: refused here, before any window
        // opens, unless every stage of it is proven (or the author plays it unproven).
        try {
            shell.pack = pelo::proof::LoadProvenPack(options.pack, options.unproven);
        } catch (const pelo::packs::Refusal& refusal) {
            std::fprintf(stderr, "pelo13c: %s\n", refusal.what());
            return 2;
        }
        std::error_code ec;
        shell.packPath = std::filesystem::absolute(options.pack, ec).lexically_normal().string();
        shell.packIsMap = options.packIsMap;
        shell.unproven = options.unproven;
    }
    if (!options.record.empty()) {
        // Refused before any window opens, and what is there stays as it is
        // until the game has started.
        if (const std::string why = pelo::shell::RecordedRun::Check(options.record); !why.empty()) {
            std::fprintf(stderr, "pelo13c: cannot record the run: %s\n", why.c_str());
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
    EndOnSignals(app);
    if (sheets.joinable()) sheets.join();
    const std::string folderError =
        pelo::shell::EnterGameFolder(options, QCoreApplication::applicationDirPath().toStdString());
    if (!folderError.empty())
        std::fprintf(stderr, "pelo13c: %s; the settings stay in the current folder\n", folderError.c_str());
    // A file-size limit makes a save fail like a full disk, not end the game.
    std::signal(SIGXFSZ, SIG_IGN);
    shell.zoomFile = pelo::shell::ZoomFile();
    if (shell.zoomFile.isEmpty()) {
        std::fprintf(stderr, "pelo13c: %s\n", pelo::files::NoUserFolder("the zoom is not remembered").c_str());
    } else if (options.zoom) {
        if (const std::string why = pelo::shell::WriteZoom(shell.zoomFile, *options.zoom); !why.empty())
            std::fprintf(stderr, "pelo13c: the zoom is not remembered: %s\n", why.c_str());
    }
    shell.zoom = options.zoom.value_or(pelo::shell::ReadZoom(shell.zoomFile));
    shell.fullFlash = options.fullFlash;
    pelo::qtkit::LanguageChoice language(QStringLiteral("pelo13c"), pelo::cmdline::LanguageFile(),
                                         QStringLiteral("pelo13c"));
    language.Start(options.language);
    shell.language = &language;
    shell.controlsFile = pelo::shell::ControlsFile();
    shell.fullScreenFile = pelo::shell::FullScreenFile();
    shell.fullScreen = pelo::shell::ReadFullScreen(shell.fullScreenFile);
    int status = 0;
    {
        pelo::shell::MainForm form(std::move(shell));
        form.show();
        form.StartLoop();
        status = app.exec();
    }  // a run being recorded ends here, with the window
    return status == 0 && pelo::shell::RecordedRun::AnyFailed() ? 1 : status;
}
