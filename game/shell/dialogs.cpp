/*
 * Lays out the three small windows at fixed pixel places and filters what is typed in their number
 * fields. The constructors give their controls a parent, which deletes them later. A key press in
 * a number field goes first to its EntryFilter, which asks a rule whether the field gets the key,
 * the button gets the focus, or nothing happens. Closing a window deletes it, so whoever keeps a
 * pointer to one must be able to notice that.
 */
#include "shell/dialogs.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPainter>

#include "flow/entries.h"
#include "shell/look.h"

namespace pelo::shell {
namespace {

QLabel* Label(QWidget* parent, const char* name, const QString& text, QRect place, const QFont& font,
              const QColor& colour = Qt::black, Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setFont(font);
    label->setAlignment(align);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    return label;
}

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

// A caption with a run of blanks leaves room for another label standing in
// it. Fonts differ in the width of a blank, so the text after the run is
// drawn where the run was meant to end: at tailX (relative to the label).
class GapLabel : public QLabel {
public:
    GapLabel(const QString& text, QWidget* parent, int tailX) : QLabel(text, parent), tailX_(tailX) {}

protected:
    // Replaces QLabel's own painting, so the label's alignment has no effect here: the text starts
    // at the top left corner.
    void paintEvent(QPaintEvent*) override {
        const QString t = text();
        // Two blanks make a run; a single one is ordinary text. In the caption of Label2, first is
        // 4, the blank after 小さい程, and last stops at the で, so です。 is the tail.
        const int first = t.indexOf(QStringLiteral("  "));
        int last = first;
        while (last >= 0 && last < t.size() && t[last] == QLatin1Char(' ')) ++last;
        QPainter p(this);
        p.setFont(font());
        p.setPen(palette().color(QPalette::WindowText));
        // drawText places the baseline, not the top; the ascent brings the top of the letters to
        // the label's upper edge.
        const int base = QFontMetrics(font()).ascent();
        if (first < 0) {
            p.drawText(0, base, t);
            return;
        }
        p.drawText(0, base, t.left(first));
        p.drawText(tailX_, base, t.mid(last));
    }

private:
    int tailX_;
};

// tailX comes in the parent's coordinates, like place, and is turned into an offset within the
// label.
QLabel* GapCaption(QWidget* parent, const char* name, const QString& text, QRect place, const QFont& font, int tailX) {
    auto* label = new GapLabel(text, parent, tailX - place.x());
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setFont(font);
    return label;
}

}  // namespace

// The filter is a child of the field and goes with it, which is why the dialogs create it with a
// bare new and keep no pointer.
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
    // Only the first character of the key's text is judged; toUcs4 joins a surrogate pair into one
    // code beforehand.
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
    // close() destroys the dialog, so it has to be created with new; the main window holds it in a
    // QPointer, which turns null by itself.
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(PointFont(kGothic, 9));
}

// QDialog would reject, and so close, the window on Escape; the key is taken here before it gets
// there.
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
    const QFont bold12 = PointFont(kGothic, 12, true);
    Label(this, "Label1", QStringLiteral("1 から 100 までの数値を入れて下さい。"), {8, 8, 297, 25}, bold12);
    // donutsLabel and currentWaitLabel stand in the blanks of Label2 and Label7.
    const QString fast = QStringLiteral("高速");
    // The tail starts one pixel after the word in Label3: its left edge 136 plus the measured
    // width of 高速, so it fits whichever font is installed.
    GapCaption(this, "Label2", QStringLiteral("小さい程      です。"), {72, 24, 201, 25}, bold12,
               136 + QFontMetrics(bold12).horizontalAdvance(fast) + 1);
    Label(this, "Label3", fast, {136, 24, 41, 17}, bold12, Qt::red);
    // Label6 begins at 128 and is 81 wide; three pixels more give 212, which is 180 from this
    // label's left edge at 32.
    GapCaption(this, "Label7", QStringLiteral("現在のｳｪｲﾄは                 です。"), {32, 56, 289, 25},
               PointFont(kGothic, 12), 128 + 81 + 3);
    currentWaitLabel = Label(this, "Label6", QString::number(currentWait) + QStringLiteral("ﾐﾘ秒"), {128, 52, 81, 25},
                             PointFont(kGothic, 15.75, true), kBlue, Qt::AlignHCenter | Qt::AlignTop);
    entry = Entry(this, {96, 80, 113, 49}, PointFont(kGothic, 27.75));
    Label(this, "Label4", QStringLiteral("ｳｪｲﾄを"), {40, 104, 49, 17}, font());
    Label(this, "Label5", QStringLiteral(" ミリ秒  "), {224, 104, 49, 17}, font());
    Label(this, "Label8", QStringLiteral("に設定します。"), {160, 136, 97, 17}, font());
    okButton = Button(this, QStringLiteral("O K !!"), {112, 152, 81, 33}, PointFont(kGothic, 18));
    setTabOrder(entry, okButton);
    new EntryFilter(entry, okButton, [](QLineEdit&, char32_t c) { return WaitEntryKey(c); });
    entry->setFocus();
}

// The controls sit in the frame and are placed relative to it: the field at 112, 32 is at 120, 40
// in the window.
StageSelectDialog::StageSelectDialog(QWidget* parent)
    : GameDialog(parent, QStringLiteral("StageSelect"), {204, 160}, {286, 247}) {
    setObjectName(QStringLiteral("MenSele"));
    auto* frame = new QGroupBox(QStringLiteral("遊びたいステージ番号の入力"), this);
    frame->setGeometry(8, 8, 185, 145);
    Label(frame, "Label1", QStringLiteral("Stage is"), {40, 48, 49, 17}, font());
    entry = Entry(frame, {112, 32, 33, 33}, PointFont(kGothic, 18, true));
    // The opening "?" fills one of the two places; unless it is cleared, only one digit fits after
    // it.
    entry->setMaxLength(2);
    entry->setText(QStringLiteral("?"));
    goButton = Button(frame, QStringLiteral("Go !!"), {56, 104, 81, 33}, font());
    setTabOrder(entry, goButton);
    // The rule sees the text as it was before this key. When it clears the field and answers Pass,
    // the key lands in an empty one.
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
    Label(frame, "Label1", QStringLiteral("Pelloria"), {48, 20, 217, 29}, PointFont(kPop, 20.25, true), kBlue);
    Label(frame, "Label5", QStringLiteral("Tolven"), {150, 48, 49, 17}, PointFont(kGothic, 12, true), kDarkRed);
    Label(frame, "Label3", QStringLiteral("Ver1.3 C"), {200, 48, 65, 25}, PointFont(kPop, 12, true), kBlue);
    okButton = Button(frame, QStringLiteral(" OK !!"), {56, 96, 153, 33}, PointFont(kPop, 18, true));
    // Needs nothing from the main window: closing also deletes the box.
    connect(okButton, &QPushButton::clicked, this, &QWidget::close);
}

}  // namespace pelo::shell
