#include "qt/main_form.h"

#include <cstdlib>
#include <filesystem>
#include <optional>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QShortcut>

#include "commands/commands.h"
#include "files/file_io.h"
#include "files/places.h"
#include "frame/status_tick.h"
#include "music/music.h"
#include "packs/pack.h"
#include "play/panel.h"
#include "play/sheets.h"
#include "proof/stage_proof.h"
#include "qt/keyboard.h"
#include "qt/look.h"
#include "qt/zoom.h"
#include "qtkit/art_image.h"
#include "qtkit/language.h"
#include "qtkit/look.h"
#include "settings/entries.h"
#include "settings/settings.h"
#include "stages/catalogue.h"

namespace pelo::shell {
namespace {

const char* const kCannotRestart = QT_TRANSLATE_NOOP("pelo::shell::MainForm", "pelo13c を起動できませんでした。");

// The game's own words that the window shows: the pause command's two
// captions and the dialogs' messages come to it in Japanese, and are shown
// through tr() like the window's own texts.
[[maybe_unused]] const char* const kGameWords[] = {
    QT_TRANSLATE_NOOP("pelo::shell::MainForm", "中断(&P)"),
    QT_TRANSLATE_NOOP("pelo::shell::MainForm", "再開(&P)"),
    QT_TRANSLATE_NOOP("pelo::shell::MainForm", "指定しないと 1 に設定します。"),
    QT_TRANSLATE_NOOP("pelo::shell::MainForm", " 1から 100 の数字を入れてってば ! "),
    QT_TRANSLATE_NOOP("pelo::shell::MainForm", "存在しないステージですねぇ。(笑)"),
    QT_TRANSLATE_NOOP("pelo::shell::MainForm", "設定ファイル pelo.ini を保存できませんでした。"),
};

}  // namespace

MainForm::MainForm(ShellOptions options) : options_(std::move(options)) {
    qtkit::InstallFontSubstitutes();
    QApplication::setFont(qtkit::PointFont(qtkit::kPropGothic, 9.75));
    clock_.start();
    if (options_.programDir.isEmpty()) options_.programDir = QCoreApplication::applicationDirPath();
    sound_ = std::make_unique<GameSound>(this, options_.programDir, options_.midi, options_.playEffect);
    settings_ = std::make_unique<SettingsOnDisk>(options_.programDir);
    joystick_ = std::make_unique<JoystickOfTheGame>(options_.joystick);
    game_.sound = sound_.get();
    game_.settings = settings_.get();
    game_.joystick = joystick_.get();
    game_.panel = this;
    game_.dialogs = this;
    if (options_.events) {
        // Numbered by the frames run, as a recorded run replayed headless numbers them.
        tap_ = std::make_unique<session::EventTap>();
        tap_->events = [this](const std::string& line) {
            options_.events(std::to_string(driver_ ? driver_->Frames() : 0) + " " + line);
        };
        tap_->sound = game_.sound;
        tap_->panel = game_.panel;
        tap_->dialogs = game_.dialogs;
        tap_->settings = game_.settings;
        Connect(game_, *tap_);
    }
    game_.stages = options_.pack ? options_.pack.get() : &BuiltInStages();
    game_.look.fullFlash = options_.fullFlash;
    if (!options_.recordFile.empty()) {
        recording_ = std::make_unique<RecordedRun>(options_.recordFile);
        std::string played;  // what the run's own line must give besides the start, to be played again as it was
        if (options_.pack) {
            // The run names its pack from its own folder, as a run from anyone must.
            const std::filesystem::path folder = std::filesystem::path(options_.recordFile).parent_path();
            played = (options_.packIsMap ? "--map " : "--pack ") +
                     std::filesystem::path(options_.packPath).lexically_relative(folder).string() + " --maps-hash " +
                     options_.pack->Hash();
        }
        if (options_.fullFlash) played += played.empty() ? "--full-flash" : " --full-flash";
        recording_->Rec().SetPlayOptions(played);
    }
    driver_ = std::make_unique<Driver>(game_, static_cast<Place&>(*this), recording_ ? &recording_->Rec() : nullptr);

    setObjectName(QStringLiteral("main_form"));
    ShowTitle(kCaption);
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
    // A replay plays itself.
    playArea_->keyDown = [this](int code) {
        if (!replay_) driver_->Key(code, true);
    };
    playArea_->keyUp = [this](int code) {
        if (!replay_) driver_->Key(code, false);
    };

    keyboard_ = new KeyboardReturn(playArea_);
    CreateMenus();
    CreatePanel();
    CreatePanicButton();
    Retranslate();
    CreateControls();
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(141, 145);

    frameTimer_.setSingleShot(true);
    frameTimer_.setTimerType(Qt::PreciseTimer);
    connect(&frameTimer_, &QTimer::timeout, this, &MainForm::OnFrameTimer);
    statusTimer_.setSingleShot(true);
    statusTimer_.setTimerType(Qt::PreciseTimer);
    connect(&statusTimer_, &QTimer::timeout, this, [this] {
        if (unloaded_) return;
        driver_->StatusTimerRang();
        ArmTick();
    });

    StartUpGame();
    if (options_.runTimers && !replay_) {
        driver_->StartTicking();
        ArmTick();
    }
    CreateZoomKeys();
    SetZoom(options_.zoom);
    playArea_->setFocus();
    // Once the window is shown.
    if (options_.fullScreen) QTimer::singleShot(0, this, [this] { SetFullScreen(true); });
}

MainForm::~MainForm() {
    driver_.reset();
    Disconnect(game_);
    // The recording ends with the window; a quit is part of it.
    if (recording_) recording_->End(game_.s);
    delete waitDialog_.data();
    delete stageSelect_.data();
    delete information_.data();
    delete controlsDialog_.data();
}

// ---- construction ----

void MainForm::CreateMenus() {
    menuBar()->setNativeMenuBar(false);
    auto add = [this](QMenu* menu, Command c, const char* name, const std::string& caption) {
        auto* action = menu->addAction(QString());
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [this, c] { OnCommand(c); });
        actions_[c] = action;
        captions_[c] = caption;
        return action;
    };
    auto addMenu = [this](const char* name, const char* title) {
        QMenu* menu = menuBar()->addMenu(QString());
        menu->setObjectName(QString::fromLatin1(name));
        menuTitles_.emplace_back(menu, title);
        return menu;
    };
    QMenu* menu = addMenu("Menu_Tag", QT_TR_NOOP("ﾒﾆｭｰ(&F)"));
    add(menu, Command::Start, "Start_Menu", QT_TR_NOOP("始めから(&S)"));
    add(menu, Command::Pause, "Pause_Menu", kPauseCaption);
    menu->addSeparator()->setObjectName(QStringLiteral("Haihun00"));
    add(menu, Command::BackToTitle, "Modoru_menu", QT_TR_NOOP("タイトルに戻る(&B)"));
    // The packs found when the menu opens; a run being recorded or replayed keeps its own.
    QMenu* packs = menu->addMenu(QString());
    packs->setObjectName(QStringLiteral("Pack_menu"));
    menuTitles_.emplace_back(packs, QT_TR_NOOP("ｽﾃｰｼﾞﾊﾟｯｸ(&K)"));
    packs->setEnabled(!recording_ && !options_.replay);
    connect(packs, &QMenu::aboutToShow, this, [this, packs] { FillPackMenu(packs); });
    menu->addSeparator()->setObjectName(QStringLiteral("Haihun2"));
    add(menu, Command::Summon, "Syokan", QT_TR_NOOP("トゲ召喚 !!(&T)"));
    menu->addSeparator()->setObjectName(QStringLiteral("Haihun"));
    add(menu, Command::Joystick, "Joy_menu", QT_TR_NOOP("ｼﾞｮｲｽﾃｨｯｸ"));
    add(menu, Command::Quit, "Owari_Menu", QT_TR_NOOP("終了(&E)"));

    QMenu* speed = addMenu("Speed_menu", QT_TR_NOOP("ｽﾋﾟｰﾄﾞ&S)"));
    add(speed, Command::WaitSetting, "Wat_menu", QT_TR_NOOP("ｳｪｲﾄ調節(&W)"));
    add(speed, Command::Restart, "Osoi_menu", QT_TR_NOOP("異常に遅い時(&X)"));

    QMenu* other = addMenu("Sonota_Tag", QT_TR_NOOP("その他(&O)"));
    add(other, Command::Help, "help_menu", QT_TR_NOOP("ﾍﾙﾌﾟ(&H)"));
    add(other, Command::Information, "Info_Menu", QT_TR_NOOP("情報(&I)"));
    if (options_.language) options_.language->AddMenu(menuBar());
    keyboard_->Watch(menuBar());
}

void MainForm::Retranslate() {
    for (const auto& [menu, title] : menuTitles_) menu->setTitle(tr(title));
    for (const auto& [c, caption] : captions_) actions_.at(c)->setText(tr(caption.c_str()));
    panicButton_->setText(tr("Panic !!"));
}

void MainForm::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        Retranslate();
        // The menus' widths follow their new captions.
        if (zoom_ > 0) ZoomWindow(this, zoom_);
    }
    QMainWindow::changeEvent(event);
}

void MainForm::FillPackMenu(QMenu* menu) {
    menu->clear();
    menu->addAction(tr("本編(&0)"), this, [this] { PlayPack({}); });
    menu->addSeparator();
    const char* home = std::getenv("HOME");
    const std::vector<packs::FoundPack> found =
        packs::FindPacks(files::PackFolders(options_.programDir.toStdString(), std::getenv("XDG_DATA_HOME"), home));
    for (const packs::FoundPack& p : found) {
        QString caption = QString::fromStdString(p.title + "  " + p.version);
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        menu->addAction(caption, this, [this, folder = p.folder] { PlayPack(folder); });
    }
    if (found.empty()) menu->addAction(tr("(パックが見つかりません)"))->setEnabled(false);
}

void MainForm::PlayPack(const std::string& folder) {
    std::shared_ptr<const packs::PackStages> pack;
    if (!folder.empty()) {
        try {
            pack = proof::LoadProvenPack(folder, options_.unproven);
        } catch (const packs::Refusal& refusal) {
            MessageBox(QString::fromStdString(refusal.what()));
            return;
        }
    }
    options_.pack = pack;
    options_.packPath = folder;
    options_.packIsMap = false;
    game_.stages = pack ? pack.get() : &BuiltInStages();
    driver_->Choose(Menu::Start);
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
    panicButton_ = new QPushButton(centralWidget());
    panicButton_->setObjectName(QStringLiteral("Command1"));
    panicButton_->setGeometry(324, 236, 89, 85);
    panicButton_->setFont(qtkit::PointFont(qtkit::kAmericana, 14.25, true, true));
    connect(panicButton_, &QPushButton::clicked, this, [this] {
        if (replay_) return;  // a replay plays itself
        driver_->Choose(Menu::Panic);
        ShowSigns();
    });
}

void MainForm::StartUpGame() {
    if (options_.replay) {
        // The run's own game, shown and heard through this window.
        replay_ = std::make_unique<ReplayedRun>(options_.replay, options_.replayOptions, static_cast<Panel*>(this),
                                                sound_.get());
        playArea_->Show(replay_->game().backBuffer);
        return;
    }
    driver_->StartUp();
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
    if (suspended_ > 0) {
        driver_->CaptionPass();  // re-armed when the message box closes
        return;
    }
    // The pad's pause button, read between frames like a key.
    if (JoystickSelected(game_.s) && joystick_->PausePressed()) PausePressed();
    const uint32_t tickRing = driver_->TickTimerAt();
    const uint32_t next = driver_->FrameTimerWoke();
    if (driver_->TickTimerAt() != tickRing) ArmTick();  // the frame's wake-up served a tick
    // Events are served until the frame's wait has run out, then the next frame.
    ArmFrame(next);
}

void MainForm::Frame() {
    if (replay_) {
        ReplayFrame();
        return;
    }
    driver_->Frame();
}

void MainForm::Tick() {
    if (!unloaded_) driver_->StatusTimerRang();
}

void MainForm::ArmTick() {
    const int32_t until = static_cast<int32_t>(driver_->TickTimerAt() - TickCount());
    statusTimer_.start(std::max(until, 0));
}

uint32_t MainForm::TickCount() const { return static_cast<uint32_t>(clock_.elapsed()); }

void MainForm::ShowFrame(const Game& g, bool seen) {
    // Minimised, the frame keeps its pace and its state but draws nothing; a
    // picture that did not change is neither compared nor sent.
    if (!seen || !g.changed.empty()) playArea_->Show(g.backBuffer, &g.changed);
    sound_->FrameShown();
    ShowSigns();
}

void MainForm::ShowCaption(const std::string& text) {
    if (tap_) tap_->SayCaption(text);
    ShowTitle(text);
}

void MainForm::ShowTitle(const std::string& caption) {
    QString title = QString::fromStdString(caption);
    // An author's test-play of stages nobody has proven clearable yet.
    if (options_.unproven && options_.pack) title += tr("  [未証明]");
    setWindowTitle(title);
}

void MainForm::ShowMessage(const std::string& text) {
    if (tap_) tap_->SayMessage(text);
    MessageBox(tr(text.c_str()));
}

// ---- what the game asks of the window ----

void MainForm::ShowLabel(PanelLabel which, const std::string& text) {
    qtkit::TextLabel* label = which == PanelLabel::Stage   ? statusPanel_->stageLabel
                              : which == PanelLabel::Lives ? statusPanel_->livesLabel
                                                           : statusPanel_->donutsLabel;
    label->SetText(QString::fromStdString(text));  // repaints only when it changed
}

void MainForm::EnableCommand(Command c, bool enabled) {
    // A replay plays itself: what would act on it stays greyed.
    if (options_.replay && MenuOf(c) && c != Command::Quit) enabled = false;
    actions_.at(c)->setEnabled(enabled);
}

void MainForm::RenameCommand(Command c, const std::string& caption) {
    captions_[c] = caption;
    actions_.at(c)->setText(tr(caption.c_str()));
}

void MainForm::CheckCommand(Command c, bool checked) {
    QAction* action = actions_.at(c);
    // A command without its check shows no empty box beside it.
    action->setCheckable(checked);
    action->setChecked(checked);
}

void MainForm::FocusPlayArea() { playArea_->setFocus(Qt::OtherFocusReason); }

void MainForm::ShowStageSelect() {
    if (!stageSelect_) {
        stageSelect_ = new StageSelectDialog(this);
        // Gone by its close box too: shown again, it is told again.
        connect(stageSelect_, &QDialog::finished, this, [this] {
            if (tap_) tap_->stageSelectOpen = false;
        });
        ZoomWindow(stageSelect_, zoom_);
        stageSelect_->setWindowIcon(windowIcon());
        keyboard_->Watch(stageSelect_);
        connect(stageSelect_->goButton, &QPushButton::clicked, this, [this] { OnStageGo(); });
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
        connect(waitDialog_->okButton, &QPushButton::clicked, this, [this] { OnWaitOk(); });
        connect(waitDialog_, &QDialog::finished, this, [this] {
            if (tap_) tap_->waitDialogOpen = false;
            if (driver_) driver_->WaitDialogClosed();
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

// ---- commands ----

void MainForm::OnCommand(Command c) {
    if (c == Command::Help) return OnHelp();
    if (c == Command::Information) return OnInformation();
    // A replay plays itself: only leaving, help and information are the viewer's.
    if (replay_) {
        if (c == Command::Quit) close();
        return;
    }
    if (const std::optional<Menu> menu = MenuOf(c)) driver_->Choose(*menu);
    ShowSigns();
}

bool MainForm::StartNewCopy() {
    if (StartProgram(QStringLiteral("pelo13c"))) return true;
    if (tap_) tap_->SayRestartRefused();
    MessageBox(tr(kCannotRestart));
    return false;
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

void MainForm::OnWaitOk() {
    if (!waitDialog_) return;
    const std::string typed = waitDialog_->entry->text().toStdString();
    switch (driver_->AnswerWaitDialog(typed)) {
        case WaitAnswer::Accepted:
            // The new wait counts from the next frame, not after the old wait.
            if (frameTimer_.isActive()) ArmFrame(RemainingWait(game_.s, TickCount()));
            break;
        case WaitAnswer::Refused:
            waitDialog_->entry->clear();
            waitDialog_->entry->setFocus();
            break;
        case WaitAnswer::NotSaved:
            // An empty entry was taken as 1, and the dialog shows so.
            if (waitDialog_) waitDialog_->entry->setText(QString::fromStdString(CheckWaitEntry(typed).entry));
            break;
        case WaitAnswer::Gone: break;
    }
}

void MainForm::OnStageGo() {
    if (stageSelect_) driver_->AnswerStageSelect(stageSelect_->entry->text().toStdString());
}

void MainForm::DismissStageSelect() {
    if (stageSelect_) stageSelect_->close();
}

void MainForm::DismissWaitDialog() {
    if (waitDialog_) waitDialog_->close();  // its closing tells the driver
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
        delete controlsDialog_.data();
    }
    e->accept();
    if (options_.quitOnUnload) QCoreApplication::quit();
}

}  // namespace pelo::shell
