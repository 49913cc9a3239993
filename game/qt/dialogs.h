#pragma once
// The game's three small windows: the wait dialog, the stage select and the
// information box. Each is loaded fresh when shown and unloaded when closed;
// what their buttons do to the game is decided by the main window.
#include <functional>

#include <QDialog>
#include <QGroupBox>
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
// close box do. Its texts are set by Retranslate, when it is made and again
// when the language is switched while it is open.
class GameDialog : public QDialog {
    Q_OBJECT
public:
    GameDialog(QWidget* parent, QSize client, QPoint at);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* event) override;
    virtual void Retranslate() = 0;
};

// Wait_Change: sets the wait per frame, 1 to 100 milliseconds.
class WaitDialog : public GameDialog {
    Q_OBJECT
public:
    WaitDialog(QWidget* parent, int32_t currentWait);
    QLineEdit* entry = nullptr;
    QPushButton* okButton = nullptr;               // O K !!
    qtkit::TextLabel* currentWaitLabel = nullptr;  // the current wait

private:
    void Retranslate() override;
    int32_t currentWait_;
    qtkit::TextLabel *prompt_, *smallerIs_, *fast_, *waitIs_, *setThe_, *millis_, *toIt_;
};

// The hidden stage select (MenSele).
class StageSelectDialog : public GameDialog {
    Q_OBJECT
public:
    explicit StageSelectDialog(QWidget* parent);
    QLineEdit* entry = nullptr;
    QPushButton* goButton = nullptr;  // Go !!

private:
    void Retranslate() override;
    QGroupBox* frame_;
    qtkit::TextLabel* stageIs_;
};

// About_Tolven: the information box.
class InformationBox : public GameDialog {
    Q_OBJECT
public:
    InformationBox(QWidget* parent, const QImage& icon);
    QPushButton* okButton = nullptr;  // " OK !!"

private:
    void Retranslate() override;
    QGroupBox* frame_;
};

}  // namespace pelo::shell
