// The game's window in English and in Japanese, offscreen: every text a
// player reads follows the language, chosen at start or switched while the
// window and its dialogs are open; Japanese keeps its captions and places
// exactly; and no control's text is clipped at any zoom.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

#include <QApplication>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOptionGroupBox>

#include "commands/commands.h"
#include "qt/controls_dialog.h"
#include "qt/signs.h"
#include "qt/zoom.h"
#include "qtkit/language.h"
#include "settings/entries.h"
#include "support/qt_environment.h"
#include "support/text_fits.h"
#include "window_fixture.h"

namespace pelo::shell {
namespace {

using cmdline::Language;
using qtkit::TextLabel;

// The language the window speaks, remembered nowhere.
qtkit::LanguageChoice& Choice() {
    static qtkit::LanguageChoice* choice = [] {
        auto* c =
            new qtkit::LanguageChoice(QStringLiteral("pelo13c"), std::nullopt, QStringLiteral("language_tests"), qApp);
        c->Start(Language::Japanese);
        return c;
    }();
    return *choice;
}

// Speaks a language for as long as it lives, then Japanese again.
struct Speaking {
    explicit Speaking(Language language) { Speak(language); }
    ~Speaking() { Speak(Language::Japanese); }
    static void Speak(Language language) {
        Choice().Choose(language);
        QApplication::processEvents();  // the windows' LanguageChange
    }
};

class LanguageTest : public WindowTest {
protected:
    MainForm& OpenSpeaking() {
        ShellOptions o = Options();
        o.language = &Choice();
        return Open(std::move(o));
    }
};

QStringList MenuTexts(MainForm& f) {
    QStringList texts;
    for (QAction* a : f.menuBar()->actions()) {
        texts << a->text();
        for (QAction* item : a->menu()->actions()) texts << (item->isSeparator() ? QStringLiteral("-") : item->text());
    }
    return texts;
}

// Every text and place of a window's controls, to compare two looks of it.
QStringList Look(QWidget* window) {
    QStringList look{window->windowTitle()};
    for (QWidget* w : window->findChildren<QWidget*>()) {
        QString text;
        if (auto* label = qobject_cast<TextLabel*>(w)) text = label->Text() + QString::number(label->GapEnd());
        if (auto* button = qobject_cast<QPushButton*>(w)) text = button->text();
        if (auto* box = qobject_cast<QGroupBox*>(w)) text = box->title();
        const QRect g = w->geometry();
        look << QStringLiteral("%1 %2 %3,%4,%5,%6")
                    .arg(w->objectName(), text)
                    .arg(g.x())
                    .arg(g.y())
                    .arg(g.width())
                    .arg(g.height());
    }
    return look;
}

TEST_F(LanguageTest, EnglishReachesEveryMenuAndTheGamesOwnWords) {
    Speaking english(Language::English);
    std::vector<QString> messages;
    ShellOptions o = Options();
    o.language = &Choice();
    o.messageBox = [&](const QString& text) { messages.push_back(text); };
    MainForm& f = Open(std::move(o));
    EXPECT_EQ(
        MenuTexts(f).join(QLatin1Char('|')),
        QStringLiteral(
            "Menu (&F)|Start (&S)|Pause (&P)|-|Back to Title (&B)|Stage Packs (&K)|-|Summon Spike !! (&T)|-|Joystick|"
            "Exit (&E)|Speed (&S)|Adjust Wait (&W)|Abnormally Slow (&X)|Other (&O)|Help (&H)|"
            "Information (&I)|-|Controls (&K)...|Full Screen (&U)|言語 / &Language|日本語(&J)|&English"));
    EXPECT_TRUE(f.findChild<QAction*>(QStringLiteral("language_en"))->isChecked());
    // The words the game hands the window in Japanese, each with its English.
    for (const std::string& words : {kPauseCaption, kResumeCaption, kWaitEmptyMessage, kWaitRangeMessage,
                                     kNoSuchStageMessage, kSettingsNotSavedMessage}) {
        EXPECT_NE(MainForm::tr(words.c_str()), QString::fromStdString(words)) << words;
    }
    // As a player meets them: an empty wait, then a stage that is not there.
    Trigger(Command::WaitSetting);
    f.ShownWaitDialog()->okButton->click();
    Trigger(Command::Start);
    f.GameRef().s.PlayPhase = kStageSelect;
    f.Frame();
    ASSERT_TRUE(f.ShownStageSelect());
    f.ShownStageSelect()->goButton->click();
    EXPECT_EQ(messages, (std::vector<QString>{QStringLiteral("With no number given, the wait is set to 1."),
                                              QStringLiteral("There is no such stage, you know. (lol)")}));
    Trigger(Command::Pause);
    EXPECT_EQ(f.Action(Command::Pause)->text(), QStringLiteral("Resume (&P)"));
}

TEST_F(LanguageTest, SwitchingRetranslatesTheOpenWindowsAndJapaneseComesBackExactly) {
    MainForm& f = OpenSpeaking();
    Trigger(Command::WaitSetting);
    Trigger(Command::Information);
    WaitDialog* wait = f.ShownWaitDialog();
    InformationBox* information = f.ShownInformation();
    ASSERT_TRUE(wait && information);
    const QStringList japanese[] = {Look(&f), Look(wait), Look(information), MenuTexts(f)};
    EXPECT_EQ(wait->windowTitle(), QStringLiteral("ｳｪｲﾄを設定"));
    EXPECT_EQ(wait->findChild<TextLabel*>(QStringLiteral("Label3"))->geometry(), QRect(136, 24, 41, 17));

    // Chosen in the menu, as a player does.
    f.findChild<QAction*>(QStringLiteral("language_en"))->trigger();
    QApplication::processEvents();
    EXPECT_EQ(Choice().Current(), Language::English);
    EXPECT_EQ(f.Action(Command::Start)->text(), QStringLiteral("Start (&S)"));
    EXPECT_EQ(wait->windowTitle(), QStringLiteral("Set the Wait"));
    EXPECT_TRUE(wait->currentWaitLabel->Text().endsWith(QStringLiteral(" ms")));
    EXPECT_EQ(information->findChild<QGroupBox*>()->title(), QStringLiteral("Information"));
    // "faster" stands after "Smaller is", pushed right of its Japanese place.
    auto* smallerIs = wait->findChild<TextLabel*>(QStringLiteral("Label2"));
    auto* fast = wait->findChild<TextLabel*>(QStringLiteral("Label3"));
    EXPECT_EQ(fast->Text(), QStringLiteral("faster"));
    EXPECT_GT(fast->x(),
              smallerIs->x() + QFontMetrics(smallerIs->font()).horizontalAdvance(QStringLiteral("Smaller is")));

    f.findChild<QAction*>(QStringLiteral("language_ja"))->trigger();
    QApplication::processEvents();
    const QStringList again[] = {Look(&f), Look(wait), Look(information), MenuTexts(f)};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(again[i], japanese[i]) << i;

    // The pause command's caption follows the game's state in either language.
    Trigger(Command::Start);
    Trigger(Command::Pause);
    EXPECT_EQ(f.Action(Command::Pause)->text(), QStringLiteral("再開(&P)"));
    Speaking::Speak(Language::English);
    EXPECT_EQ(f.Action(Command::Pause)->text(), QStringLiteral("Resume (&P)"));
    Speaking::Speak(Language::Japanese);
    EXPECT_EQ(f.Action(Command::Pause)->text(), QStringLiteral("再開(&P)"));
}

// ---- clipping: each kind of control measured the way it draws its text ----

// Where a line of a label's text ends, drawn as the label draws it.
qreal LineEnd(TextLabel* label, const QString& line) {
    const QFontMetricsF metrics(label->font());
    const QString words = QString(line).remove(QRegularExpression(" +$"));
    if (const qsizetype gap = label->GapEnd() >= 0 ? words.indexOf(QLatin1String("  ")) : -1; gap >= 0)
        return label->GapEnd() * ZoomOf(label) + metrics.horizontalAdvance(words.mid(gap).trimmed());
    const qreal width = metrics.horizontalAdvance(words);
    const qreal spare = label->width() - 2 * label->TextOrigin().x() - width;
    const Qt::Alignment alignment = label->Alignment();
    return label->TextOrigin().x() + width +
           (alignment & Qt::AlignHCenter ? spare / 2
            : alignment & Qt::AlignRight ? spare
                                         : 0.0);
}

void ExpectLabelFits(TextLabel* label) {
    const std::string name =
        (label->objectName() + QStringLiteral(" \"") + label->Text() + QLatin1Char('"')).toStdString();
    const QStringList lines = label->Lines();
    // The last line stands on its baseline inside the label.
    const int ascent = static_cast<int>(std::nearbyint(QFontMetricsF(label->font()).ascent()));
    EXPECT_LE(label->TextOrigin().y() + (lines.size() - 1) * label->LinePitch() + ascent, label->height())
        << name << " wraps onto " << lines.size() << " lines";
    const int left = label->mapTo(label->window(), QPoint(0, 0)).x();
    for (const QString& line : lines) {
        EXPECT_LE(LineEnd(label, line), label->width() + 0.5) << name;
        EXPECT_LE(left + LineEnd(label, line), label->window()->width() + 0.5) << name << " runs out of its window";
    }
}

void ExpectGroupTitleFits(QGroupBox* box) {
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    EXPECT_LE(label.left() + box->fontMetrics().horizontalAdvance(box->title()), box->width())
        << box->title().toStdString();
}

// A label standing in a caption's blank neither covers the words before the
// blank nor runs into those after it.
void ExpectStandsInTheBlank(TextLabel* caption, TextLabel* inset) {
    const QFontMetricsF metrics(caption->font());
    const QString text = caption->Text();
    const qreal before = caption->x() + metrics.horizontalAdvance(text.left(text.indexOf(QLatin1String("  "))));
    EXPECT_LE(before, inset->x()) << inset->Text().toStdString();
    const qreal insetEnd = inset->x() + LineEnd(inset, inset->Text());
    EXPECT_LE(insetEnd, caption->x() + caption->GapEnd() * ZoomOf(caption)) << inset->Text().toStdString();
}

// A menu as it shows, popped up.
QImage Shown(QMenu* menu) {
    menu->popup({0, 0});
    QImage image = menu->grab().toImage();
    menu->hide();
    return image;
}

// Where a caption of a menu row ends: the last column of the row's first run
// of ink (anything but the row's commonest colour), short of a gap as wide
// as `gap`, past which a shortcut or the frame stands.
int CaptionEnd(const QImage& image, QRect row, int gap) {
    std::map<QRgb, int> counts;
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = row.left(); x <= row.right(); ++x) ++counts[image.pixel(x, y)];
    const QRgb background =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    int end = row.left();
    for (int x = row.left(); x <= row.right() && x - end < gap; ++x) {
        for (int y = row.top(); y <= row.bottom(); ++y)
            if (image.pixel(x, y) != background) end = x;
    }
    return end;
}

// A menu shows each caption whole, exactly as a menu with room to spare does.
void ExpectMenuFits(QMenu* menu) {
    const QImage shown = Shown(menu);
    const int minimum = menu->minimumWidth();
    const int spare = 200;
    menu->setMinimumWidth(menu->sizeHint().width() + spare);
    const QImage roomy = Shown(menu);
    menu->setMinimumWidth(minimum);
    for (QAction* a : menu->actions()) {
        if (a->isSeparator()) continue;
        // Inside the menu's frame, which the first and last rows reach.
        const QRect row = menu->actionGeometry(a).adjusted(2, 2, 0, -2);
        const int end = CaptionEnd(roomy, row.adjusted(0, 0, spare, 0) & roomy.rect(), spare / 2);
        const QRect caption(row.left(), row.top(), end - row.left() + 1, row.height());
        EXPECT_TRUE(shown.copy(caption) == roomy.copy(caption)) << a->text().toStdString();
    }
}

void ExpectNothingClipped(QWidget* window) {
    SCOPED_TRACE(window->objectName().toStdString() + " at zoom " + std::to_string(ZoomOf(window)));
    // Its own controls, not those of its dialogs.
    auto own = [window](QWidget* w) { return w->window() == window && w->isVisibleTo(window); };
    for (TextLabel* label : window->findChildren<TextLabel*>())
        if (own(label)) ExpectLabelFits(label);
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (own(button)) test::ExpectButtonFits(button);
    for (QGroupBox* box : window->findChildren<QGroupBox*>())
        if (own(box)) ExpectGroupTitleFits(box);
    if (auto* main = qobject_cast<MainForm*>(window)) {
        QMenuBar* bar = main->menuBar();
        for (QAction* menu : bar->actions()) {
            const QRect place = bar->actionGeometry(menu);
            EXPECT_TRUE(!place.isEmpty() && bar->rect().contains(place)) << menu->text().toStdString();
            ExpectMenuFits(menu->menu());
        }
    }
    if (auto* wait = qobject_cast<WaitDialog*>(window)) {
        ExpectStandsInTheBlank(wait->findChild<TextLabel*>(QStringLiteral("Label2")),
                               wait->findChild<TextLabel*>(QStringLiteral("Label3")));
        ExpectStandsInTheBlank(wait->findChild<TextLabel*>(QStringLiteral("Label7")), wait->currentWaitLabel);
    }
}

TEST_F(LanguageTest, NoTextIsClippedAtAnyZoomInEitherLanguage) {
    for (const Language language : {Language::Japanese, Language::English}) {
        SCOPED_TRACE(cmdline::LanguageCode(language));
        Speaking speaking(language);
        MainForm& f = OpenSpeaking();
        Trigger(Command::WaitSetting);
        Trigger(Command::Information);
        for (int zoom = kMinZoom; zoom <= kMaxZoom; ++zoom) {
            f.SetZoom(zoom);
            for (QWidget* window : std::initializer_list<QWidget*>{&f, f.ShownWaitDialog(), f.ShownInformation()})
                ExpectNothingClipped(window);
        }
        // The controls dialog, made afresh at each zoom, and the signs over the play area.
        f.ReplaySign()->Show([] { return MainForm::tr("リプレイ終了"); });
        for (int zoom = kMinZoom; zoom <= kMaxZoom; ++zoom) {
            f.SetZoom(zoom);
            f.ControlsAction()->trigger();
            ASSERT_TRUE(f.ShownControls());
            ExpectNothingClipped(f.ShownControls());
            f.ShownControls()->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_LE(f.ReplaySign()->fontMetrics().horizontalAdvance(f.ReplaySign()->Text()), f.ReplaySign()->width());
        }
        Trigger(Command::Start);
        Trigger(Command::Pause);
        ASSERT_TRUE(f.PausedSign()->isVisible());
        f.GameRef().s.PlayPhase = kStageSelect;
        f.Frame();
        ASSERT_TRUE(f.ShownStageSelect());
        for (int zoom = kMinZoom; zoom <= kMaxZoom; ++zoom) {
            f.SetZoom(zoom);
            ExpectNothingClipped(f.ShownStageSelect());
            EXPECT_LE(f.PausedSign()->fontMetrics().horizontalAdvance(f.PausedSign()->Text()), f.PausedSign()->width());
        }
        form.reset();
    }
}

}  // namespace
}  // namespace pelo::shell
