#include "qt/keyboard.h"

#include <algorithm>
#include <utility>

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace pelo::shell {
namespace {

bool DialogOpen() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [](const QWidget* w) { return w->isVisible() && qobject_cast<const QDialog*>(w); });
}

}  // namespace

KeyboardReturn::KeyboardReturn(QWidget* playArea) : QObject(playArea), playArea_(playArea) {}

void KeyboardReturn::Watch(QMenuBar* bar) {
    for (QAction* entry : bar->actions()) {
        if (QMenu* menu = entry->menu()) connect(menu, &QMenu::aboutToHide, this, &KeyboardReturn::Soon);
    }
}

void KeyboardReturn::Watch(QWidget* dialog) {
    connect(dialog, &QObject::destroyed, this, [this] {
        dialogClosed_ = true;
        Soon();
    });
}

// After the event that closed the menu or the dialog has run its course: the
// menu bar keeps the keyboard for itself when a menu is left with Escape, and
// a command may open a dialog that takes it.
void KeyboardReturn::Soon() { QTimer::singleShot(0, this, &KeyboardReturn::Return); }

void KeyboardReturn::Return() {
    const bool dialogClosed = std::exchange(dialogClosed_, false);
    if (!playArea_ || QApplication::activePopupWidget()) return;
    // A window that is not active only records its focus widget; an open
    // dialog of the game keeps the keyboard until it closes in turn.
    playArea_->setFocus(Qt::OtherFocusReason);
    // The dialog that just closed had the keyboard, and no window manager
    // need hand it on: the game's window takes it back. (A menu closed by a
    // click into another program never does this.)
    QWidget* window = playArea_->window();
    if (dialogClosed && !QApplication::activeWindow() && !DialogOpen() && window->isVisible() && !window->isMinimized())
        window->activateWindow();
}

}  // namespace pelo::shell
