// The main window's controls: the keys and pad buttons the player binds, the
// pause key, the signs over the play area, and full screen.
#include <algorithm>
#include <cstdio>

#include <QAction>
#include <QGridLayout>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include "core/game_state.h"
#include "files/places.h"
#include "qt/main_form.h"
#include "qt/zoom.h"

namespace pelo::shell {

// Runs after the play area, the menu bar, panicButton_ and actions_ have been made, since it uses
// them without testing for null.
void MainForm::CreateControls() {
    if (!options_.controlsFile.empty()) {
        std::string problem;
        // The bindings returned take effect even when a problem is reported. They have just been
        // read, so they are not written back.
        SetControls(ReadBindings(options_.controlsFile, problem), false);
        if (!problem.empty()) std::fprintf(stderr, "pelo13c: %s\n", problem.c_str());
    }
    playArea_->pausePressed = [this] { PausePressed(); };

    const int border = PlayArea::kBorder;
    pausedSign_ = new Sign(playArea_, QRect(border + 78, border + 133, 161, 50), "Paused_Sign");
    replaySign_ = new Sign(playArea_, QRect(border + 6, border + 6, 150, 28), "Replay_Sign");
    replaySign_->setFont(qtkit::PointFont(qtkit::kPropGothic, 11, true));

    // Beside help and information: neither acts on the game.
    QMenu* other = menuBar()->findChild<QMenu*>(QStringLiteral("Sonota_Tag"));
    other->addSeparator();
    controlsAction_ = other->addAction(QString());
    controlsAction_->setObjectName(QStringLiteral("Controls_Menu"));
    connect(controlsAction_, &QAction::triggered, this, &MainForm::OnControls);
    fullScreenAction_ = other->addAction(QString());
    fullScreenAction_->setObjectName(QStringLiteral("FullScreen_Menu"));
    fullScreenAction_->setCheckable(true);
    fullScreenAction_->setShortcut(QKeySequence(Qt::Key_F11));
    // In the dialogs too, as the zoom keys.
    fullScreenAction_->setShortcutContext(Qt::ApplicationShortcut);
    // triggered comes from the player's choice or F11, not from setChecked, so SetFullScreen can
    // set the check mark without calling itself again.
    connect(fullScreenAction_, &QAction::triggered, this, [this](bool on) { SetFullScreen(on, true); });
    auto caption = [this] {
        controlsAction_->setText(tr("ｷｰ設定(&K)..."));
        fullScreenAction_->setText(tr("全画面表示(&U)"));
    };
    // Both actions were added with empty text and get their first captions here.
    caption();
    new LanguageWatch(this, caption);

    if (options_.replay) {
        panicButton_->setEnabled(false);
        for (auto& [c, action] : actions_) EnableCommand(c, action->isEnabled());
    }
}

// The bindings are held in three places, for the dialog, the keys and the pad buttons, and must
// change together. They are in force before any saving is tried, so a failed save loses them only
// for the next run.
void MainForm::SetControls(const Bindings& b, bool remember) {
    bindings_ = b;
    playArea_->bindings = b;
    joystick_->SetButtons(b);
    if (!remember) return;
    if (options_.controlsFile.empty()) {
        std::fprintf(stderr, "pelo13c: %s\n", files::NoUserFolder("the controls are not kept").c_str());
        return;
    }
    if (const std::string why = SaveBindings(options_.controlsFile, b); !why.empty())
        std::fprintf(stderr, "pelo13c: the controls are not kept: %s\n", why.c_str());
}

void MainForm::OnControls() {
    // Made only when there is none, so each dialog has a single accepted connection and OK applies
    // the choice once.
    if (!controlsDialog_) {
        controlsDialog_ = new ControlsDialog(this, bindings_);
        ZoomWindow(controlsDialog_, zoom_);
        controlsDialog_->setWindowIcon(windowIcon());
        keyboard_->Watch(controlsDialog_);
        connect(controlsDialog_, &QDialog::accepted, this, [this] {
            if (controlsDialog_) SetControls(controlsDialog_->Chosen(), true);
        });
    }
    controlsDialog_->show();
    controlsDialog_->raise();
    controlsDialog_->activateWindow();
}

void MainForm::PausePressed() {
    // Exactly the menu's pause, and only when the menu offers it.
    if (replay_ || !actions_.at(Command::Pause)->isEnabled()) return;
    OnCommand(Command::Pause);
}

// Works from the present state alone, so it can be called every frame: a sign that is already
// right is left as it is.
void MainForm::ShowSigns() {
    const GameState& s = replay_ ? replay_->game().s : game_.s;
    if (s.PlayPhase == kPaused) {
        if (!pausedSign_->isVisible()) pausedSign_->Show([] { return tr("中断中"); });
    } else if (pausedSign_->isVisible()) {
        pausedSign_->Hide();
    }
    if (!replay_) return;
    const bool ended = replay_->Done();
    // The "ended" property records which caption is up. During a replay it stays false and this
    // returns early; when Done() turns true the two differ and the caption is replaced once.
    if (replaySign_->isVisible() && replaySign_->property("ended").toBool() == ended) return;
    replaySign_->setProperty("ended", ended);
    if (ended)
        replaySign_->Show([] { return tr("リプレイ終了"); });
    else
        replaySign_->Show([] { return tr("リプレイ"); });
}

void MainForm::SetFullScreen(bool on, bool remember) {
    fullScreenAction_->setChecked(on);
    // Only a real change moves the widgets. A second call with the same value would otherwise wrap
    // the content in another back.
    if (on != fullScreen_) {
        fullScreen_ = on;
        if (on) {
            // The window's content in the middle of a black screen, as large as whole pixels allow.
            QWidget* content = takeCentralWidget();
            fullScreenBack_ = new QWidget(this);
            fullScreenBack_->setObjectName(QStringLiteral("FullScreen_Back"));
            fullScreenBack_->setAutoFillBackground(true);
            QPalette black = fullScreenBack_->palette();
            black.setColor(QPalette::Window, Qt::black);
            fullScreenBack_->setPalette(black);
            auto* centre = new QGridLayout(fullScreenBack_);
            centre->setContentsMargins(0, 0, 0, 0);
            // takeCentralWidget released the content without deleting it; the layout now makes
            // fullScreenBack_ its parent, where the way back looks for it.
            centre->addWidget(content, 0, 0, Qt::AlignCenter);
            setCentralWidget(fullScreenBack_);
            // The fixed-size constraint ties the window to its layout's size, so it and the limits
            // it set must go before the window can fill the screen.
            layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
            setMinimumSize(0, 0);
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            // Taken before showFullScreen, while it is still the normal window's place.
            normalPlace_ = geometry();
            zoomBeforeFullScreen_ = zoom_;
            showFullScreen();
            if (const QScreen* s = screen()) {
                // Without a window manager to do it, the window fills the screen itself.
                setGeometry(s->geometry());
                // The menu bar grows with the rest.
                const QSize at1x = (content->size() + QSize(0, menuBar()->height())) / std::max(zoom_, 1);
                // At zoom 2, content of 640 x 480 under a menu bar 40 high gives (640 x 520) / 2,
                // so at1x is 320 x 260. The whole screen is the limit here, not the available area
                // SetZoom uses.
                const int zoom = FittingZoom(at1x, s->geometry().size());
                // Set directly because SetZoom returns at once while fullScreen_ holds. This also
                // keeps the full-screen zoom out of the zoom file.
                ZoomWindow(this, zoom);
                zoom_ = zoom;
            }
        } else {
            QWidget* content = fullScreenBack_->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
            fullScreenBack_->layout()->removeWidget(content);
            setCentralWidget(content);  // and the black back goes
            // The back is deleted once the content replaces it as central widget, so the pointer
            // is cleared.
            fullScreenBack_ = nullptr;
            showNormal();
            layout()->setSizeConstraint(QLayout::SetFixedSize);
            zoom_ = zoomBeforeFullScreen_;
            ZoomWindow(this, zoom_);
            // Applies the fixed size for the restored zoom now, so that setGeometry is not held to
            // outdated limits.
            layout()->activate();
            setGeometry(normalPlace_);
        }
        // The window may have been mapped anew: with no window manager to hand
        // the keyboard back, it takes it itself.
        if (isVisible()) activateWindow();
        playArea_->setFocus();
    }
    // Outside the change test, so the choice is written even if the window was already in that
    // state.
    if (remember && !options_.fullScreenFile.isEmpty()) {
        if (const std::string why = WriteFullScreen(options_.fullScreenFile, on); !why.empty())
            std::fprintf(stderr, "pelo13c: full screen is not remembered: %s\n", why.c_str());
    }
}

}  // namespace pelo::shell
