#pragma once
// The controls dialog: a key of the keyboard and a button of a pad for each
// of the game's controls. A key is taken by pressing its control's button
// and then the key; a key or a button that another control holds is refused
// and said so. The window applies and keeps the bindings on OK.
#include <array>

#include <QDialog>

#include "qt/controls.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace pelo::shell {

class ControlsDialog : public QDialog {
    Q_OBJECT
public:
    ControlsDialog(QWidget* parent, const Bindings& current);

    const Bindings& Chosen() const { return chosen_; }
    // The button that takes a key for `c`, and the pad button's list.
    QPushButton* KeyButton(Control c) const { return keyButtons_[static_cast<size_t>(c)]; }
    QComboBox* PadBox(Control c) const { return padBoxes_[static_cast<size_t>(c)]; }
    QLabel* Message() const { return message_; }
    QPushButton* DefaultsButton() const { return defaults_; }
    QPushButton* OkButton() const { return ok_; }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void Capture(Control c);
    void TakeKey(int key);
    void TakeButton(Control c, int index);
    void Show();  // the buttons and lists from chosen_, the texts in the current language
    void Say(const QString& text, bool refusal);

    Bindings chosen_;
    std::optional<Control> capturing_;
    std::array<QLabel*, kControls> names_{};
    std::array<QPushButton*, kControls> keyButtons_{};
    std::array<QComboBox*, kControls> padBoxes_{};
    QLabel* keyboardHead_ = nullptr;
    QLabel* padHead_ = nullptr;
    QLabel* message_ = nullptr;
    QPushButton* defaults_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace pelo::shell
