// The topic dialog: how the viewer's buttons show it, its tabs, the tree and
// the keyword list, its buttons, and how it hands a page back to the viewer.
#include <gtest/gtest.h>

#include <set>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "controls.h"
#include "help_test_support.h"

namespace pelo::help {
namespace {

using test::FlushDeletes;
using test::Viewer;

// Opens the topic dialog from the viewer's buttons, clicks and types in it, and checks what it
// shows, what state it leaves and what the viewer does next. OpenDialog brings a test to a drawn
// dialog, and small predicates then read the look from visibility and colours. Clicks act on a
// HelpState that both windows share, Redraw brings the dialog up to date with it, and Tick does
// the same for the viewer, so a test must run the right one before it looks. A page chosen in the
// dialog reaches the viewer as CurrentPage, and the viewer draws it at the next tick.
const QColor kNavy(0, 0, 0x80);
// Row k of the tree is kRows[k - 1]. The names jump from Label7 to Label10, because Label8 and
// Label9 stand on the keyword tab, so a row's name has to be looked up here and cannot be computed
// from k.
const char* const kRows[] = {"Label5", "Label6", "Label7", "Label10", "Label11", "Label12", "Label13", "Label14"};

// Visibility is asked relative to the dialog, so the answer does not depend on the dialog itself
// being on screen. D throws for an unknown name or when there is no dialog, so a misspelt control
// fails the test instead of passing as hidden.
bool Shown(Viewer& v, const char* name) { return v.D(name)->isVisibleTo(v.dialog()); }

// The viewer after its first tick, with the dialog shown on one tab and drawn.
void OpenDialog(Viewer& v, const char* button) {
    // This tick makes the dialog. Without it the button would have to make it, and the request to
    // draw the chosen tab would be lost, as AButtonPressedBeforeTheDialogExistsShowsItsFirstLook
    // shows.
    v.Tick();
    v.Press(button);
    v.Tick();
    v.Redraw();
}

bool BookOpen(Viewer& v) {
    // Starts true and is joined with "and", so one hidden row makes it false. BookClosed starts
    // false and joins with "or", so one visible row is enough there. A half-drawn tree is
    // therefore neither open nor closed, and fails both checks.
    bool rows = true;
    for (const char* row : kRows) rows = rows && Shown(v, row);
    return rows && Shown(v, "Image1") && Shown(v, "Image8") && !Shown(v, "Picture2(0)");
}

bool BookClosed(Viewer& v) {
    bool rows = false;
    for (const char* row : kRows) rows = rows || Shown(v, row);
    return !rows && !Shown(v, "Image1") && Shown(v, "Picture2(0)");
}

bool ContentsTabInFront(Viewer& v) {
    // Controls of the other tab must be hidden as well, since a tab switch that shows the new
    // controls but leaves the old ones would otherwise pass.
    return Shown(v, "Picture1") && Shown(v, "Label3") && !Shown(v, "Label8") && !Shown(v, "Text1") &&
           !Shown(v, "Label9") && !Shown(v, "List1");
}

bool KeywordTabInFront(Viewer& v) {
    return !Shown(v, "Picture1") && !Shown(v, "Label3") && Shown(v, "Label8") && Shown(v, "Text1") &&
           Shown(v, "Label9") && Shown(v, "List1");
}

// The highlighted label of the tree: -1 none, 0 the root, k row k.
int Highlighted(Viewer& v) {
    int found = -1;
    int count = 0;
    if (v.D<TextLabel>("Label4")->Background() == kNavy) {
        found = 0;
        ++count;
    }
    for (int k = 1; k <= 8; ++k) {
        if (v.D<TextLabel>(kRows[k - 1])->Background() == kNavy) {
            found = k;
            ++count;
        }
    }
    // More than one navy label gives -2, which equals no valid answer, so a highlight left behind
    // on an old row fails any comparison with -1, 0 or a row number.
    return count > 1 ? -2 : found;
}

// The temporary string lives until the end of the full expression, so the pointer from c_str() is
// still good while D searches for the name.
QLine LineTwips(Viewer& v, int index) { return v.D<LineItem>(("Line" + std::to_string(index)).c_str())->Twips(); }

TEST(TopicDialog, ContentsButtonShowsTheContentsTabWithTheBookClosed) {
    Viewer v;
    OpenDialog(v, "Kiwd_botan");  // leave the book open and the keyword tab in front
    v.D<QPushButton>("Command3")->click();
    // The cancel button only hides the dialog; this tick brings the viewer back before its button
    // is pressed again.
    v.Tick();

    v.Press("MokujiBotan");
    EXPECT_TRUE(v.dialog()->isVisible());  // at once, over the viewer
    v.Tick();
    EXPECT_FALSE(v.form().isVisible());  // the next tick hides the viewer
    v.Redraw();
    EXPECT_TRUE(ContentsTabInFront(v));
    EXPECT_TRUE(BookClosed(v));
    EXPECT_EQ(v.dialog()->windowTitle(), QStringLiteral("ﾄﾋﾟｯｸの検索 Pelloriaヘルプ"));
    EXPECT_EQ(v.dialog()->size(), QSize(351, 357));
    EXPECT_EQ(v.dialog()->pos(), v.form().pos());

    // The outline: the contents tab reaches up to 240 twips and joins the panel.
    EXPECT_EQ(LineTwips(v, 8), QLine(120, 240, 960, 240));
    EXPECT_EQ(LineTwips(v, 10), QLine(120, 240, 120, 600));
    EXPECT_TRUE(Shown(v, "Line9"));
    EXPECT_EQ(LineTwips(v, 9), QLine(960, 240, 960, 600));
    // The tab behind is lower than the one in front: its top is at 300 twips, against 240. Line11
    // closes the bottom of the tab behind only, from 960 to 1800, which leaves the front tab open
    // towards the panel.
    EXPECT_EQ(LineTwips(v, 6), QLine(960, 300, 1800, 300));
    EXPECT_EQ(LineTwips(v, 5), QLine(1800, 300, 1800, 600));
    EXPECT_EQ(LineTwips(v, 11), QLine(960, 600, 1800, 600));
    // Checked in pixels this time: at 15 twips a pixel, x 8 is 120 twips and y 40 is 600 twips,
    // the point where Line10 ends.
    EXPECT_EQ(v.D("Line1")->geometry(), QRect(8, 40, 2, 282));
    EXPECT_EQ(v.D<LineItem>("Line2")->Colour(), QColor(0x80, 0x80, 0x80));
    EXPECT_EQ(v.D<LineItem>("Line4")->Colour(), QColor(0xE0, 0xE0, 0xE0));
}

TEST(TopicDialog, KeywordButtonShowsTheKeywordTabAndLeavesTheBookOpen) {
    Viewer v;
    OpenDialog(v, "Kiwd_botan");
    EXPECT_FALSE(v.form().isVisible());
    EXPECT_TRUE(v.dialog()->isVisible());
    EXPECT_TRUE(KeywordTabInFront(v));
    EXPECT_FALSE(Shown(v, "Line9"));
    // The mirror image of the contents look: now the contents tab is behind, so its top drops from
    // 240 to 300, its left edge moves in from 120 to 180, and Line11 runs beneath it.
    EXPECT_EQ(LineTwips(v, 8), QLine(180, 300, 960, 300));
    EXPECT_EQ(LineTwips(v, 10), QLine(180, 300, 180, 600));
    EXPECT_EQ(LineTwips(v, 6), QLine(960, 240, 1800, 240));
    EXPECT_EQ(LineTwips(v, 5), QLine(1800, 240, 1800, 600));
    EXPECT_EQ(LineTwips(v, 11), QLine(120, 600, 960, 600));

    auto* list = v.D<QListWidget>("List1");
    const char* entries[] = {"はじめに", "ゲームについて", "遊び方",         "使用条件",
                             "登録",     "謝辞",           "速度が遅い時は", "その他"};
    ASSERT_EQ(list->count(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(list->item(i)->text(), QString::fromUtf8(entries[i]));

    // Typing neither filters nor moves the list.
    list->setCurrentRow(2);
    QTest::keyClicks(v.D("Text1"), QStringLiteral("sono"));
    EXPECT_EQ(v.D<QLineEdit>("Text1")->text(), QStringLiteral("sono"));
    EXPECT_EQ(list->count(), 8);
    EXPECT_EQ(list->currentRow(), 2);

    // The contents tab now shows the book open.
    v.Click(v.D("Label1"));
    v.Redraw();
    EXPECT_TRUE(ContentsTabInFront(v));
    EXPECT_TRUE(BookOpen(v));
    v.Click(v.D("Label2"));
    v.Redraw();
    EXPECT_TRUE(KeywordTabInFront(v));
}

TEST(TopicDialog, TheEnglishIndexFindsAKeywordAsItIsTypedAndOpensItsTopic) {
    // Declared before the viewer so that the windows are built in English, and destroyed after it,
    // so Japanese returns once they are gone.
    test::Speaking english(cmdline::Language::English);
    Viewer v;
    OpenDialog(v, "Kiwd_botan");
    auto* list = v.D<QListWidget>("List1");

    // An index: sorted, more keywords than topics, every topic found by one.
    ASSERT_GT(list->count(), 8);
    std::set<int> pages;
    for (int i = 0; i < list->count(); ++i) {
        // Each entry carries the number of its page as user data. The set drops repeats, so
        // keywords may share a page, yet comparing it with 1 to 8 proves that no page is missed
        // and no other number occurs.
        pages.insert(list->item(i)->data(Qt::UserRole).toInt());
        if (i > 0) { EXPECT_LE(QString::localeAwareCompare(list->item(i - 1)->text(), list->item(i)->text()), 0); }
    }
    EXPECT_EQ(pages, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));

    // Typing chooses the first keyword that begins with what was typed, in
    // either case; letters no keyword begins with change nothing.
    const std::pair<const char*, const char*> searches[] = {
        {"jump", "jumping"}, {"Spr", "springs"}, {"sp", "speed"}, {"xyz", "speed"}};
    // The searches build on each other in this order. "sp" chooses "speed", which sorts before
    // "springs", and "xyz" must then leave "speed" chosen; this also requires that clearing the
    // entry does not move the choice.
    for (const auto& [typed, found] : searches) {
        auto* entry = v.D<QLineEdit>("Text1");
        entry->clear();
        QTest::keyClicks(entry, QString::fromUtf8(typed));
        ASSERT_NE(list->currentItem(), nullptr) << typed;
        EXPECT_EQ(list->currentItem()->text(), QString::fromUtf8(found)) << typed;
    }

    v.D<QLineEdit>("Text1")->clear();
    QTest::keyClicks(v.D("Text1"), QStringLiteral("jump"));
    // Item rectangles are in the coordinates of the list's viewport, so the click has to go there
    // and not to the list itself.
    v.DoubleClick(list->viewport(), list->visualItemRect(list->currentItem()).center());
    EXPECT_EQ(v.state().CurrentPage, 3);
    v.Tick();
    EXPECT_EQ(v.V<TextLabel>("Main_Logo")->Text(), QStringLiteral("   How to play"));
}

TEST(TopicDialog, OpeningTheBookByItsPictureHighlightsTheFirstRow) {
    Viewer v;
    OpenDialog(v, "MokujiBotan");
    EXPECT_EQ(Highlighted(v), 0);
    v.Click(v.D("Picture2(0)"));
    v.Redraw();
    EXPECT_TRUE(BookOpen(v));
    EXPECT_EQ(Highlighted(v), 1);
    EXPECT_EQ(v.D<TextLabel>("Label5")->TextColour(), QColor(Qt::white));

    v.Click(v.D("Label11"));  // row 5
    v.Redraw();
    EXPECT_EQ(Highlighted(v), 5);

    v.Click(v.D("Picture2(1)"));  // the open book closes it again
    v.Redraw();
    EXPECT_TRUE(BookClosed(v));
}

TEST(TopicDialog, DoubleClickOnTheRootTogglesTheBookAndKeepsTheRootHighlighted) {
    Viewer v;
    OpenDialog(v, "MokujiBotan");
    v.DoubleClick(v.D("Label4"));
    v.Redraw();
    EXPECT_TRUE(BookOpen(v));
    // Unlike a click on the picture, which moves the highlight to row 1.
    EXPECT_EQ(Highlighted(v), 0);
    v.DoubleClick(v.D("Label4"));
    v.Redraw();
    EXPECT_TRUE(BookClosed(v));
}

TEST(TopicDialog, DoubleClickOnARowOpensItsPageAndTheDialogIsMadeAnew) {
    Viewer v;
    OpenDialog(v, "MokujiBotan");
    v.Click(v.D("Picture2(0)"));
    v.Redraw();
    TopicSearchDialog* old = v.dialog();
    v.DoubleClick(v.D("Label12"));  // row 6
    EXPECT_EQ(v.state().CurrentPage, 6);
    EXPECT_EQ(v.state().TopicDialogShown, 0);
    EXPECT_EQ(v.dialog(), nullptr);
    // The viewer has let go of the dialog, but its deletion is still pending, so the old pointer
    // may be read here and no longer after FlushDeletes.
    EXPECT_FALSE(old->isVisible());
    FlushDeletes();

    v.Tick();
    EXPECT_TRUE(v.form().isVisible());
    EXPECT_EQ(v.V<TextLabel>("Main_Logo")->Text(), QStringLiteral("   謝辞"));
    ASSERT_NE(v.dialog(), nullptr);  // made again, hidden
    EXPECT_FALSE(v.dialog()->isVisible());

    v.Press("MokujiBotan");
    v.Redraw();
    // Row 6 was chosen in the old dialog; the new one starts at the root again.
    EXPECT_EQ(v.dialog()->SelectedTopic(), 0);
    EXPECT_EQ(Highlighted(v), 0);
    EXPECT_TRUE(BookClosed(v));
}

TEST(TopicDialog, PageIconsOpenTheirPage) {
    // (icon, double-click needed, page it opens)
    const std::tuple<const char*, bool, int> icons[] = {
        {"Image1", true, 1}, {"Image4", true, 4}, {"Image7", false, 7}, {"Image8", false, 8}};
    for (const auto& [icon, twice, page] : icons) {
        SCOPED_TRACE(icon);
        Viewer v;
        // Starts away from the pages in the table, so that each icon has to change the page, page
        // 1 included.
        v.state().CurrentPage = 3;
        OpenDialog(v, "MokujiBotan");
        v.Click(v.D("Picture2(0)"));
        v.Redraw();
        QWidget* target = v.D(icon);
        v.Click(target);
        EXPECT_EQ(v.dialog() == nullptr, !twice);  // a single click opens only the last two
        // Guarded, because after a single click on Image7 or Image8 the viewer has given up the
        // dialog that owns the target.
        if (twice) v.DoubleClick(target);
        EXPECT_EQ(v.dialog(), nullptr);
        EXPECT_EQ(v.state().CurrentPage, page);
        FlushDeletes();
    }
}

TEST(TopicDialog, DoubleClickInTheListOpensAPageAndKeepsTheHighlight) {
    Viewer v;
    OpenDialog(v, "MokujiBotan");
    v.Click(v.D("Picture2(0)"));
    v.Click(v.D("Label7"));  // row 3
    v.Redraw();
    TopicSearchDialog* dialog = v.dialog();
    v.Click(v.D("Label2"));
    v.Redraw();

    auto* list = v.D<QListWidget>("List1");
    const QRect entry = list->visualItemRect(list->item(6));  // "速度が遅い時は"
    v.DoubleClick(list->viewport(), entry.center());
    EXPECT_EQ(v.state().CurrentPage, 7);
    EXPECT_EQ(v.state().TopicDialogShown, 0);
    EXPECT_FALSE(dialog->isVisible());
    v.Tick();
    EXPECT_TRUE(v.form().isVisible());
    EXPECT_EQ(v.V<TextLabel>("Main_Logo")->Text(), QStringLiteral("   動作速度"));
    EXPECT_EQ(v.dialog(), dialog);  // the same dialog, only hidden

    v.Press("MokujiBotan");
    v.Redraw();
    // The list opened page 7, but the tree keeps row 3: the two choices are separate, and hiding
    // the dialog keeps them.
    EXPECT_EQ(dialog->SelectedTopic(), 3);
    EXPECT_EQ(Highlighted(v), 3);

    // With nothing chosen the page stays, and the dialog still goes.
    v.Click(v.D("Label2"));
    v.Redraw();
    list->clearSelection();
    // Three pixels above the bottom edge, below the last entry, so the double-click hits no item.
    v.DoubleClick(list->viewport(), QPoint(5, list->viewport()->height() - 3));
    EXPECT_EQ(v.state().CurrentPage, 7);
    EXPECT_EQ(v.state().TopicDialogShown, 0);
}

TEST(TopicDialog, ShowAndPrintOnlyShowTheirMessages) {
    Viewer v;
    OpenDialog(v, "Kiwd_botan");
    v.D<QPushButton>("Command1")->click();
    v.D<QPushButton>("Command2")->click();
    ASSERT_EQ(v.messages().size(), 2);
    EXPECT_EQ(v.messages()[0], QStringLiteral("項目を直接ﾀﾞﾌﾞﾙｸﾘｯｸしてね。。"));
    EXPECT_EQ(v.messages()[1], QStringLiteral("ごめんなさい。このボタン押しても意味無しです。_(. .)_"));
    // The state holds -1 while the dialog is shown and 0 once it is dismissed, so neither button
    // has closed it.
    EXPECT_EQ(v.state().TopicDialogShown, -1);
    EXPECT_EQ(v.state().CurrentPage, 1);
    EXPECT_EQ(v.D<QPushButton>("Command1")->text(), QStringLiteral("表示"));
    EXPECT_EQ(v.D<QPushButton>("Command2")->text(), QStringLiteral("印刷"));
    EXPECT_EQ(v.D<QPushButton>("Command3")->text(), QStringLiteral("ｷｬﾝｾﾙ"));
}

TEST(TopicDialog, CancelAndTheCloseButtonBringTheViewerBackWithItsPage) {
    for (const bool closeButton : {false, true}) {
        SCOPED_TRACE(closeButton);
        Viewer v;
        v.state().CurrentPage = 4;
        OpenDialog(v, "MokujiBotan");
        TopicSearchDialog* dialog = v.dialog();
        if (closeButton) {
            // Closing the window has to take the same way out as the cancel button: state 0 at
            // once, and the viewer back at the next tick.
            dialog->close();
        } else {
            v.D<QPushButton>("Command3")->click();
        }
        EXPECT_EQ(v.state().TopicDialogShown, 0);
        v.Tick();
        EXPECT_TRUE(v.form().isVisible());
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(v.dialog(), dialog);  // hidden, not destroyed
        EXPECT_EQ(v.state().CurrentPage, 4);
    }
}

TEST(TopicDialog, AClickOnTheEmptyTreeChangesNothing) {
    Viewer v;
    OpenDialog(v, "MokujiBotan");
    v.DoubleClick(v.D("Label4"));
    v.Click(v.D("Label10"));  // row 4
    v.Redraw();
    QWidget* tree = v.D("Picture1");
    v.Click(tree, QPoint(tree->width() - 10, tree->height() - 10));
    // No redraw was even asked for, so the Redraw below could not hide a change.
    EXPECT_EQ(v.state().TopicRefresh, 0);
    EXPECT_EQ(v.dialog()->SelectedTopic(), 4);
    v.Redraw();
    EXPECT_EQ(Highlighted(v), 4);
}

TEST(TopicDialog, AButtonPressedBeforeTheDialogExistsShowsItsFirstLook) {
    // Before the first tick there is no dialog: the button makes it, and
    // making it clears the redraw request.
    Viewer v;
    v.Press("Kiwd_botan");
    ASSERT_NE(v.dialog(), nullptr);
    EXPECT_EQ(v.state().TopicRefresh, 0);
    v.Tick();
    v.Redraw();
    EXPECT_TRUE(ContentsTabInFront(v));
    EXPECT_TRUE(BookClosed(v));
    // Not even the root is highlighted, for that is drawn by a redraw, and the request for it is
    // gone.
    EXPECT_EQ(Highlighted(v), -1);
    v.Click(v.D("Label2"));  // the next click in it draws the state
    v.Redraw();
    EXPECT_TRUE(KeywordTabInFront(v));
}

TEST(TopicDialog, AShownDialogIsNotMovedWithTheViewer) {
    Viewer v;
    OpenDialog(v, "MokujiBotan");
    const QPoint made = v.dialog()->pos();
    v.D<QPushButton>("Command3")->click();
    v.Tick();
    // Moved while the dialog is hidden; the dialog took its position when it was made and must
    // come back there.
    v.form().move(300, 200);
    v.Press("MokujiBotan");
    v.Tick();
    EXPECT_EQ(v.dialog()->pos(), made);
}

}  // namespace
}  // namespace pelo::help
