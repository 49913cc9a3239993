#include "qt/dialogs.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>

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

EntryFilter::EntryFilter(QLineEdit* entry, QPushButton* button, Rule rule)
    : QObject(entry), entry_(entry), button_(button), rule_(std::move(rule)) {
    entry->installEventFilter(this);
}

bool EntryFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != entry_ || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Tab and Shift+Tab move between the controls, as in any dialog.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
    // Keys that type nothing (arrows, Delete, Home) were never filtered.
    const QString text = key->text();
    if (text.isEmpty()) return false;
    switch (rule_(*entry_, static_cast<char32_t>(text.toUcs4().value(0, 0)))) {
        case EntryKey::Pass: return false;
        case EntryKey::FocusButton: button_->setFocus(Qt::TabFocusReason); return true;
        case EntryKey::Swallow: return true;
    }
    return true;
}

GameDialog::GameDialog(QWidget* parent, const QString& caption, QSize client, QPoint at)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(caption);
    setFixedSize(client);
    move(at);
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(PointFont(kPropGothic, 9));
}

void GameDialog::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

WaitDialog::WaitDialog(QWidget* parent, int32_t currentWait)
    : GameDialog(parent, QStringLiteral("ｳｪｲﾄを設定"), {298, 190}, {236, 202}) {
    setObjectName(QStringLiteral("Wait_Change"));
    const QFont bold12 = PointFont(kPropGothic, 12, true);
    MakeLabel(this, "Label1", {8, 8, 297, 25}, QStringLiteral("1 から 100 までの数値を入れて下さい。"), bold12);
    // Label3 and currentWaitLabel stand in the blanks of Label2 and Label7.
    const QString fast = QStringLiteral("高速");
    MakeLabel(this, "Label2", {72, 24, 201, 25}, QStringLiteral("小さい程      です。"), bold12)
        ->SetGapEnd(136 + QFontMetrics(bold12).horizontalAdvance(fast) + 1 - 72);
    MakeLabel(this, "Label3", {136, 24, 41, 17}, fast, bold12, Qt::red);
    MakeLabel(this, "Label7", {32, 56, 289, 25}, QStringLiteral("現在のｳｪｲﾄは                 です。"),
              PointFont(kPropGothic, 12))
        ->SetGapEnd(128 + 81 + 3 - 32);
    currentWaitLabel =
        MakeLabel(this, "Label6", {128, 52, 81, 25}, QString::number(currentWait) + QStringLiteral("ﾐﾘ秒"),
                  PointFont(kPropGothic, 15.75, true), kBlue);
    currentWaitLabel->SetAlignment(Qt::AlignHCenter);
    entry = Entry(this, {96, 80, 113, 49}, PointFont(kPropGothic, 27.75));
    MakeLabel(this, "Label4", {40, 104, 49, 17}, QStringLiteral("ｳｪｲﾄを"), font());
    MakeLabel(this, "Label5", {224, 104, 49, 17}, QStringLiteral(" ミリ秒  "), font());
    MakeLabel(this, "Label8", {160, 136, 97, 17}, QStringLiteral("に設定します。"), font());
    okButton = Button(this, QStringLiteral("O K !!"), {112, 152, 81, 33}, PointFont(kPropGothic, 18));
    setTabOrder(entry, okButton);
    new EntryFilter(entry, okButton, [](QLineEdit&, char32_t c) { return WaitEntryKey(c); });
    entry->setFocus();
}

StageSelectDialog::StageSelectDialog(QWidget* parent)
    : GameDialog(parent, QStringLiteral("StageSelect"), {204, 160}, {286, 247}) {
    setObjectName(QStringLiteral("MenSele"));
    auto* frame = new QGroupBox(QStringLiteral("遊びたいステージ番号の入力"), this);
    frame->setGeometry(8, 8, 185, 145);
    MakeLabel(frame, "Label1", {40, 48, 49, 17}, QStringLiteral("Stage is"), font());
    entry = Entry(frame, {112, 32, 33, 33}, PointFont(kPropGothic, 18, true));
    entry->setMaxLength(2);
    entry->setText(QStringLiteral("?"));
    goButton = Button(frame, QStringLiteral("Go !!"), {56, 104, 81, 33}, font());
    setTabOrder(entry, goButton);
    new EntryFilter(entry, goButton, [](QLineEdit& field, char32_t c) {
        const StageKey key = StageEntryKey(field.text().toStdU32String(), c);
        if (key.clearFirst) field.clear();  // the "?" the field opens with
        return key.action;
    });
    entry->setFocus();
}

InformationBox::InformationBox(QWidget* parent, const QImage& icon)
    : GameDialog(parent, QStringLiteral("情報"), {274, 138}, {245, 229}) {
    setObjectName(QStringLiteral("About_Tolven"));
    auto* frame = new QGroupBox(QStringLiteral("Infomation"), this);
    frame->setGeometry(0, 0, 274, 138);
    auto* image = new QLabel(frame);
    image->setObjectName(QStringLiteral("Image1"));
    image->setGeometry(8, 16, 32, 32);
    image->setPixmap(QPixmap::fromImage(icon));
    MakeLabel(frame, "Label1", {48, 20, 217, 29}, QStringLiteral("Pelloria"), PointFont(kPopFont, 20.25, true), kBlue);
    MakeLabel(frame, "Label5", {150, 48, 49, 17}, QStringLiteral("Tolven"), PointFont(kPropGothic, 12, true), kDarkRed);
    // A hair wider than its label in the substitute font: it stays on one line.
    MakeLabel(frame, "Label3", {200, 48, 65, 25}, QStringLiteral("Ver1.3 C"), PointFont(kPopFont, 12, true), kBlue)
        ->SetWrap(false);
    okButton = Button(frame, QStringLiteral(" OK !!"), {56, 96, 153, 33}, PointFont(kPopFont, 18, true));
    connect(okButton, &QPushButton::clicked, this, &QWidget::close);
}

}  // namespace pelo::shell
