#pragma once
// The game's three small windows: the wait dialog, the stage select and the
// information box. Each is loaded fresh when shown and unloaded when closed;
// what their buttons do to the game is decided by the main window.
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pelo::shell {

// A fixed dialog frame that Escape does not close: only its buttons and its
// close box do.
class GameDialog : public QDialog {
    Q_OBJECT
public:
    GameDialog(QWidget* parent, const QString& caption, QSize client, QPoint at);

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// Wait_Change: sets the wait per frame, 1 to 100 milliseconds.
class WaitChange : public GameDialog {
    Q_OBJECT
public:
    WaitChange(QWidget* parent, int32_t currentWait);
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;  // O K !!
    QLabel* Label6 = nullptr;         // the current wait

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// MenSele: the hidden stage select.
class MenSele : public GameDialog {
    Q_OBJECT
public:
    explicit MenSele(QWidget* parent);
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;  // Go !!

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// About_Tolven: the information box.
class AboutTolven : public GameDialog {
    Q_OBJECT
public:
    AboutTolven(QWidget* parent, const QImage& icon);
    QPushButton* Command1 = nullptr;  // " OK !!"
};

}  // namespace pelo::shell
