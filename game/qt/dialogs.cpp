/*
 * Builds three fixed-size windows on GameDialog, which swallows Escape and calls the virtual
 * Retranslate when the language changes. Each constructor makes its widgets first and then calls
 * its own Retranslate, which writes through the stored pointers. Each entry field gets an
 * EntryFilter, which asks a rule about every typed character and passes it, drops it or moves the
 * focus to the button. The wait dialog also works out where two labels stand inside the gaps of
 * longer captions, because translated words differ in width.
 */
#include "qt/dialogs.h"

#include <algorithm>

#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>

#include "qt/zoom.h"
#include "qtkit/look.h"
#include "settings/entries.h"

namespace pelo::shell {

using qtkit::kBlue;
using qtkit::kPopFont;
using qtkit::kPropGothic;
using qtkit::MakeLabel;
using qtkit::PointFont;

namespace {

const QColor kDarkRed(192, 0, 0);

QPushButton* Button(QWidget* parent, const QString& text, QRect place, const QFont& font) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QStringLiteral("Command1"));
    button->setGeometry(place);
    button->setFont(font);
    button->setAutoDefault(true);  // Enter on the focused button presses it
    return button;
}

QLineEdit* Entry(QWidget* parent, QRect place, const QFont& font) {
    auto* entry = new QLineEdit(parent);
    entry->setObjectName(QStringLiteral("Text1"));
    entry->setGeometry(place);
    entry->setFont(font);
    entry->setAlignment(Qt::AlignCenter);
    // Composed input would slip past the key filter.
    entry->setAttribute(Qt::WA_InputMethodEnabled, false);
    return entry;
}

}  // namespace

// The entry is the filter's parent and deletes it, so callers create one with new and keep no
// pointer. The filter's pointer to the button is not owned.
EntryFilter::EntryFilter(QLineEdit* entry, QPushButton* button, Rule rule)
    : QObject(entry), entry_(entry), button_(button), rule_(std::move(rule)) {
    entry->installEventFilter(this);
}

bool EntryFilter::eventFilter(QObject* watched, QEvent* event) {
    // Returning false lets the event go on to the field; returning true ends it here.
    if (watched != entry_ || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Tab and Shift+Tab move between the controls, as in any dialog.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
    // Keys that type nothing (arrows, Delete, Home) were never filtered.
    const QString text = key->text();
    if (text.isEmpty()) return false;
    // The rule gets a whole code point, so a character stored as two UTF-16 units arrives as one
    // value. It runs before the field changes and sees the text without the new character.
    switch (rule_(*entry_, static_cast<char32_t>(text.toUcs4().value(0, 0)))) {
        case EntryKey::Pass: return false;
        // The key press is used up by the move and goes no further, so it does not also act on the
        // field or the dialog.
        case EntryKey::FocusButton: button_->setFocus(Qt::TabFocusReason); return true;
        case EntryKey::Swallow: return true;
    }
    return true;
}

// CustomizeWindowHint turns off the default window decorations, so the wanted ones are listed one
// by one. Retranslate is pure virtual here and cannot be called from this constructor; each
// derived constructor calls it once its widgets exist.
GameDialog::GameDialog(QWidget* parent, QSize client, QPoint at)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setFixedSize(client);
    move(at);
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(PointFont(kPropGothic, 9));
}

void GameDialog::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        // QDialog would reject the dialog on Escape. Accepting the key also keeps it from
        // travelling on to the parent.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void GameDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Retranslate();
    QDialog::changeEvent(event);
}

namespace {

// The wait dialog's captions with a blank, and the labels standing in them.
constexpr QRect kSmallerIsPlace{72, 24, 201, 25};
constexpr QRect kFastPlace{136, 24, 41, 17};
constexpr QRect kWaitIsPlace{32, 56, 289, 25};
constexpr QRect kCurrentWaitPlace{128, 52, 81, 25};

// The labels are made and their words measured with these same fonts; a change to just one side
// would put the gaps in the wrong place.
QFont Bold12() { return PointFont(kPropGothic, 12, true); }
QFont Plain12() { return PointFont(kPropGothic, 12); }

// Where a label standing in a caption's blank goes: its own place, unless the
// caption's words before the blank (a translation's longer words) reach into
// it; then one blank after them.
QRect InBlank(const QString& caption, QRect captionPlace, const QFont& font, QRect place) {
    // The first two blanks in a row mark the gap. With the caption at 72 and the place at 136,
    // words up to 64 pixels wide change nothing; words of 80 end at 152, and a 5 pixel blank moves
    // the label to 157. A caption without a double blank is measured whole, so the label follows
    // its end.
    const QFontMetrics metrics(font);
    const int words = captionPlace.x() + metrics.horizontalAdvance(caption.left(caption.indexOf(QLatin1String("  "))));
    if (words > place.x()) place.moveLeft(words + metrics.horizontalAdvance(QLatin1Char(' ')));
    return place;
}

}  // namespace

WaitDialog::WaitDialog(QWidget* parent, int32_t currentWait)
    : GameDialog(parent, {298, 190}, {236, 202}), currentWait_(currentWait) {
    setObjectName(QStringLiteral("Wait_Change"));
    prompt_ = MakeLabel(this, "Label1", {8, 8, 297, 25}, {}, Bold12());
    // Label3 and currentWaitLabel stand in the blanks of Label2 and Label7.
    smallerIs_ = MakeLabel(this, "Label2", kSmallerIsPlace, {}, Bold12());
    fast_ = MakeLabel(this, "Label3", kFastPlace, {}, Bold12(), Qt::red);
    waitIs_ = MakeLabel(this, "Label7", kWaitIsPlace, {}, Plain12());
    currentWaitLabel = MakeLabel(this, "Label6", kCurrentWaitPlace, {}, PointFont(kPropGothic, 15.75, true), kBlue);
    currentWaitLabel->SetAlignment(Qt::AlignHCenter);
    entry = Entry(this, {96, 80, 113, 49}, PointFont(kPropGothic, 27.75));
    setThe_ = MakeLabel(this, "Label4", {40, 104, 49, 17}, {}, font());
    millis_ = MakeLabel(this, "Label5", {224, 104, 49, 17}, {}, font());
    toIt_ = MakeLabel(this, "Label8", {160, 136, 97, 17}, {}, font());
    okButton = Button(this, {}, {112, 152, 81, 33}, PointFont(kPropGothic, 18));
    setTabOrder(entry, okButton);
    new EntryFilter(entry, okButton, [](QLineEdit&, char32_t c) { return WaitEntryKey(c); });
    // Reads currentWait_ and writes to the labels and the button, so it must follow their
    // creation.
    Retranslate();
    entry->setFocus();
}

void WaitDialog::Retranslate() {
    setWindowTitle(tr("ｳｪｲﾄを設定"));
    prompt_->SetText(tr("1 から 100 までの数値を入れて下さい。"));
    smallerIs_->SetText(tr("小さい程      です。"));
    fast_->SetText(tr("高速"));
    waitIs_->SetText(tr("現在のｳｪｲﾄは                 です。"));
    currentWaitLabel->SetText(tr("%1ﾐﾘ秒").arg(currentWait_));
    setThe_->SetText(tr("ｳｪｲﾄを"));
    millis_->SetText(tr(" ミリ秒  "));
    toIt_->SetText(tr("に設定します。"));
    okButton->setText(tr("O K !!"));

    const int fastWidth = QFontMetrics(Bold12()).horizontalAdvance(fast_->Text());
    QRect fast = InBlank(smallerIs_->Text(), kSmallerIsPlace, Bold12(), kFastPlace);
    // Widens the label for a longer word but never narrows it: a word of 50 pixels gives 51, one
    // of 30 keeps the original 41.
    fast.setWidth(std::max(fast.width(), fastWidth + 1));
    PlaceAt1x(fast_, fast);
    // Counted from the caption's left edge, one pixel past the word: a label at 136 with a 30
    // pixel word gives 136 + 30 + 1 - 72 = 95.
    smallerIs_->SetGapEnd(fast.x() + fastWidth + 1 - kSmallerIsPlace.x());
    const QRect wait = InBlank(waitIs_->Text(), kWaitIsPlace, Plain12(), kCurrentWaitPlace);
    PlaceAt1x(currentWaitLabel, wait);
    // This label is centred, so the gap is reckoned from its box and not its text. QRect::right()
    // is the last pixel inside, hence the + 1; 3 more are spacing. In the original place that
    // gives 208 + 1 + 3 - 32 = 180.
    waitIs_->SetGapEnd(wait.right() + 1 + 3 - kWaitIsPlace.x());
}

StageSelectDialog::StageSelectDialog(QWidget* parent) : GameDialog(parent, {204, 160}, {286, 247}) {
    setObjectName(QStringLiteral("MenSele"));
    frame_ = new QGroupBox(this);
    frame_->setGeometry(8, 8, 185, 145);
    stageIs_ = MakeLabel(frame_, "Label1", {40, 48, 49, 17}, {}, font());
    entry = Entry(frame_, {112, 32, 33, 33}, PointFont(kPropGothic, 18, true));
    entry->setMaxLength(2);
    entry->setText(QStringLiteral("?"));
    goButton = Button(frame_, {}, {56, 104, 81, 33}, font());
    setTabOrder(entry, goButton);
    new EntryFilter(entry, goButton, [](QLineEdit& field, char32_t c) {
        const StageKey key = StageEntryKey(field.text().toStdU32String(), c);
        // Cleared before the action is returned, so a character that passes lands in an empty
        // field.
        if (key.clearFirst) field.clear();  // the "?" the field opens with
        return key.action;
    });
    Retranslate();
    entry->setFocus();
}

void StageSelectDialog::Retranslate() {
    setWindowTitle(tr("StageSelect"));
    frame_->setTitle(tr("遊びたいステージ番号の入力"));
    stageIs_->SetText(tr("Stage is"));
    goButton->setText(tr("Go !!"));
}

InformationBox::InformationBox(QWidget* parent, const QImage& icon) : GameDialog(parent, {274, 138}, {245, 229}) {
    setObjectName(QStringLiteral("About_Tolven"));
    frame_ = new QGroupBox(this);
    frame_->setGeometry(0, 0, 274, 138);
    auto* image = new QLabel(frame_);
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(8, 16, 32, 32);
    image->setPixmap(QPixmap::fromImage(icon));
    // The game's name, its maker and its version are the same in every language.
    MakeLabel(frame_, "Label1", {48, 20, 217, 29}, QStringLiteral("Pelloria"), PointFont(kPopFont, 20.25, true), kBlue);
    // Maker and version a pixel wider than they were drawn in, so that the
    // substitute fonts' last letters are not cut at any zoom.
    MakeLabel(frame_, "Label5", {150, 48, 51, 17}, QStringLiteral("Tolven"), PointFont(kPropGothic, 12, true),
              kDarkRed);
    MakeLabel(frame_, "Label3", {200, 48, 66, 25}, QStringLiteral("Ver1.3 C"), PointFont(kPopFont, 12, true), kBlue)
        ->SetWrap(false);
    okButton = Button(frame_, {}, {56, 96, 153, 33}, PointFont(kPopFont, 18, true));
    // close() also deletes the box, through the WA_DeleteOnClose set by GameDialog.
    connect(okButton, &QPushButton::clicked, this, &QWidget::close);
    Retranslate();
}

void InformationBox::Retranslate() {
    setWindowTitle(tr("情報"));
    frame_->setTitle(tr("Infomation"));
    okButton->setText(tr(" OK !!"));
}

}  // namespace pelo::shell
