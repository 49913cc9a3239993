#pragma once
// The game's three small windows: the wait dialog, the stage select and the
// information box. Each is loaded fresh when shown and unloaded when closed;
// what their buttons do to the game is decided by the main window.
#include <functional>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "qtkit/labels.h"
#include "settings/entries.h"

namespace pelo::shell {

// The key filter of a dialog's entry field: the dialog's rule decides what
// each typed character does; Enter may move on to the dialog's button.
class EntryFilter : public QObject {
    Q_OBJECT
public:
    using Rule = std::function<EntryKey(QLineEdit& entry, char32_t typed)>;
    EntryFilter(QLineEdit* entry, QPushButton* button, Rule rule);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* entry_;
    QPushButton* button_;
    Rule rule_;
};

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
    QPushButton* okButton = nullptr;               // O K !!
    qtkit::TextLabel* currentWaitLabel = nullptr;  // the current wait
};

// The hidden stage select (MenSele).
class StageSelectDialog : public GameDialog {
    Q_OBJECT
public:
    explicit StageSelectDialog(QWidget* parent);
    QLineEdit* entry = nullptr;
    QPushButton* goButton = nullptr;  // Go !!
};

// About_Tolven: the information box.
class InformationBox : public GameDialog {
    Q_OBJECT
public:
    InformationBox(QWidget* parent, const QImage& icon);
    QPushButton* okButton = nullptr;  // " OK !!"
};

}  // namespace pelo::shell
