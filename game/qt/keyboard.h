#pragma once
// The game's keys reach it only through the play area, and only while the
// play area has the keyboard focus. Menus and dialogs borrow the keyboard;
// this hands it back to the play area as soon as they let go of it.
#include <QObject>
#include <QPointer>

class QMenuBar;
class QWidget;

namespace pelo::shell {

class KeyboardReturn : public QObject {
    Q_OBJECT
public:
    explicit KeyboardReturn(QWidget* playArea);

    // Every menu of the bar, however it closes: a command, Escape, Alt, a click elsewhere.
    void Watch(QMenuBar* bar);
    // A window of the game that is deleted when it closes.
    void Watch(QWidget* dialog);

private:
    void Soon();
    void Return();

    QPointer<QWidget> playArea_;
    bool dialogClosed_ = false;
};

}  // namespace pelo::shell
