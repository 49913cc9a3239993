/*
 * Joins the game core to Qt in both directions: menu items, keys and buttons end in calls on
 * game_, and the core's requests come back through host_ to the public methods here. onFrameTimer
 * runs one frame, shows the back buffer and arms the timer for the wait that is left, so events
 * are served between frames. A message box halts that chain through suspended_, and closing the
 * window ends it through unloaded_. The dialogs delete themselves when closed, so they are held in
 * QPointers and checked again after anything that may have served events.
 */
#include "shell/main_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLayout>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSaveFile>

#include "play/sheets.h"
#include "shell/look.h"
#include "flow/commands.h"
#include "flow/entries.h"
#include "flow/settings.h"
#include "flow/status_tick.h"

namespace pelo::shell {
namespace {

const QString kSettingsNotSaved = QStringLiteral("設定ファイル pelo.ini を保存できませんでした。");
const QString kCannotRestart = QStringLiteral("pelo13c を起動できませんでした。");

}  // namespace

MainForm::MainForm(ShellOptions options) : options_(std::move(options)) {
    InstallFontSubstitutes();
    QApplication::setFont(PointFont(kGothic, 9.75));
    clock_.start();
    // Settled before the host is made, because the host is given this folder.
    if (options_.programDir.isEmpty()) options_.programDir = QCoreApplication::applicationDirPath();
    host_ = std::make_unique<QtHost>(*this, options_.programDir, options_.midi, options_.playEffect,
                                     options_.joystick);
    // Must be in place before startUp() hands the game to the core.
    game_.host = host_.get();

    setObjectName(QStringLiteral("main_form"));
    setWindowTitle(QString::fromStdString(kCaption));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    icon_ = ArtImage(art::Sheet::GameIcon);
    setWindowIcon(QIcon(QPixmap::fromImage(icon_)));

    auto* client = new QWidget(this);
    client->setFixedSize(412, 321);
    client->setAutoFillBackground(true);
    QPalette pal = client->palette();
    pal.setColor(QPalette::Window, kFaceGrey);
    client->setPalette(pal);
    setCentralWidget(client);
    picture1_ = new PlayArea(client);
    picture1_->move(0, 0);
    picture1_->keyDown = [this](int code) { Guarded([&] { KeyDown(game_.s, code); }); };
    picture1_->keyUp = [this](int code) { Guarded([&] { KeyUp(game_.s, code); }); };

    createMenus();
    createPanel();
    createPanicButton();
    // The client widget has a fixed size, so the window takes its size from that and the menu bar,
    // and cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(141, 145);

    // Single shot: the next frame is armed only when the current one is done, so slow frames
    // cannot pile up.
    frameTimer_.setSingleShot(true);
    frameTimer_.setTimerType(Qt::PreciseTimer);
    connect(&frameTimer_, &QTimer::timeout, this, &MainForm::onFrameTimer);
    timer2_.setInterval(80);
    timer2_.setTimerType(Qt::PreciseTimer);
    connect(&timer2_, &QTimer::timeout, this, &MainForm::Tick);

    // Comes after the widgets, because it shows the first picture in picture1_, and before timer2_
    // starts, so no tick meets a game that has not been started up.
    startUp();
    if (options_.runTimers) timer2_.start();
    picture1_->setFocus();
}

// host_ is declared after game_ and so dies first; the null host keeps game_ from pointing at it
// meanwhile. The dialogs are children of the window and would otherwise be deleted only by the
// QWidget base, when the members here are gone. If closeEvent has deleted them already, the
// pointers are null and the deletes do nothing.
MainForm::~MainForm() {
    game_.host = &Game::NullHost();
    delete waitChange_.data();
    delete menSele_.data();
    delete about_.data();
}

// ---- construction ----

void MainForm::createMenus() {
    // Keeps the bar inside the window, also on platforms that would move it to a shared one.
    menuBar()->setNativeMenuBar(false);
    auto add = [this](QMenu* menu, Command c, const char* name, const QString& caption, void (MainForm::*slot)()) {
        auto* action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, [this, slot] { Guarded([&] { (this->*slot)(); }); });
        // Action() looks commands up with at(), which throws for one that was not added here.
        actions_[c] = action;
        return action;
    };
    QMenu* menu = menuBar()->addMenu(QStringLiteral("ﾒﾆｭｰ(&F)"));
    menu->setObjectName(QStringLiteral("Menu_Tag"));
    add(menu, Command::Start_Menu, "Start_Menu", QStringLiteral("始めから(&S)"), &MainForm::onStart);
    add(menu, Command::Pause_Menu, "Pause_Menu", QString::fromStdString(kPauseCaption), &MainForm::onPause);
    menu->addSeparator()->setObjectName(QStringLiteral("Haihun00"));
    add(menu, Command::Modoru_menu, "Modoru_menu", QStringLiteral("タイトルに戻る(&B)"), &MainForm::onBackToTitle);
    menu->addSeparator()->setObjectName(QStringLiteral("Haihun2"));
    add(menu, Command::Syokan, "Syokan", QStringLiteral("トゲ召喚 !!(&T)"), &MainForm::onSummon);
    menu->addSeparator()->setObjectName(QStringLiteral("Haihun"));
    add(menu, Command::Joy_menu, "Joy_menu", QStringLiteral("ｼﾞｮｲｽﾃｨｯｸ"), &MainForm::onJoystick);
    add(menu, Command::Owari_Menu, "Owari_Menu", QStringLiteral("終了(&E)"), &MainForm::onQuit);

    QMenu* speed = menuBar()->addMenu(QStringLiteral("ｽﾋﾟｰﾄﾞ&S)"));
    speed->setObjectName(QStringLiteral("Speed_menu"));
    add(speed, Command::Wat_menu, "Wat_menu", QStringLiteral("ｳｪｲﾄ調節(&W)"), &MainForm::onWaitMenu);
    add(speed, Command::Osoi_menu, "Osoi_menu", QStringLiteral("異常に遅い時(&X)"), &MainForm::onRestart);

    QMenu* other = menuBar()->addMenu(QStringLiteral("その他(&O)"));
    other->setObjectName(QStringLiteral("Sonota_Tag"));
    add(other, Command::help_menu, "help_menu", QStringLiteral("ﾍﾙﾌﾟ(&H)"), &MainForm::onHelp);
    add(other, Command::Info_Menu, "Info_Menu", QStringLiteral("情報(&I)"), &MainForm::onInformation);
}

void MainForm::createPanel() {
    const Sheets& sheets = GameSheets();
    picture4_ = new StatusPanel(centralWidget(), SheetImage(sheets.sati0, 0, 64, 32, 32),
                                SheetImage(sheets.Donat, 0, 0, 32, 32),
                                SheetImage(sheets.Picture6, 0, 0, 81, 49));
}

void MainForm::createPanicButton() {
    command1_ = new QPushButton(QStringLiteral("Panic !!"), centralWidget());
    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setGeometry(324, 236, 89, 85);
    command1_->setFont(PointFont(kAmericana, 14.25, true, true));
    connect(command1_, &QPushButton::clicked, this, [this] { Guarded([&] { onPanic(); }); });
}

void MainForm::startUp() {
    StartUp(game_);
    picture1_->Show(game_.Picture3);
}

// ---- the frame loop ----

void MainForm::StartLoop() { armFrame(0); }

// Starting the timer again replaces a pending shot, so at most one frame is waiting. The cap,
// nearly 17 minutes, also keeps the cast in range: a wait of 4294967295 becomes 1000000 instead of
// a negative number.
void MainForm::armFrame(uint32_t ms) {
    if (unloaded_) return;
    frameTimer_.start(static_cast<int>(std::min<uint32_t>(ms, 1000000)));
}

void MainForm::onFrameTimer() {
    if (unloaded_) return;
    refreshCaption();  // the last pass of the previous frame's wait
    if (suspended_ > 0) return;  // re-armed when the message box closes
    Frame();
    refreshCaption();  // the first pass of this frame's wait
    // Events are served until the frame's wait has run out, then the next frame.
    armFrame(RemainingWait(game_.s, TickCount()));
}

void MainForm::Frame() {
    RunFrame(game_, GameSheets());
    picture1_->Show(game_.Picture3);
}

void MainForm::refreshCaption() {
    if (const auto caption = RefreshFps(game_.s, TickCount())) setWindowTitle(QString::fromStdString(*caption));
}

// Unlike the frames, ticks are not held back by suspended_: they go on while a message box is
// open.
void MainForm::Tick() {
    if (unloaded_) return;
    StatusTick(game_);
}

// Milliseconds since the window was constructed, cut to 32 bits: the count returns to 0 after
// about 49.7 days.
uint32_t MainForm::TickCount() const { return static_cast<uint32_t>(clock_.elapsed()); }

// ---- requests of the core ----

void MainForm::ShowStageSelect() {
    // A closed dialog has deleted itself and left menSele_ null, so the next request builds a new
    // one; one that is still open is only brought forward.
    if (!menSele_) {
        menSele_ = new MenSele(this);
        menSele_->setWindowIcon(windowIcon());
        connect(menSele_->Command1, &QPushButton::clicked, this, [this] { Guarded([&] { onStageGo(); }); });
        menSele_->show();
        menSele_->activateWindow();
        return;
    }
    menSele_->show();
    menSele_->raise();
}

void MainForm::ShowWaitDialog() {
    if (!waitChange_) {
        waitChange_ = new WaitChange(this, game_.s.WaitMs);
        waitChange_->setWindowIcon(windowIcon());
        connect(waitChange_->Command1, &QPushButton::clicked, this, [this] { Guarded([&] { onWaitOk(); }); });
        // The close box and the close() in onWaitOk both end in finished, so the core hears of it
        // either way.
        connect(waitChange_, &QDialog::finished, this, [this] { WaitDialogClosed(game_); });
        waitChange_->show();
        waitChange_->activateWindow();
        return;
    }
    waitChange_->show();
    // Never over a message box that is waiting for its OK.
    if (!QApplication::activeModalWidget()) waitChange_->raise();
}

void MainForm::Minimise() { showMinimized(); }

// exec() serves events while the box is open, so callers must check their dialog pointers again
// afterwards. A messageBox hook replaces all of this and does not suspend the frames.
void MainForm::MessageBox(const QString& text) {
    if (options_.messageBox) {
        options_.messageBox(text);
        return;
    }
    // The frame loop stands still while the player reads, as it always did.
    ++suspended_;
    QWidget* parent = QApplication::activeWindow() ? QApplication::activeWindow() : this;
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Pelloria"), text, QMessageBox::Ok, parent);
    box.setWindowIcon(windowIcon());
    box.exec();
    --suspended_;
    // Boxes can nest, and only the last one to close starts the loop again. With runTimers off,
    // the frames are stepped from outside and nothing is armed.
    if (suspended_ == 0 && !unloaded_ && options_.runTimers) armFrame(0);
}

bool MainForm::WriteSettings(const std::string& line) {
    // Written whole or not at all: a failure never leaves half a file behind.
    QSaveFile file(QString::fromLatin1(kSettingsFile));
    if (!file.open(QIODevice::WriteOnly)) return false;
    // Leaving without commit() discards what was written, and the old settings stay.
    if (file.write(line.data(), static_cast<qint64>(line.size())) != static_cast<qint64>(line.size())) return false;
    return file.commit();
}

// ---- commands ----

void MainForm::onStart() { StartCommand(game_); }
void MainForm::onPause() { PauseCommand(game_); }
void MainForm::onBackToTitle() { BackToTitleCommand(game_); }
void MainForm::onSummon() { SummonCommand(game_); }

void MainForm::onJoystick() {
    const std::string line = JoySwitchCommand(game_);
    WriteSettings(line);  // a failure here is not the player's concern
}

void MainForm::onQuit() {
    // close() leads on to closeEvent, where UnloadCommand runs after this.
    QuitCommand(game_);
    close();
}

void MainForm::onWaitMenu() { WaitMenuCommand(game_); }

// The new program is started before this window closes, so a failed start leaves the game running.
void MainForm::onRestart() {
    RestartCommand(game_);
    if (!startProgram(QStringLiteral("pelo13c"))) {
        MessageBox(kCannotRestart);
        // Keep playing with music: take the device back that was just freed.
        game_.H().KBGMOpen(10, -1);
        int32_t handle = game_.s.MusicHandle;
        game_.H().KBGMLoadFile(handle, "sati.mid");
        game_.s.MusicHandle = handle;
        return;
    }
    close();
}

void MainForm::onHelp() { startProgram(QStringLiteral("peloHelp")); }

void MainForm::onInformation() {
    if (!about_) {
        about_ = new AboutTolven(this, icon_);
        about_->setWindowIcon(windowIcon());
    }
    about_->show();
    about_->raise();
    about_->activateWindow();
}

void MainForm::onPanic() { PanicCommand(game_); }

// When the check sets emptyMessage, the player is told, the field is filled with check.entry, and
// the method goes on with that entry instead of returning. When it yields no wait, the field is
// cleared and focused for another try. The dialog may be gone after each message box, hence the
// repeated tests of waitChange_.
void MainForm::onWaitOk() {
    if (!waitChange_) return;
    const WaitEntryCheck check = CheckWaitEntry(waitChange_->Text1->text().toStdString());
    if (check.emptyMessage) {
        MessageBox(QString::fromStdString(kWaitEmptyMessage));
        if (!waitChange_) return;
        waitChange_->Text1->setText(QString::fromStdString(check.entry));
    }
    if (!check.wait) {
        MessageBox(QString::fromStdString(kWaitRangeMessage));
        if (!waitChange_) return;
        waitChange_->Text1->clear();
        waitChange_->Text1->setFocus();
        return;
    }
    // Saved first, committed after: if writing fails, the running game has not changed either.
    if (!WriteSettings(WaitDialogSettingsLine(check.entry, game_.s.InputMode))) {
        MessageBox(kSettingsNotSaved);  // the wait stays as it was; the dialog stays open
        return;
    }
    CommitWait(game_, *check.wait);
    if (waitChange_) waitChange_->close();
}

// A refused entry brings up a message but still goes to StageSelectGo, as an empty stage, and the
// dialog closes either way.
void MainForm::onStageGo() {
    if (!menSele_) return;
    const auto stage = AcceptStageEntry(menSele_->Text1->text().toStdString());
    if (!stage) MessageBox(QString::fromStdString(kNoSuchStageMessage));
    StageSelectGo(game_, stage);
    if (menSele_) menSele_->close();
}

bool MainForm::startProgram(const QString& name) {
    // From our own folder, never a search of PATH.
    const QString path = QDir(options_.programDir).filePath(name);
    if (options_.startProgram) return options_.startProgram(path);
    return QProcess::startDetached(path, {});
}

// ---- unload: every way of closing passes through here ----

void MainForm::closeEvent(QCloseEvent* e) {
    // The flag lets the unloading run once, however many close events arrive. It is set before the
    // rest so that nothing running during UnloadCommand can arm another frame.
    if (!unloaded_) {
        unloaded_ = true;
        frameTimer_.stop();
        timer2_.stop();
        Guarded([&] { UnloadCommand(game_); });
        delete waitChange_.data();
        delete menSele_.data();
        delete about_.data();
    }
    e->accept();
    if (options_.quitOnUnload) QCoreApplication::quit();
}

}  // namespace pelo::shell
