/*
 * Edits a private copy of the bindings, which the caller reads back through Chosen(). A click on a
 * key button runs Capture, which records the waiting control in capturing_; the event filter then
 * hands the next key press on that button to TakeKey, which stores it, refuses it and goes on
 * waiting, or gives up. Pad choices go straight to TakeButton. Show redraws texts and selections
 * from chosen_ and capturing_, so both must be up to date before it runs.
 */
#include "qt/controls_dialog.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelo::shell {
namespace {

QString ControlCaption(Control c) {
    switch (c) {
        case Control::Left: return ControlsDialog::tr("左");
        case Control::Right: return ControlsDialog::tr("右");
        case Control::Up: return ControlsDialog::tr("上");
        case Control::Down: return ControlsDialog::tr("下");
        case Control::Jump: return ControlsDialog::tr("ｼﾞｬﾝﾌﾟ");
        case Control::Pause: return ControlsDialog::tr("中断");
    }
    // A value without a case above gets an empty caption.
    return {};
}

// How a pad button is shown: by the letter or name printed on most pads.
QString ButtonCaption(int button) {
    switch (button) {
        case kNoButton: return ControlsDialog::tr("なし");
        case 11: return ControlsDialog::tr("十字キー上");
        case 12: return ControlsDialog::tr("十字キー下");
        case 13: return ControlsDialog::tr("十字キー左");
        case 14: return ControlsDialog::tr("十字キー右");
        default: break;
    }
    // Indexed by button number. The four blanks hold the places of 11 to 14, answered above, so
    // that 15 still finds "Misc" and 20 "Touchpad".
    static const char* const kShown[kPadButtons] = {"A",  "B",    "X",  "Y",  "Back", "Guide", "Start",
                                                    "L3", "R3",   "LB", "RB", "",     "",      "",
                                                    "",   "Misc", "P1", "P2", "P3",   "P4",    "Touchpad"};
    return QString::fromLatin1(kShown[button]);
}

QString KeyCaption(int key) { return QKeySequence(key).toString(QKeySequence::NativeText); }

}  // namespace

ControlsDialog::ControlsDialog(QWidget* parent, const Bindings& current) : QDialog(parent), chosen_(current) {
    setObjectName(QStringLiteral("Controls_Dialog"));
    // Closing the dialog also deletes it, so a caller must have read Chosen() by then.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* grid = new QGridLayout;
    keyboardHead_ = new QLabel(this);
    padHead_ = new QLabel(this);
    grid->addWidget(keyboardHead_, 0, 1);
    grid->addWidget(padHead_, 0, 2);
    for (const Control c : kAllControls) {
        // The control's value indexes all three arrays. Grid row 0 holds the headings, so index 0
        // lands in row 1.
        const auto i = static_cast<size_t>(c);
        const int row = static_cast<int>(i) + 1;
        names_[i] = new QLabel(this);
        keyButtons_[i] = new QPushButton(this);
        keyButtons_[i]->setObjectName(QStringLiteral("Key_") + QString::fromLatin1(ControlName(c)));
        keyButtons_[i]->setAutoDefault(true);  // Enter on it waits for a key, as Space does
        // The filter sees a key before the button does; otherwise Space would click the button
        // again instead of being taken as the answer.
        keyButtons_[i]->installEventFilter(this);
        names_[i]->setBuddy(keyButtons_[i]);
        padBoxes_[i] = new QComboBox(this);
        padBoxes_[i]->setObjectName(QStringLiteral("Pad_") + QString::fromLatin1(ControlName(c)));
        // The button number travels as the item's data, not as its index: -1 sits at index 0 and
        // button 0 at index 1. The texts stay empty until Show fills them.
        for (int b = -1; b < kPadButtons; ++b) padBoxes_[i]->addItem(QString(), b);
        grid->addWidget(names_[i], row, 0);
        grid->addWidget(keyButtons_[i], row, 1);
        grid->addWidget(padBoxes_[i], row, 2);
        connect(keyButtons_[i], &QPushButton::clicked, this, [this, c] { Capture(c); });
        // activated comes from the player's choice alone, so Show can call setCurrentIndex without
        // running TakeButton.
        connect(padBoxes_[i], &QComboBox::activated, this, [this, c](int index) { TakeButton(c, index); });
    }
    grid->setColumnMinimumWidth(1, 140);
    grid->setColumnMinimumWidth(2, 120);

    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("Message"));
    message_->setWordWrap(true);
    // Room for two lines is kept from the start, so the window does not change height when a
    // message wraps to a second line.
    message_->setMinimumHeight(message_->fontMetrics().lineSpacing() * 2);

    defaults_ = new QPushButton(this);
    defaults_->setObjectName(QStringLiteral("Defaults"));
    ok_ = new QPushButton(this);
    ok_->setObjectName(QStringLiteral("OK"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(this);
    cancel_->setObjectName(QStringLiteral("Cancel"));
    connect(defaults_, &QPushButton::clicked, this, [this] {
        chosen_ = DefaultBindings();
        // Ends a wait still running; Show would otherwise leave the prompt on that button in place
        // of its default key.
        capturing_.reset();
        Show();
        Say(tr("標準の設定に戻しました。"), false);
    });
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(defaults_);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* all = new QVBoxLayout(this);
    all->addLayout(grid);
    all->addWidget(message_);
    all->addLayout(buttons);
    // The window follows its layout's size hint, so it fits itself to longer texts after a
    // language switch and cannot be resized by hand.
    all->setSizeConstraint(QLayout::SetFixedSize);
    // Show writes to the widgets made above, so it has to come after the last of them.
    Show();
    Say(tr("変えたい操作のキーのボタンを押してから、新しいキーを押してください。"), false);
    keyButtons_[0]->setFocus();
}

void ControlsDialog::Show() {
    setWindowTitle(tr("ｷｰ設定"));
    keyboardHead_->setText(tr("ｷｰﾎﾞｰﾄﾞ"));
    padHead_->setText(tr("ﾊﾟｯﾄﾞ"));
    defaults_->setText(tr("標準に戻す(&R)"));
    ok_->setText(tr("OK"));
    cancel_->setText(tr("ｷｬﾝｾﾙ"));
    for (const Control c : kAllControls) {
        const auto i = static_cast<size_t>(c);
        names_[i]->setText(ControlCaption(c));
        // An empty capturing_ equals no control, so without a wait each button shows its key.
        keyButtons_[i]->setText(capturing_ == c ? tr("キーを押してください…") : KeyCaption(chosen_.Key(c)));
        for (int item = 0; item < padBoxes_[i]->count(); ++item)
            padBoxes_[i]->setItemText(item, ButtonCaption(padBoxes_[i]->itemData(item).toInt()));
        padBoxes_[i]->setCurrentIndex(padBoxes_[i]->findData(chosen_.Button(c)));
    }
}

void ControlsDialog::Say(const QString& text, bool refusal) {
    // An empty style sheet gives the label its normal look back after a refusal.
    message_->setStyleSheet(refusal ? QStringLiteral("color: #c00000; font-weight: bold") : QString());
    message_->setText(text);
}

void ControlsDialog::Capture(Control c) {
    // Set before the focus moves: if another key button loses the focus, it no longer matches the
    // waiting one, and its FocusOut does not cancel the new wait.
    capturing_ = c;
    Show();
    KeyButton(c)->setFocus();
    Say(tr("「%1」に使うキーを押してください。Esc でやめます。").arg(ControlCaption(c)), false);
}

bool ControlsDialog::eventFilter(QObject* watched, QEvent* e) {
    if (!capturing_ || watched != KeyButton(*capturing_)) return QDialog::eventFilter(watched, e);
    switch (e->type()) {
        case QEvent::ShortcutOverride:
            // The key is the player's answer, not a shortcut of the window.
            e->accept();
            return true;
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(e);
            // Holding the Enter that began the wait sends repeats to the same button; they must
            // not count as the answer.
            if (!key->isAutoRepeat()) TakeKey(key->key());
            return true;
        }
        case QEvent::KeyRelease: return true;
        case QEvent::FocusOut:
            // Gone elsewhere by a click: no key is waited for any more.
            capturing_.reset();
            Show();
            // Not consumed, so the button still handles its own loss of focus.
            return false;
        default: return QDialog::eventFilter(watched, e);
    }
}

// Needs a wait in progress, since it reads capturing_ without a test; the event filter calls it
// only then. The control is copied first because capturing_ is emptied before the last message
// names it.
void ControlsDialog::TakeKey(int key) {
    const Control c = *capturing_;
    if (key == Qt::Key_Escape) {
        capturing_.reset();
        Show();
        Say(QString(), false);
        return;
    }
    if (KeyReserved(key)) {
        Say(tr("%1 キーは使えません。ほかのキーを押してください。").arg(KeyCaption(key)), true);
        // capturing_ stays set after a refusal, so the next key press is tried for the same
        // control.
        return;
    }
    // A control's own present key is no clash: pressing it again simply stores the same key and
    // ends the wait.
    if (const std::optional<Control> holder = ControlOfKey(chosen_, key); holder && *holder != c) {
        Say(tr("%1 キーはもう「%2」に使われています。ほかのキーを押してください。")
                .arg(KeyCaption(key), ControlCaption(*holder)),
            true);
        return;
    }
    chosen_.Key(c) = key;
    capturing_.reset();
    Show();
    Say(tr("「%1」は %2 キーになりました。").arg(ControlCaption(c), KeyCaption(key)), false);
}

// The box already shows the picked item when this runs, so a refusal has to redraw it from
// chosen_, while an accepted choice needs no redraw.
void ControlsDialog::TakeButton(Control c, int index) {
    const int button = PadBox(c)->itemData(index).toInt();
    if (const std::optional<Control> holder = ControlOfButton(chosen_, button); holder && *holder != c) {
        Say(tr("%1 はもう「%2」に使われています。").arg(ButtonCaption(button), ControlCaption(*holder)), true);
        Show();  // the list shows the button it had
        return;
    }
    chosen_.Button(c) = button;
    Say(QString(), false);
}

void ControlsDialog::changeEvent(QEvent* e) {
    // Show works from the stored state, so switching the language keeps a running wait and the
    // choices made so far.
    if (e->type() == QEvent::LanguageChange) Show();
    QDialog::changeEvent(e);
}

}  // namespace pelo::shell
