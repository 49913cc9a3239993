// The viewer: its layout, the refresh tick, page navigation, links, the mock
// scroll bar, the popups and the credit boxes, as a user drives them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <QImage>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>

#include "controls.h"
#include "help_test_support.h"
#include "pages.h"
#include "qtkit/art_image.h"
#include "support/text_fits.h"

namespace pelo::help {
namespace {

using test::Viewer;

// Walks the help viewer through its pages, links, popups and credit boxes with simulated clicks,
// and measures its layout in rendered pixels. The behaviour tests click or write CurrentPage, let
// Tick bring the window up to date, and then read controls and state; popups also live by counting
// those ticks. The layout tests run in both languages and draw single labels through Ink, so that
// overlaps can be counted pixel by pixel. The last tests switch the language under open windows
// and compare a full list of captions from before and after.
QString Qs(const std::string& s) { return QString::fromStdString(s); }

TextLabel* Title(Viewer& v) { return v.V<TextLabel>("Main_Logo"); }

// V looks only at controls whose window is the viewer, which matters because the dialog uses some
// of the same names, such as Label1 and Picture1. Asking relative to the form keeps the answer the
// same while the viewer is hidden behind the dialog.
bool Shown(Viewer& v, const char* name) { return v.V(name)->isVisibleTo(&v.form()); }

// The popup is made of two overlapping boxes, and both must be visible to count as shown; one
// hidden box is enough to make this false.
bool RequirementsShown(Viewer& v) { return Shown(v, "Picture2(0)") && Shown(v, "Picture2(1)"); }
bool EnvironmentShown(Viewer& v) { return Shown(v, "Picture4") && Shown(v, "Picture3"); }

TEST(Viewer, WindowAndControlsStandAtTheirPlaces) {
    Viewer v;
    EXPECT_EQ(v.form().windowTitle(), QStringLiteral("Pelloriaヘルプ"));
    EXPECT_EQ(v.form().pos(), QPoint(233, 140));
    // The rectangle is relative to the element's own parent. A null caption means that no text is
    // checked.
    struct Place {
        const char* name;
        QRect rect;
        const char* caption;
    };
    // The container's y is read from the widget itself, so only its x and size are really tested.
    // Buttons are 65 pixels wide but stand 64 apart, so neighbours share one column: the first
    // covers pixels 0 to 64 and the second starts at 64.
    const Place places[] = {
        {"Container_Pic", QRect(0, v.V("Container_Pic")->y(), 444, 497), nullptr},
        {"MokujiBotan", QRect(0, 0, 65, 19), "目次(&C)"},
        {"Kiwd_botan", QRect(64, 0, 65, 19), "ｷｰﾜｰﾄﾞ(&I)"},
        {"Modol_botan", QRect(128, 0, 65, 19), "戻る(&B)"},
        {"Insat_botan", QRect(192, 0, 65, 19), "印刷(&P)"},
        {"Maeya_botan", QRect(256, 0, 65, 19), "<<(&<)"},
        {"Tugiya_botan", QRect(320, 0, 65, 19), ">>(&>)"},
        {"Picture7", QRect(384, 0, 57, 19), nullptr},
        {"Line1", QRect(0, 18, 449, 1), nullptr},
        {"Main_Logo", QRect(0, 24, 441, 41), nullptr},
        {"Picture1", QRect(0, 64, 425, 433), nullptr},
        {"VScroll1", QRect(424, 64, 17, 430), nullptr},
        {"Label2(0)", QRect(8, 16, 377, 393), nullptr},
        {"Label1", QRect(16, 72, 113, 17), nullptr},
        {"Line3(0)", QRect(16, 88, 105, 1), nullptr},
        {"Picture2(0)", QRect(80, 136, 177, 113), nullptr},
        {"Picture2(1)", QRect(88, 144, 177, 113), nullptr},
        {"Picture4", QRect(80, 240, 161, 145), nullptr},
        {"Label28", QRect(112, 16, 249, 65), nullptr},
    };
    for (const Place& p : places) {
        EXPECT_EQ(v.V(p.name)->geometry(), p.rect) << p.name;
        if (p.caption != nullptr) { EXPECT_EQ(v.V<QPushButton>(p.name)->text(), QString::fromUtf8(p.caption)); }
    }
    // The two overlays lie exactly on the body text.
    EXPECT_EQ(v.V("Label5")->geometry(), v.V("Label2(0)")->geometry());
    // The overlays must share the body's rectangle, since their words are placed by blank cells
    // counted from the same corner.
    EXPECT_EQ(v.V("Label6")->geometry(), v.V("Label2(0)")->geometry());
    EXPECT_EQ(v.V<QScrollBar>("VScroll1")->maximum(), 960);
}

TEST(Viewer, PicturesComeFromTheArtLibrary) {
    Viewer v;
    const std::tuple<art::Sheet, QSize, bool> pictures[] = {
        {art::Sheet::HelpIcon, QSize(32, 32), true},       {art::Sheet::HelpLegend, QSize(289, 32), false},
        {art::Sheet::HelpBookClosed, QSize(33, 33), true}, {art::Sheet::HelpBookOpen, QSize(33, 33), true},
        {art::Sheet::HelpPage, QSize(17, 17), true},
    };
    for (const auto& [picture, size, cutOut] : pictures) {
        const QImage image = qtkit::ArtImage(picture);
        EXPECT_EQ(image.size(), size);
        // Cut-out pictures are clear in at least one corner; the legend is opaque.
        EXPECT_EQ(qAlpha(image.pixel(0, 0)) == 0 || qAlpha(image.pixel(size.width() - 1, 0)) == 0, cutOut);
    }
    EXPECT_EQ(v.V("Label1")->cursor().shape(), Qt::BitmapCursor);
    // The hot spot is the pixel of the cursor picture that a click counts for, here near its top
    // edge.
    EXPECT_EQ(v.V("Label1")->cursor().hotSpot(), QPoint(9, 1));
    EXPECT_EQ(v.V("Label31")->cursor().shape(), Qt::ArrowCursor);
}

TEST(Viewer, MenusAreForShowExceptTheQuitItemAndTheLanguages) {
    Viewer v;
    const QList<QAction*> menus = v.form().findChild<QMenuBar*>()->actions();
    const char* captions[] = {"ﾌｧｲﾙ(&F)", "編集(&E)", "しおり(&M)", "ｵﾌﾟｼｮﾝ(&O)", "ﾍﾙﾌﾟ(&H)", "言語 / &Language"};
    const int items[] = {1, 0, 0, 0, 0, 2};
    // Stops the test on a wrong count, because the loop below indexes the menus by position.
    ASSERT_EQ(menus.size(), 6);
    for (int i = 0; i < 6; ++i) {
        // Qt keeps the & that marks the shortcut letter in the text, so the expected captions
        // contain it too.
        EXPECT_EQ(menus[i]->text(), QString::fromUtf8(captions[i]));
        EXPECT_EQ(menus[i]->menu()->actions().size(), items[i]);
    }
    EXPECT_EQ(menus[0]->menu()->actions()[0]->text(), QStringLiteral("ﾍﾙﾌﾟの終了(&X)"));
    EXPECT_EQ(menus[5]->menu()->actions()[0]->text(), QStringLiteral("日本語(&J)"));
    EXPECT_EQ(menus[5]->menu()->actions()[1]->text(), QStringLiteral("&English"));
}

TEST(Viewer, StartsOnPageOneAndTheFirstTickCompletesIt) {
    Viewer v;
    // Before the first tick: page 1 without its colour note, no dialog yet.
    EXPECT_EQ(Title(v)->Text(), QStringLiteral("  はじめに"));
    EXPECT_EQ(Title(v)->TextColour(), QColor(255, 0, 0));
    EXPECT_FALSE(v.V<QPushButton>("Maeya_botan")->isEnabled());
    EXPECT_TRUE(v.V<QPushButton>("Tugiya_botan")->isEnabled());
    EXPECT_TRUE(Shown(v, "Picture6"));
    EXPECT_TRUE(Shown(v, "Label1"));
    // Label23 is the colour note; it belongs to page 1 but appears only with the first tick.
    EXPECT_FALSE(Shown(v, "Label23"));
    EXPECT_EQ(v.dialog(), nullptr);

    v.Tick();
    EXPECT_EQ(v.state().CurrentPage, 1);
    EXPECT_TRUE(Shown(v, "Label23"));
    EXPECT_FALSE(v.V<QPushButton>("Maeya_botan")->isEnabled());
    ASSERT_NE(v.dialog(), nullptr);  // made at the first tick, hidden
    EXPECT_FALSE(v.dialog()->isVisible());
    EXPECT_TRUE(v.form().isVisible());
}

TEST(Viewer, NextWalksToPageEightAndThenDisablesItself) {
    Viewer v;
    const char* titles[] = {"  はじめに", "   ゲームについて", "   遊び方",   "   使用条件",
                            "   登録",    "   謝辞",           "   動作速度", "   その他"};
    // The titles of pages 1 and 7 are red, the others black.
    const bool redTitle[] = {true, false, false, false, false, false, true, false};
    v.Tick();
    for (int page = 1; page <= 8; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(v.state().CurrentPage, page);
        EXPECT_EQ(Title(v)->Text(), QString::fromUtf8(titles[page - 1]));
        EXPECT_EQ(Title(v)->TextColour(), redTitle[page - 1] ? QColor(255, 0, 0) : QColor(0, 0, 0));
        // GetPage gives the text as written, which is Japanese, so this comparison holds only
        // while Japanese is spoken.
        EXPECT_EQ(v.V<TextLabel>("Label2(0)")->Text(), Qs(GetPage(page).text.plain));
        EXPECT_EQ(v.V<QPushButton>("Maeya_botan")->isEnabled(), page > 1);
        EXPECT_EQ(v.V<QPushButton>("Tugiya_botan")->isEnabled(), page < 8);
        // Eight presses for seven moves: the eighth comes on page 8, where the button is disabled
        // and must do nothing.
        v.Press("Tugiya_botan");
        v.Tick();
    }
    EXPECT_EQ(v.state().CurrentPage, 8);  // the disabled button did nothing
    v.Press("Maeya_botan");
    v.Tick();
    EXPECT_EQ(v.state().CurrentPage, 7);
    EXPECT_TRUE(v.V<QPushButton>("Tugiya_botan")->isEnabled());
}

TEST(Viewer, BackGoesToThePreviousPageNotToWhereYouCameFrom) {
    Viewer v;
    v.Tick();
    v.Press("Modol_botan");  // nothing before page 1
    v.Tick();
    EXPECT_EQ(v.state().CurrentPage, 1);

    // Jumps from page 1 straight to 6, so the two meanings of "back" differ: the previous page is
    // 5, the page left behind is 1.
    v.Click(v.V("Label11"));  // "謝辞"
    v.Tick();
    EXPECT_EQ(v.state().CurrentPage, 6);
    v.Press("Modol_botan");
    v.Tick();
    EXPECT_EQ(v.state().CurrentPage, 5);
    EXPECT_EQ(Title(v)->Text(), QStringLiteral("   登録"));
    // The button gave the keyboard focus away.
    EXPECT_FALSE(v.V("Modol_botan")->hasFocus());
}

TEST(Viewer, PrintButtonChangesNothing) {
    Viewer v;
    v.Tick();
    // Goes to page 2 first, so that a print button that returned to the start would be noticed.
    v.Press("Tugiya_botan");
    v.Tick();
    // A copy, not a reference, so that it keeps the values from before the press.
    const HelpState before = v.state();
    v.Press("Insat_botan");
    v.Tick();
    EXPECT_EQ(v.state().CurrentPage, before.CurrentPage);
    EXPECT_EQ(v.state().TopicDialogShown, 0);
    EXPECT_TRUE(v.messages().isEmpty());
}

TEST(Viewer, EveryLinkOfPageOneOpensItsPageAndClosesThePopups) {
    const std::pair<const char*, int> links[] = {{"Label1", 2},  {"Label13", 3}, {"Label4", 4}, {"Label8", 5},
                                                 {"Label11", 6}, {"Label21", 7}, {"Label12", 8}};
    for (const auto& [name, page] : links) {
        SCOPED_TRACE(name);
        // A new viewer for every link, because following one hides the links of page 1.
        Viewer v;
        v.Tick();
        v.Click(v.V("label3"));  // open the requirements popup first
        v.Tick();
        // Makes sure the popup was really open; otherwise the check that the link closed it would
        // prove nothing.
        ASSERT_TRUE(RequirementsShown(v));
        v.Click(v.V(name));
        v.Tick();
        EXPECT_EQ(v.state().CurrentPage, page);
        EXPECT_EQ(Title(v)->Text(), Qs(GetPage(page).title));
        EXPECT_FALSE(RequirementsShown(v));
        EXPECT_FALSE(Shown(v, name));  // page 1's links are gone
    }
}

TEST(Viewer, RegistrationLinkOfPageFourKeepsTheEnvironmentPopup) {
    for (const bool environment : {false, true}) {
        SCOPED_TRACE(environment);
        Viewer v;
        v.Tick();
        v.Click(v.V(environment ? "Label16" : "label3"));
        // Each press moves the page at once, so three presses without a tick between them lead
        // from page 1 to page 4. The popup opened before them survives the change of page, having
        // used only one tick of its time.
        v.Press("Tugiya_botan");
        v.Press("Tugiya_botan");
        v.Press("Tugiya_botan");
        v.Tick();
        ASSERT_EQ(v.state().CurrentPage, 4);
        ASSERT_TRUE(Shown(v, "Label9"));
        v.Click(v.V("Label9"));
        v.Tick();
        EXPECT_EQ(v.state().CurrentPage, 5);
        EXPECT_FALSE(RequirementsShown(v));
        // The link closes the requirements popup but leaves the other as it was, so the
        // environment popup is open exactly in the run that opened it.
        EXPECT_EQ(EnvironmentShown(v), environment);
    }
}

TEST(Viewer, ScrollBarJumpsThePageAreaAndTheSecondChangeBringsItBack) {
    Viewer v;
    v.Tick();
    auto* bar = v.V<QScrollBar>("VScroll1");
    QWidget* page = v.V("Picture1");
    QWidget* container = v.V("Container_Pic");

    // A step down at the minimum leaves the value at 0, so the bar reports no change, and only
    // reported changes move the page.
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);  // at 0: no change, no move
    EXPECT_EQ(page->y(), 64);

    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // One change lifts the page by 197 pixels, from 64 to -133, whatever the size of the step.
    EXPECT_EQ(page->y(), -133);
    // Raised, it covers the title but passes beneath the buttons and the bar.
    QWidget* atTitle = container->childAt(200, 40);
    EXPECT_TRUE(atTitle == page || page->isAncestorOf(atTitle));
    EXPECT_EQ(container->childAt(30, 8), v.V("MokujiBotan"));
    EXPECT_TRUE(bar->isAncestorOf(container->childAt(430, 200)) || container->childAt(430, 200) == bar);

    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(page->y(), 64);
    // The third and fourth changes: up and back again. Only the number of changes counts, not the
    // value, so the page is home after an even number even though the bar ends at 3.
    bar->setValue(900);
    bar->setValue(3);
    EXPECT_EQ(page->y(), 64);
}

TEST(Viewer, OpeningOnePopupClosesTheOtherAndASecondClickClosesIt) {
    Viewer v;
    v.Tick();
    v.Click(v.V("label3"));
    v.Tick();
    EXPECT_TRUE(RequirementsShown(v));
    EXPECT_FALSE(EnvironmentShown(v));

    v.Click(v.V("Label16"));
    v.Tick();
    EXPECT_FALSE(RequirementsShown(v));
    EXPECT_TRUE(EnvironmentShown(v));

    v.Click(v.V("Label16"));
    v.Tick();
    EXPECT_FALSE(EnvironmentShown(v));
    EXPECT_FALSE(RequirementsShown(v));
}

TEST(Viewer, APopupLastsNineteenTicksAndClosesOnTheTwentieth) {
    Viewer v;
    v.Tick();
    for (int round = 0; round < 2; ++round) {  // the second opening gets the full time again
        SCOPED_TRACE(round);
        v.Click(v.V("Label16"));
        // Each round starts from a fresh click, so the nineteen ticks are counted from the
        // opening.
        for (int tick = 1; tick <= 19; ++tick) {
            v.Tick();
            ASSERT_TRUE(EnvironmentShown(v)) << "tick " << tick;
        }
        v.Tick();
        EXPECT_FALSE(EnvironmentShown(v));
        EXPECT_EQ(v.state().EnvironmentPopupOpen, 0);
        // The counter rests at 1, not 0, when the popup has closed; that is the value the next
        // opening counts from.
        EXPECT_EQ(v.state().EnvironmentPopupTicks, 1);
    }
    // A click half-way restarts the count: close and reopen.
    v.Click(v.V("label3"));
    // Ten ticks are used up, then two clicks close and reopen the popup. It must still be there
    // nineteen ticks later, 29 after the first opening, and go on the twentieth.
    v.Tick(10);
    v.Click(v.V("label3"));
    v.Click(v.V("label3"));
    v.Tick(19);
    EXPECT_TRUE(RequirementsShown(v));
    v.Tick();
    EXPECT_FALSE(RequirementsShown(v));
}

TEST(Viewer, APopupStaysOpenAcrossAPageChangeUntilItTimesOut) {
    Viewer v;
    v.Tick();
    v.Click(v.V("label3"));
    v.Tick();
    v.Press("Tugiya_botan");
    v.Tick();
    EXPECT_EQ(v.state().CurrentPage, 2);
    EXPECT_TRUE(RequirementsShown(v));
    // The count goes on across the change of page: one tick after the click, one after the button
    // and these 17 make 19, so the next tick closes the popup.
    v.Tick(17);
    EXPECT_TRUE(RequirementsShown(v));
    v.Tick();
    EXPECT_FALSE(RequirementsShown(v));
}

TEST(Viewer, ClicksThatClosePopups) {
    // (what is clicked, which popup is open, is it still open afterwards)
    struct Case {
        const char* click;
        const char* opener;
        bool requirementsAfter;
        bool environmentAfter;
    };
    const Case cases[] = {
        {"Label2(0)", "label3", false, false},   {"Label2(0)", "Label16", false, false},
        {"Main_Logo", "label3", false, false},   {"Main_Logo", "Label16", false, false},
        {"Picture2(0)", "label3", false, false}, {"Picture2(1)", "label3", false, false},
        {"Label17", "label3", false, false},     {"Label7", "label3", false, false},
        {"nanka", "label3", false, false},       {"Picture4", "Label16", false, false},
        {"Picture3", "Label16", false, false},   {"Label15", "Label16", false, false},
    };
    // Every case gets its own viewer, so no popup or tick count is carried over from the one
    // before.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.click) + " with " + c.opener);
        Viewer v;
        v.Tick();
        v.Click(v.V(c.opener));
        v.Tick();
        // Click a point of the element that no other element covers.
        QWidget* target = v.V(c.click);
        // The centre serves for elements that lie on top. The body is clicked near its top
        // instead, clear of the popups over its middle.
        QPoint at = target->rect().center();
        if (QByteArray(c.click) == "Label2(0)") at = QPoint(300, 8);
        // These boxes lie partly under another one. Picture2(1) is as large as Picture2(0) but
        // stands 8 pixels further right and down, so a strip along its right and bottom edges
        // stays free, and a point 3 pixels in from the corner falls into it.
        if (QByteArray(c.click).startsWith("Picture2(1)") || QByteArray(c.click) == "Picture3") {
            at = QPoint(target->width() - 3, target->height() - 3);
        }
        v.Click(target, at);
        v.Tick();
        EXPECT_EQ(RequirementsShown(v), c.requirementsAfter);
        EXPECT_EQ(EnvironmentShown(v), c.environmentAfter);
    }
}

TEST(Viewer, CreditBoxesOpenOnPageSixAndAreHiddenOnLeavingIt) {
    Viewer v;
    v.Tick();
    v.Click(v.V("Label11"));
    v.Tick();
    ASSERT_EQ(v.state().CurrentPage, 6);
    v.Click(v.V("Label25"));  // a name without a box
    // Label24 opens the box Label28, and Label27 opens Label29. Both can be open together, unlike
    // the two popups.
    v.Click(v.V("Label24"));
    v.Click(v.V("Label27"));
    v.Tick();
    EXPECT_TRUE(Shown(v, "Label28"));
    EXPECT_TRUE(Shown(v, "Label29"));
    v.Click(v.V("Label28"));
    // Checked without a tick: the boxes open and close with the click itself.
    EXPECT_FALSE(Shown(v, "Label28"));
    v.Click(v.V("Label24"));
    EXPECT_TRUE(Shown(v, "Label28"));

    v.Press("Tugiya_botan");
    v.Tick();
    EXPECT_FALSE(Shown(v, "Label28"));
    EXPECT_FALSE(Shown(v, "Label29"));
    // Coming back to page 6 must not bring back the boxes that were open when it was left.
    v.Press("Maeya_botan");
    v.Tick();
    EXPECT_EQ(v.state().CurrentPage, 6);
    EXPECT_FALSE(Shown(v, "Label28"));
    EXPECT_FALSE(Shown(v, "Label29"));
}

TEST(Viewer, EachPageShowsExactlyItsOwnElements) {
    // Element and the one page it belongs to; 0 for every page.
    const std::pair<const char*, int> elements[] = {
        {"Label2(0)", 0}, {"Label5", 0},  {"Label6", 0},  {"Line2", 0},    {"Label1", 1},  {"Line3(0)", 1},
        {"Label13", 1},   {"Line8", 1},   {"label3", 1},  {"Line3(1)", 1}, {"Label4", 1},  {"Line3(2)", 1},
        {"Label8", 1},    {"Line4", 1},   {"Label11", 1}, {"Line6", 1},    {"Label16", 1}, {"Line9", 1},
        {"Label21", 1},   {"Line10", 1},  {"Label12", 1}, {"Line7", 1},    {"Label23", 1}, {"Picture6", 1},
        {"Picture5", 3},  {"Label22", 3}, {"Label9", 4},  {"Line5", 4},    {"Label10", 5}, {"Label24", 6},
        {"Label25", 6},   {"Label26", 6}, {"Label27", 6}, {"Label30", 6},  {"Label31", 6},
    };
    // One viewer goes through the pages in order, so each step also checks that the elements of
    // the page before have been hidden.
    Viewer v;
    for (int page = 1; page <= 8; ++page) {
        SCOPED_TRACE(page);
        // Writing the page into the state is enough; the next tick notices the change and draws
        // it.
        v.state().CurrentPage = static_cast<int16_t>(page);
        v.Tick();
        for (const auto& [name, onPage] : elements) {
            EXPECT_EQ(Shown(v, name), onPage == 0 || onPage == page) << name;
        }
    }
}

// Ink of a label drawn alone on white, as a mask of non-white pixels.
QImage Ink(QWidget* label) {
    // In this format white reads back as 0xFFFFFFFF, so the callers count any other value as ink,
    // including the pale edges of smoothed letters.
    QImage image(label->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    // The flags leave out the window background, so the white fill stays behind the text.
    label->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Layout checks, run in each language the help speaks.
using LayoutInEachLanguage = test::EachLanguage;

TEST_P(LayoutInEachLanguage, CreditedNamesStandOnTheirGapsInTheBody) {
    Viewer v;
    v.state().CurrentPage = 6;
    v.Tick();
    auto* body = v.V<TextLabel>("Label2(0)");
    // The fixed font gives a narrow character half its pixel size: 8 pixels a cell at 16 pixels.
    const int cell = body->font().pixelSize() / 2;
    const auto& names = v.form().PageText(6).text.names;
    ASSERT_EQ(names.size(), 5u);
    for (const NameSlot& slot : names) {
        SCOPED_TRACE(slot.label);
        auto* label = v.V<TextLabel>(("Label" + std::to_string(slot.label)).c_str());
        EXPECT_EQ(label->Text(), Qs(slot.name));
        // Turns a slot's line and column into a point beside the label: with 8 pixel cells, column
        // 10 starts 80 pixels right of the body's left edge. One pixel of difference is allowed in
        // each direction below.
        const QPoint gap = body->pos() + QPoint(slot.column * cell, slot.line * body->LinePitch());
        EXPECT_LE(std::abs(label->x() - gap.x()), 1);
        EXPECT_LE(std::abs(label->y() - gap.y()), 1);
        // A name of two full-width characters takes four cells, so its label must be 32 pixels
        // wide at 8 pixels a cell. A wider label would reach over the text after the gap.
        EXPECT_EQ(label->width(), Cells(slot.name) * cell);
    }
}

TEST_P(LayoutInEachLanguage, EveryTextFitsItsLabel) {
    Viewer v;
    v.Tick();
    const QList<TextLabel*> labels = v.form().findChildren<TextLabel*>();
    for (int page = 1; page <= 8; ++page) {
        v.state().CurrentPage = static_cast<int16_t>(page);
        v.Tick();
        // Hidden labels are measured too, so a popup or a credit box need not be opened for its
        // text to be checked.
        for (TextLabel* label : labels) {
            const int lines = static_cast<int>(label->Lines().size());
            // The end of the last line, counted from where the text starts, may pass the label's
            // bottom by one pixel at most.
            EXPECT_LE(label->TextOrigin().y() + lines * label->LinePitch(), label->height() + 1)
                << label->objectName().toStdString() << " on page " << page << " has " << lines << " lines";
            // A word too long to wrap would run past the edge.
            const QFontMetricsF metrics(label->font());
            // The inset on the left is assumed on the right as well, so it is taken off twice.
            const qreal room = label->width() - 2 * label->TextOrigin().x();
            for (const QString& line : label->Lines()) {
                // Blanks at the end of a line draw nothing and may hang over the edge, so they are
                // cut off before measuring. Half a pixel is allowed for fractional widths.
                EXPECT_LE(metrics.horizontalAdvance(QString(line).remove(QRegularExpression(" +$"))), room + 0.5)
                    << label->objectName().toStdString() << " on page " << page << ": " << line.toStdString();
            }
        }
    }
}

TEST_P(LayoutInEachLanguage, NoButtonMenuOrListClipsItsText) {
    Viewer v;
    v.Tick();
    // Opens the dialog on its keyword tab, so that the list is laid out before its entries are
    // measured.
    v.Press("Kiwd_botan");
    v.Tick();
    v.Redraw();
    for (QPushButton* button : v.form().findChildren<QPushButton*>()) pelo::test::ExpectButtonFits(button);
    // Every menu's title in the one row of the menu bar.
    auto* bar = v.form().findChild<QMenuBar*>();
    for (QAction* menu : bar->actions()) {
        // A menu that found no room can have an empty rectangle, so emptiness is checked as well
        // as the position.
        const QRect place = bar->actionGeometry(menu);
        EXPECT_TRUE(!place.isEmpty() && bar->rect().contains(place)) << menu->text().toStdString();
    }
    auto* list = v.D<QListWidget>("List1");
    for (int i = 0; i < list->count(); ++i) {
        // The left edge of the entry plus the width of its text must stay inside the viewport, or
        // the end of the keyword would be cut off.
        EXPECT_LE(
            list->visualItemRect(list->item(i)).left() + list->fontMetrics().horizontalAdvance(list->item(i)->text()),
            list->viewport()->width())
            << list->item(i)->text().toStdString();
    }
}

// What an element of the page hides or draws on: a label on a clear
// background only its lines, anything else the whole of it.
QRect Covered(QWidget* element) {
    auto* label = qobject_cast<TextLabel*>(element);
    // An invalid background colour means a clear label. With a colour, the whole rectangle hides
    // what lies beneath, text or not.
    if (label == nullptr || label->Background().isValid()) return element->geometry();
    return QRect(label->pos() + label->TextOrigin(),
                 QSize(label->width(), static_cast<int>(label->Lines().size()) * label->LinePitch()));
}

// No line of a page's text runs into anything else shown on the page: the
// links, notes, boxes and pictures stand clear of its ink, and what stands in
// its gaps (the credited names, page 4's link) touches none of it.
TEST_P(LayoutInEachLanguage, PageTextLeavesEverythingElseOnThePageClear) {
    Viewer v;
    auto* body = v.V<TextLabel>("Label2(0)");
    for (int page = 1; page <= 8; ++page) {
        SCOPED_TRACE(page);
        v.state().CurrentPage = static_cast<int16_t>(page);
        v.Tick();
        const QImage ink = Ink(body);
        // Direct children are enough, since Qt clips a nested control to its parent's rectangle.
        for (QWidget* element : v.V("Picture1")->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const QString name = element->objectName();
            // The two coloured layers lie over the whole body and are compared with it pixel by
            // pixel in the next test, so they are left out here, along with Line2.
            if (element == body || !element->isVisibleTo(&v.form()) || name == "Label5" || name == "Label6" ||
                name == "Line2")
                continue;
            // Moves the rectangle into the body's own coordinates: with the body at (8, 16), an
            // element at (16, 72) becomes (8, 56). Cutting it to the image keeps the pixel reads
            // in range, and an element that lies outside leaves an empty rectangle, for which the
            // loops do not run.
            const QRect place = Covered(element).translated(-body->pos()).intersected(ink.rect());
            int touched = 0;
            for (int y = place.top(); y <= place.bottom(); ++y)
                for (int x = place.left(); x <= place.right(); ++x) touched += ink.pixel(x, y) != 0xFFFFFFFFu;
            EXPECT_EQ(touched, 0) << name.toStdString();
        }
    }
}

TEST_P(LayoutInEachLanguage, ColouredWordsNeverTouchTheBodyTextOnScreen) {
    Viewer v;
    for (int page = 1; page <= 8; ++page) {
        SCOPED_TRACE(page);
        v.state().CurrentPage = static_cast<int16_t>(page);
        v.Tick();
        auto* body = v.V<TextLabel>("Label2(0)");
        const QImage plain = Ink(body);
        for (const char* overlayName : {"Label5", "Label6"}) {
            auto* overlay = v.V<TextLabel>(overlayName);
            // Same lines, so the layers cannot drift apart by wrapping.
            EXPECT_LE(overlay->Lines().size(), body->Lines().size());
            const QImage words = Ink(overlay);
            int overlap = 0;
            for (int y = 0; y < plain.height(); ++y) {
                for (int x = 0; x < plain.width(); ++x) {
                    // Body and overlay share one rectangle, so the same x and y mean the same spot
                    // on screen, and ink in both images is an overlap.
                    if (plain.pixel(x, y) != 0xffffffffu && words.pixel(x, y) != 0xffffffffu) ++overlap;
                }
            }
            EXPECT_EQ(overlap, 0) << overlayName;
        }
        // A text with n line breaks has n + 1 lines; more than that means a line was too wide and
        // was wrapped, which would shift everything below it against the overlays.
        EXPECT_EQ(body->Lines().size(), static_cast<qsizetype>(Qs(v.form().PageText(page).text.plain).count('\n') + 1))
            << "the body wraps a line";
    }
}

// Where the art's build put each picture of the legend strip, read from its
// own sources: the middle of each, left to right.
std::vector<int> LegendPictureMiddles() {
    // If the file cannot be opened, the loop ends at once and the result is empty, which the
    // caller's check for eleven pictures catches.
    std::ifstream sheets(PELO_ASSETS_DIR "/sheets.txt");
    std::vector<int> middles;
    bool inLegend = false;
    for (std::string line; std::getline(sheets, line);) {
        std::istringstream words(line);
        std::string verb, picture;
        int x = 0;
        words >> verb;
        // Each "sheet" line starts a new section, so the flag turns off again at the next sheet
        // after the legend.
        if (verb == "sheet") inLegend = line.find("HelpLegend") != std::string::npos;
        if (!inLegend || verb != "over" || !(words >> picture >> x)) continue;
        std::ifstream pix(PELO_ASSETS_DIR "/" + picture + ".pix");
        int width = 0;
        // Reads on until a line has a number other than 0 as its second word, and takes that as
        // the width; verb only serves to skip the first word.
        for (std::string p; width == 0 && std::getline(pix, p);) std::istringstream(p) >> verb >> width;
        // The halves are whole numbers: a picture 17 wide placed at 20 has its middle at 20 + 8 =
        // 28.
        middles.push_back(x + width / 2);
    }
    return middles;
}

TEST_P(LayoutInEachLanguage, LegendNamesStandUnderTheirOwnPictures) {
    Viewer v;
    v.state().CurrentPage = 3;
    v.Tick();
    auto* caption = v.V<LegendCaption>("Label18");
    ASSERT_TRUE(caption->isVisibleTo(&v.form()));
    EXPECT_EQ(caption->Text(), Qs(test::PageTr(text::kLegendCaption)));
    const std::vector<int> middles = LegendPictureMiddles();
    const QStringList names = caption->Names();
    const std::vector<QRect> places = caption->NamePlaces();
    // The loops below use one index for pictures, names and places, so the three lists must be
    // equally long before they start.
    ASSERT_EQ(middles.size(), 11u);
    ASSERT_EQ(names.size(), 11);
    ASSERT_EQ(places.size(), middles.size());

    const QImage ink = Ink(caption);
    for (size_t i = 0; i < places.size(); ++i) {
        SCOPED_TRACE(names[static_cast<int>(i)].toStdString());
        const QRect& place = places[i];
        // Inside the caption, nearer its own picture than any other, and apart from every other name.
        EXPECT_TRUE(caption->rect().contains(place));
        // Compared with the picture middles without any shift, so x 0 of the caption has to stand
        // for x 0 of the legend strip.
        const int middle = place.center().x();
        for (size_t j = 0; j < middles.size(); ++j) {
            if (j == i) continue;
            // Strictly nearer: a name halfway between two pictures fails.
            EXPECT_LT(std::abs(middle - middles[i]), std::abs(middle - middles[j])) << "picture " << j;
            EXPECT_FALSE(place.intersects(places[j])) << "name " << j;
        }
        // The name is drawn there, from edge to edge of its place.
        int left = ink.width(), right = -1;
        for (int y = place.top(); y <= place.bottom(); ++y)
            for (int x = place.left(); x <= place.right(); ++x)
                if (ink.pixel(x, y) != 0xFFFFFFFFu) left = std::min(left, x), right = std::max(right, x);
        EXPECT_LE(left - place.left(), 2);
        EXPECT_LE(place.right() - right, 2);
    }
    // And no ink anywhere else.
    for (int y = 0; y < ink.height(); ++y) {
        for (int x = 0; x < ink.width(); ++x) {
            if (ink.pixel(x, y) == 0xFFFFFFFFu) continue;
            // Ink outside every name's place means that a name was drawn wider than it claims, or
            // that something else was drawn.
            EXPECT_TRUE(std::any_of(places.begin(), places.end(), [&](const QRect& r) { return r.contains(x, y); }))
                << "stray ink at " << x << "," << y;
        }
    }
}

// Google Test runs the TEST_P tests of a suite only through such a line; here it gives each one a
// Japanese and an English run.
PELO_EACH_LANGUAGE(LayoutInEachLanguage);

// What a player reads in both windows: every caption and where it stands.
QStringList Captions(Viewer& v) {
    // The entries are added in a fixed order, so two lists taken at different times can be
    // compared as wholes.
    QStringList seen;
    auto place = [](const QWidget* w) {
        return QStringLiteral("%1,%2 %3x%4").arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height());
    };
    // Needs the dialog, so the viewer must have had its first tick before this is called.
    seen << v.form().windowTitle() << v.dialog()->windowTitle();
    for (TextLabel* label : v.form().findChildren<TextLabel*>())
        seen << label->objectName() + ": " + label->Text() + " @ " + place(label);
    for (LineItem* line : v.form().findChildren<LineItem*>()) seen << line->objectName() + " @ " + place(line);
    for (QPushButton* button : v.form().findChildren<QPushButton*>())
        seen << button->objectName() + ": " + button->text();
    for (QAction* menu : v.form().findChild<QMenuBar*>()->actions()) {
        seen << menu->text();
        for (QAction* item : menu->menu()->actions()) seen << "  " + item->text();
    }
    auto* list = v.D<QListWidget>("List1");
    for (int i = 0; i < list->count(); ++i) seen << "List1: " + list->item(i)->text();
    auto* legend = v.V<LegendCaption>("Label18");
    seen << legend->Text();
    return seen;
}

bool HasJapanese(const QString& text) {
    // Kana and kanji lie above this bound, and so do the half-width letters of the captions, such
    // as ﾄ at U+FF84, while Latin letters and common punctuation lie below. An empty text counts
    // as not Japanese.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x3000; });
}

TEST(Language, SwitchingRetranslatesBothWindowsAndJapaneseComesBackAsItWas) {
    Viewer v;
    v.Tick();
    const QStringList japanese = Captions(v);
    {
        // Its destructor speaks Japanese again at the closing brace, so the comparison after the
        // block sees the windows translated back.
        test::Speaking english(cmdline::Language::English);
        EXPECT_EQ(v.form().windowTitle(), QStringLiteral("Pelloria Help"));
        EXPECT_EQ(v.dialog()->windowTitle(), QStringLiteral("Help Topics: Pelloria Help"));
        EXPECT_EQ(Title(v)->Text(), QStringLiteral("  Introduction"));
        EXPECT_EQ(v.V<QPushButton>("MokujiBotan")->text(), QStringLiteral("&Contents"));
        // Nothing is left in Japanese but the language menu, which names both.
        for (const QString& caption : Captions(v)) {
            if (caption.contains(QStringLiteral("言語")) || caption.contains(QStringLiteral("日本語"))) continue;
            EXPECT_FALSE(HasJapanese(caption)) << caption.toStdString();
        }
        // A page shown while the language changes follows at once.
        v.state().CurrentPage = 3;
        v.Tick();
        EXPECT_EQ(Title(v)->Text(), QStringLiteral("   How to play"));
        // Back to page 1, because the saved list holds that page's texts and the final comparison
        // needs the same page.
        v.state().CurrentPage = 1;
        v.Tick();
    }
    EXPECT_EQ(Captions(v), japanese);
}

TEST(Language, TheMenuSwitchesAndShowsTheLanguageSpoken) {
    Viewer v;
    auto* japanese = v.form().findChild<QAction*>(QStringLiteral("language_ja"));
    auto* english = v.form().findChild<QAction*>(QStringLiteral("language_en"));
    ASSERT_NE(japanese, nullptr);
    ASSERT_NE(english, nullptr);
    EXPECT_TRUE(japanese->isChecked());
    english->trigger();
    // The change reaches the windows as posted events, and no event loop runs here, so they are
    // delivered by hand; the null receiver means those of every object.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(v.form().windowTitle(), QStringLiteral("Pelloria Help"));
    EXPECT_TRUE(english->isChecked());
    EXPECT_FALSE(japanese->isChecked());
    // Also leaves the program speaking Japanese, which the tests outside the language suites
    // expect at their start.
    japanese->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    EXPECT_EQ(v.form().windowTitle(), QStringLiteral("Pelloriaヘルプ"));
    EXPECT_TRUE(japanese->isChecked());
}

}  // namespace
}  // namespace pelo::help
