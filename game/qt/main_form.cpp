#include "qt/main_form.h"

#include <optional>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QShortcut>

#include "files/file_io.h"
#include "flow/commands.h"
#include "flow/entries.h"
#include "flow/music.h"
#include "flow/settings.h"
#include "flow/status_tick.h"
#include "play/panel.h"
#include "play/sheets.h"
#include "qt/keyboard.h"
#include "qt/look.h"
#include "qt/zoom.h"
#include "qtkit/art_image.h"
#include "qtkit/look.h"

namespace pelo::shell {
namespace {

const QString kSettingsNotSaved = QStringLiteral("設定ファイル pelo.ini を保存できませんでした。");
const QString kCannotRestart = QStringLiteral("pelo13c を起動できませんでした。");

}  // namespace

MainForm::MainForm(ShellOptions options) : options_(std::move(options)) {
    qtkit::InstallFontSubstitutes();
    QApplication::setFont(qtkit::PointFont(qtkit::kPropGothic, 9.75));
    clock_.start();
    if (options_.programDir.isEmpty()) options_.programDir = QCoreApplication::applicationDirPath();
    host_ = std::make_unique<QtHost>(*this, options_.programDir, options_.midi, options_.playEffect, options_.joystick);
    game_.host = host_.get();
    if (!options_.recordFile.empty()) {
        recording_ = std::make_unique<RecordedRun>(options_.recordFile);
        host_->recorder = &recording_->Rec();
    }
    game_.look.fullFlash = options_.fullFlash;

    setObjectName(QStringLiteral("main_form"));
    setWindowTitle(QString::fromStdString(kCaption));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    icon_ = qtkit::ArtImage(art::Sheet::GameIcon);
    setWindowIcon(QIcon(QPixmap::fromImage(icon_)));

    auto* client = new QWidget(this);
    client->setFixedSize(412, 321);
    qtkit::PaintFace(client);
    setCentralWidget(client);
    playArea_ = new PlayArea(client);
    playArea_->move(0, 0);
    playArea_->keyDown = [this](int code) { DeliverKey(code, true); };
    playArea_->keyUp = [this](int code) { DeliverKey(code, false); };

    keyboard_ = new KeyboardReturn(playArea_);
    CreateMenus();
    CreatePanel();
    CreatePanicButton();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(141, 145);

    frameTimer_.setSingleShot(true);
    frameTimer_.setTimerType(Qt::PreciseTimer);
    connect(&frameTimer_, &QTimer::timeout, this, &MainForm::OnFrameTimer);
    statusTimer_.setSingleShot(true);
    statusTimer_.setTimerType(Qt::PreciseTimer);
    connect(&statusTimer_, &QTimer::timeout, this, [this] { ServeTick(); });

    StartUpGame();
    if (options_.runTimers && !replay_) {
        tickBeat_.Start(TickCount());
        ArmTick();
    }
    CreateZoomKeys();
    SetZoom(options_.zoom);
    playArea_->setFocus();
}

MainForm::~MainForm() {
    game_.host = &Game::NullHost();
    // The recording ends with the window; a quit is part of it.
    if (recording_) recording_->End(game_.s);
    delete waitDialog_.data();
    delete stageSelect_.data();
    delete information_.data();
}

// ---- construction ----

void MainForm::CreateMenus() {
    menuBar()->setNativeMenuBar(false);
    auto add = [this](QMenu* menu, Command c, const char* name, const QString& caption, void (MainForm::*slot)()) {
        auto* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [this, slot, c] {
            const std::optional<session::Menu> played = ScriptCommand(c);
            // A replay plays itself: only leaving, help and information are the viewer's.
            if (replay_ && played && c != Command::Quit) return;
            Guarded([&] { (this->*slot)(); });
            // A restart that started its new copy ended this run instead.
            if (played && Rec() && !(c == Command::Restart && unloaded_)) Rec()->Choose(*played);
        });
        actions_[c] = action;
        return action;
    };
    QMenu* menu = menuBar()->addMenu(QStringLiteral("ﾒﾆｭｰ(&F)"));
    menu->setObjectName(QStringLiteral("Menu_Tag"));
    add(menu, Command::Start, "Start_Menu", QStringLiteral("始めから(&S)"), &MainForm::OnStart);
    add(menu, Command::Pause, "Pause_Menu", QString::fromStdString(kPauseCaption), &MainForm::OnPause);
    menu->addSeparator()->setObjectName(QStringLiteral("Haihun00"));
    add(menu, Command::BackToTitle, "Modoru_menu", QStringLiteral("タイトルに戻る(&B)"), &MainForm::OnBackToTitle);
    menu->addSeparator()->setObjectName(QStringLiteral("Haihun2"));
    add(menu, Command::Summon, "Syokan", QStringLiteral("トゲ召喚 !!(&T)"), &MainForm::OnSummon);
    menu->addSeparator()->setObjectName(QStringLiteral("Haihun"));
    add(menu, Command::Joystick, "Joy_menu", QStringLiteral("ｼﾞｮｲｽﾃｨｯｸ"), &MainForm::OnJoystick);
    add(menu, Command::Quit, "Owari_Menu", QStringLiteral("終了(&E)"), &MainForm::OnQuit);

    QMenu* speed = menuBar()->addMenu(QStringLiteral("ｽﾋﾟｰﾄﾞ&S)"));
    speed->setObjectName(QStringLiteral("Speed_menu"));
    add(speed, Command::WaitSetting, "Wat_menu", QStringLiteral("ｳｪｲﾄ調節(&W)"), &MainForm::OnWaitMenu);
    add(speed, Command::Restart, "Osoi_menu", QStringLiteral("異常に遅い時(&X)"), &MainForm::OnRestart);

    QMenu* other = menuBar()->addMenu(QStringLiteral("その他(&O)"));
    other->setObjectName(QStringLiteral("Sonota_Tag"));
    add(other, Command::Help, "help_menu", QStringLiteral("ﾍﾙﾌﾟ(&H)"), &MainForm::OnHelp);
    add(other, Command::Information, "Info_Menu", QStringLiteral("情報(&I)"), &MainForm::OnInformation);
    keyboard_->Watch(menuBar());
}

void MainForm::CreatePanel() {
    const Sheets& sheets = GameSheets();
    auto icon = [](const PixelBuffer& sheet, const PanelIcon& i) {
        return SheetImage(sheet, i.cell.x, i.cell.y, i.place.width, i.place.height);
    };
    statusPanel_ = new StatusPanel(
        centralWidget(), icon(sheets.heroine, kPanelHeroIcon), icon(sheets.donut, kPanelDonutIcon),
        SheetImage(sheets.panelLettering, 0, 0, kPanelLetteringPlace.width, kPanelLetteringPlace.height));
}

void MainForm::CreatePanicButton() {
    panicButton_ = new QPushButton(QStringLiteral("Panic !!"), centralWidget());
    panicButton_->setObjectName(QStringLiteral("Command1"));
    panicButton_->setGeometry(324, 236, 89, 85);
    panicButton_->setFont(qtkit::PointFont(qtkit::kAmericana, 14.25, true, true));
    connect(panicButton_, &QPushButton::clicked, this, [this] {
        if (replay_) return;
        Guarded([&] { OnPanic(); });
        if (Rec()) Rec()->Choose(session::Menu::Panic);
    });
}

void MainForm::StartUpGame() {
    if (options_.replay) {
        // The run's own game, shown and heard through this window.
        replay_ = std::make_unique<ReplayedRun>(options_.replay, options_.replayOptions, host_.get());
        playArea_->Show(replay_->game().backBuffer);
        return;
    }
    if (Rec()) Rec()->Begin(game_.s.RandomState);
    StartUp(game_);
    if (Rec()) Rec()->Started(game_.s);
    playArea_->Show(game_.backBuffer);
}

// ---- the frame loop ----

void MainForm::StartLoop() { ArmFrame(0); }

void MainForm::ArmFrame(uint32_t ms) {
    if (unloaded_) return;
    frameTimer_.start(static_cast<int>(std::min<uint32_t>(ms, 1000000)));
}

void MainForm::OnFrameTimer() {
    if (unloaded_) return;
    if (replay_) {
        if (const uint32_t wait = ReplayFrame(); !replay_->Done()) ArmFrame(wait);
        return;
    }
    RefreshCaption();            // the last pass of the previous frame's wait
    if (suspended_ > 0) return;  // re-armed when the message box closes
    // A wait longer than one shot of the timer goes on.
    const uint32_t now = TickCount();
    if (const uint32_t left = RemainingWait(game_.s, now); left > 0) return ArmFrame(left);
    // A status tick near the frame shares its wake-up, in the order their times fall.
    const TickBeat::AtFrame tick =
        statusTimer_.isActive() ? tickBeat_.ServedAtFrame(now, game_.s.WaitMs) : TickBeat::AtFrame::No;
    if (tick == TickBeat::AtFrame::Before) ServeTick();
    Frame();
    if (tick == TickBeat::AtFrame::After) ServeTick();
    RefreshCaption();  // the first pass of this frame's wait
    // Events are served until the frame's wait has run out, then the next frame.
    ArmFrame(RemainingWait(game_.s, TickCount()));
}

void MainForm::Frame() {
    if (replay_) {
        ReplayFrame();
        return;
    }
    // Minimised, the frame keeps its pace and its state but draws nothing.
    const bool unseen = isMinimized();
    if (unseen)
        RunFrameUnseen(game_, GameSheets());
    else
        RunFrame(game_, GameSheets());
    if (Rec()) Rec()->Frame();
    // A picture that did not change is neither compared nor sent.
    if (unseen || !game_.changed.empty()) playArea_->Show(game_.backBuffer, &game_.changed);
    host_->FrameDone();
}

void MainForm::RefreshCaption() {
    const uint32_t now = TickCount();
    if (const auto caption = RefreshFps(game_.s, now)) {
        if (Rec()) {
            Rec()->Reading(now);
            Rec()->CaptionRefreshed();
        }
        setWindowTitle(QString::fromStdString(*caption));
    }
}

void MainForm::ServeTick() {
    if (unloaded_) return;
    Tick();
    tickBeat_.Served(TickCount());
    ArmTick();
}

void MainForm::ArmTick() { statusTimer_.start(static_cast<int>(tickBeat_.TimerDelay(TickCount(), game_.s.WaitMs))); }

void MainForm::Tick() {
    if (unloaded_) return;
    StatusTick(game_);
    if (Rec()) Rec()->Tick();
    RefreshCaption();  // also while a long wait holds the next frame back
}

uint32_t MainForm::TickCount() const { return static_cast<uint32_t>(clock_.elapsed()); }

// ---- requests of the core ----

void MainForm::ShowStageSelect() {
    if (!stageSelect_) {
        stageSelect_ = new StageSelectDialog(this);
        ZoomWindow(stageSelect_, zoom_);
        stageSelect_->setWindowIcon(windowIcon());
        keyboard_->Watch(stageSelect_);
        connect(stageSelect_->goButton, &QPushButton::clicked, this, [this] { Guarded([&] { OnStageGo(); }); });
        stageSelect_->show();
        stageSelect_->activateWindow();
        return;
    }
    stageSelect_->show();
    stageSelect_->raise();
}

void MainForm::ShowWaitDialog() {
    if (!waitDialog_) {
        waitDialog_ = new WaitDialog(this, game_.s.WaitMs);
        ZoomWindow(waitDialog_, zoom_);
        waitDialog_->setWindowIcon(windowIcon());
        keyboard_->Watch(waitDialog_);
        connect(waitDialog_->okButton, &QPushButton::clicked, this, [this] { Guarded([&] { OnWaitOk(); }); });
        connect(waitDialog_, &QDialog::finished, this, [this] {
            WaitDialogClosed(game_);
            if (Rec()) Rec()->WaitDialogClosed();
        });
        waitDialog_->show();
        waitDialog_->activateWindow();
        return;
    }
    waitDialog_->show();
    // Never over a message box that is waiting for its OK.
    if (!QApplication::activeModalWidget()) waitDialog_->raise();
}

void MainForm::Minimise() { showMinimized(); }

void MainForm::MessageBox(const QString& text) {
    if (options_.messageBox) {
        options_.messageBox(text);
        return;
    }
    // The frame loop stands still while the player reads, as it always did.
    ++suspended_;
    const QPointer<QWidget> parent = QApplication::activeWindow() ? QApplication::activeWindow() : this;
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Pelloria"), text, QMessageBox::Ok, parent);
    box.setWindowIcon(windowIcon());
    ZoomWindow(&box, zoom_);
    box.exec();
    // The window the message stood over gets the keyboard back, with or
    // without a window manager to hand it on.
    if (parent && parent->isVisible() && !QApplication::activeWindow()) parent->activateWindow();
    --suspended_;
    if (suspended_ == 0 && !unloaded_ && options_.runTimers) ArmFrame(0);
}

bool MainForm::WriteSettings(const std::string& line) {
    // Written whole or not at all, and never over anything but a regular file.
    return files::SaveFile(kSettingsFile, line) == files::SaveResult::Saved;
}

// ---- commands ----

void MainForm::OnStart() { StartCommand(game_); }
void MainForm::OnPause() { PauseCommand(game_); }
void MainForm::OnBackToTitle() { BackToTitleCommand(game_); }
void MainForm::OnSummon() { SummonCommand(game_); }

void MainForm::OnJoystick() {
    const std::string line = JoySwitchCommand(game_);
    WriteSettings(line);  // a failure here is not the player's concern
}

void MainForm::OnQuit() {
    QuitCommand(game_);
    close();
}

void MainForm::OnWaitMenu() { WaitMenuCommand(game_); }

void MainForm::OnRestart() {
    RestartCommand(game_);
    if (!StartProgram(QStringLiteral("pelo13c"))) {
        MessageBox(kCannotRestart);
        // Keep playing with music: take the device back that was just freed.
        MusicAtStartUp(game_);
        return;
    }
    close();
}

void MainForm::OnHelp() { StartProgram(QStringLiteral("peloHelp")); }

void MainForm::OnInformation() {
    if (!information_) {
        information_ = new InformationBox(this, icon_);
        ZoomWindow(information_, zoom_);
        information_->setWindowIcon(windowIcon());
        keyboard_->Watch(information_);
    }
    information_->show();
    information_->raise();
    information_->activateWindow();
}

void MainForm::OnPanic() { PanicCommand(game_); }

void MainForm::OnWaitOk() {
    if (!waitDialog_) return;
    const std::string typed = waitDialog_->entry->text().toStdString();
    const WaitEntryCheck check = CheckWaitEntry(typed);
    if (check.emptyMessage) {
        MessageBox(QString::fromStdString(kWaitEmptyMessage));
        if (!waitDialog_) return;
        waitDialog_->entry->setText(QString::fromStdString(check.entry));
    }
    if (!check.wait) {
        MessageBox(QString::fromStdString(kWaitRangeMessage));
        if (!waitDialog_) return;
        if (Rec()) Rec()->WaitEntry(typed);
        waitDialog_->entry->clear();
        waitDialog_->entry->setFocus();
        return;
    }
    if (!WriteSettings(WaitDialogSettingsLine(check.entry, game_.s.InputMode))) {
        MessageBox(kSettingsNotSaved);  // the wait stays as it was; the dialog stays open
        return;
    }
    CommitWait(game_, *check.wait);
    if (Rec()) Rec()->WaitEntry(typed);
    // The new wait counts from the next frame, not after the old wait.
    if (frameTimer_.isActive()) ArmFrame(RemainingWait(game_.s, TickCount()));
    if (waitDialog_) waitDialog_->close();
}

void MainForm::OnStageGo() {
    if (!stageSelect_) return;
    const std::string typed = stageSelect_->entry->text().toStdString();
    const auto stage = AcceptStageEntry(typed);
    if (!stage) MessageBox(QString::fromStdString(kNoSuchStageMessage));
    StageSelectGo(game_, stage);
    if (Rec()) Rec()->StageEntry(typed);
    if (stageSelect_) stageSelect_->close();
}

bool MainForm::StartProgram(const QString& name) {
    // From our own folder, never a search of PATH.
    const QString path = QDir(options_.programDir).filePath(name);
    if (options_.StartProgram) return options_.StartProgram(path);
    return QProcess::startDetached(path, {});
}

// ---- unload: every way of closing passes through here ----

void MainForm::closeEvent(QCloseEvent* e) {
    if (!unloaded_) {
        unloaded_ = true;
        frameTimer_.stop();
        statusTimer_.stop();
        Guarded([&] { UnloadCommand(game_); });
        delete waitDialog_.data();
        delete stageSelect_.data();
        delete information_.data();
    }
    e->accept();
    if (options_.quitOnUnload) QCoreApplication::quit();
}

}  // namespace pelo::shell
