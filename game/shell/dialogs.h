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
class WaitDialog : public GameDialog {
    Q_OBJECT
public:
    WaitDialog(QWidget* parent, int32_t currentWait);
    QLineEdit* entry = nullptr;
    QPushButton* okButton = nullptr;     // O K !!
    QLabel* currentWaitLabel = nullptr;  // the current wait

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The hidden stage select (MenSele).
class StageSelectDialog : public GameDialog {
    Q_OBJECT
public:
    explicit StageSelectDialog(QWidget* parent);
    QLineEdit* entry = nullptr;
    QPushButton* goButton = nullptr;  // Go !!

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// About_Tolven: the information box.
class InformationBox : public GameDialog {
    Q_OBJECT
public:
    InformationBox(QWidget* parent, const QImage& icon);
    QPushButton* okButton = nullptr;  // " OK !!"
};

}  // namespace pelo::shell
