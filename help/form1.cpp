/*
 * Builds the viewer window once, then keeps it in step with a shared state. Clicks on the page
 * buttons, the links and the popups only change state_; the refresh timer calls Tick, which sets
 * texts and visibility from the current page, advances the popups and swaps the viewer with the
 * topic dialog. The credit boxes of page 6 and the scroll bar act at once, outside that path.
 * Widgets are created in stacking order, later siblings on top, and some are found again by object
 * name, so both order and names matter.
 */
#include "form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "art_qt.h"
#include "controls.h"
#include "fonts.h"
#include "pages.h"

namespace pelo::help {
namespace {

// A click that only changes state_ shows its effect at the next tick, so up to about this many
// milliseconds later.
constexpr int kRefreshMs = 250;

// The page area's two places, in twips: home, and 2960 twips higher.
constexpr int kPageHomeTop = 960;
constexpr int kPageRaisedTop = -2000;

const QColor kFace(0xC0, 0xC0, 0xC0);
const QColor kGreen(0x00, 0x80, 0x00);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kPurple(0x80, 0x00, 0x80);
const QColor kShadow(0xE0, 0xE0, 0xE0);

// Where each credited name of page 6 stands, in twips of the page area.
struct NamePlace {
    // Serves twice: it selects the name slot in the text of page 6 and forms the object name, so
    // 24 becomes "Label24".
    int label;
    int left;
    int top;
    // Chooses the cursor only; what a click does is connected separately in CreateCredits.
    bool hand;
};
constexpr NamePlace kNamePlaces[] = {
    {24, 2160, 480, true},  {25, 3240, 1200, true},  {26, 1920, 1920, true},
    {27, 1800, 2625, true}, {31, 1425, 3345, false},
};

// The default for messageBox_. exec() blocks the caller until the box is dismissed, but runs its
// own event loop, so timers go on firing meanwhile.
void ShowMessage(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Pelloriaヘルプ"), text, QMessageBox::Ok, parent);
    box.exec();
}

QString Qs(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// The steps depend on each other: fonts before anything is measured, menus before the layout that
// needs their height, and all page widgets before ApplyPage, which uses them without null checks.
Form1::Form1(Clock clock) : clock_(clock), messageBox_(ShowMessage) {
    InstallFontSubstitutes();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Pelloriaヘルプ"));
    setWindowIcon(QIcon(QPixmap::fromImage(Picture(HelpPicture::Icon))));
    // With CustomizeWindowHint only the listed parts of the title bar are asked for. Maximise is
    // left out, which suits the fixed size set below.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(PointFont(kPropGothic, 9));
    QPalette face = palette();
    face.setColor(QPalette::Window, kFace);
    setPalette(face);
    setAutoFillBackground(true);

    CreateMenus();
    Container_Pic = new QWidget(this);
    Container_Pic->setObjectName(QStringLiteral("Container_Pic"));
    Container_Pic->setFocusPolicy(Qt::StrongFocus);
    // Measured after the font is set and the menus are filled, since the hint depends on both. The
    // container starts right below this height and the window grows by it.
    const int menuHeight = MenuBar->sizeHint().height();
    MenuBar->setGeometry(0, 0, Px(6660), menuHeight);
    Container_Pic->setGeometry(QRect(QPoint(0, menuHeight), TwipRect(0, 0, 6660, 7455).size()));
    setFixedSize(Container_Pic->width(), menuHeight + Container_Pic->height());
    move(Px(3495), Px(2100));

    // Made in this order so that the raised page area covers the title but
    // passes beneath the button row and the scroll bar.
    Main_Logo = new TextLabel(Container_Pic, QStringLiteral("Main_Logo"), TwipRect(0, 360, 6615, 615));
    Main_Logo->setFont(PointFont(kPropGothic, 24, true));
    connect(Main_Logo, &TextLabel::Clicked, this, [this] { ClosePopups(state_); });
    CreatePageArea();
    CreateButtonRow();

    // The initial look until the first tick: page 1 without its colour note.
    ApplyPage();
    // ApplyPage sets this label's visibility from the page number each time it runs, so the hide
    // lasts only until the first tick. The name has to match the one given in CreatePageBoxes.
    Picture1->findChild<QWidget*>(QStringLiteral("Label23"))->hide();
    // Uses a default value instead of AdvancePopups, so that building the window does not count as
    // a popup tick.
    ShowPopups(PopupsShown{});

    Timer1 = new QTimer(this);
    Timer1->setInterval(kRefreshMs);
    connect(Timer1, &QTimer::timeout, this, &Form1::Tick);
    // With a manual clock the timer exists but stays stopped, and nothing is refreshed until
    // Tick() is called.
    if (clock_ == Clock::Running) Timer1->start();
}

void Form1::CreateMenus() {
    MenuBar = new QMenuBar(this);
    QMenu* file = MenuBar->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    file->setObjectName(QStringLiteral("file_menu"));
    QAction* end = file->addAction(QStringLiteral("ﾍﾙﾌﾟの終了(&X)"));
    end->setObjectName(QStringLiteral("end_menu"));
    // Ends the event loop directly, without passing through closeEvent; the 0 becomes the return
    // value of app.exec() in RunHelp.
    connect(end, &QAction::triggered, this, [] { QCoreApplication::exit(0); });
    // Menus for show only: no items, no effect.
    const std::pair<const char*, const char*> idle[] = {
        {"hensyu_menu", "編集(&E)"}, {"siori_menu", "しおり(&M)"}, {"Opt_menu", "ｵﾌﾟｼｮﾝ(&O)"}, {"hp_menu", "ﾍﾙﾌﾟ(&H)"}};
    for (const auto& [name, caption] : idle) {
        MenuBar->addMenu(QString::fromUtf8(caption))->setObjectName(QString::fromUtf8(name));
    }
}

void Form1::CreateButtonRow() {
    auto button = [this](const char* name, int left, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), Container_Pic);
        b->setObjectName(QString::fromUtf8(name));
        // The buttons are 65 pixels wide (975 twips) but stand 64 apart (960 twips), so neighbours
        // share a one-pixel edge instead of showing a double border.
        b->setGeometry(TwipRect(left, 0, 975, 290));
        // A button takes focus by the Tab key but not by a mouse click. After keyboard use
        // ReleaseButtonFocus takes it away again.
        b->setFocusPolicy(Qt::TabFocus);
        return b;
    };
    MokujiBotan = button("MokujiBotan", 0, "目次(&C)");
    Kiwd_botan = button("Kiwd_botan", 960, "ｷｰﾜｰﾄﾞ(&I)");
    Modol_botan = button("Modol_botan", 1920, "戻る(&B)");
    Insat_botan = button("Insat_botan", 2880, "印刷(&P)");
    Maeya_botan = button("Maeya_botan", 3840, "<<(&<)");
    Tugiya_botan = button("Tugiya_botan", 4800, ">>(&>)");
    // Matches a start on the first page; from then on Tick sets this from CurrentPage.
    Maeya_botan->setEnabled(false);
    Picture7 = new PictureBox(Container_Pic, QStringLiteral("Picture7"), TwipRect(5760, 0, 855, 278), kFace);
    Line1 = new LineItem(Container_Pic, QStringLiteral("Line1"), QLine(0, 270, 6720, 270), Qt::black);

    // The dialog is shown at once, but the viewer is hidden only at the next tick, when Tick sees
    // TopicDialogShown. Without that flag the same tick would hide the dialog again.
    connect(MokujiBotan, &QPushButton::clicked, this, [this] {
        state_.TopicTab = kContentsTab;
        state_.TreeExpanded = kFalse;
        state_.TopicRefresh = kTrue;
        ShowTopicDialog();
        state_.TopicDialogShown = kTrue;
        ReleaseButtonFocus();
    });
    // The tab and tree values are written after the dialog is shown. They still reach it, because
    // Form2 holds state_ by reference and its redraw timer can fire only once control is back in
    // the event loop.
    connect(Kiwd_botan, &QPushButton::clicked, this, [this] {
        state_.TopicRefresh = kTrue;
        ShowTopicDialog();
        state_.TopicTab = kKeywordTab;
        state_.TreeExpanded = kTrue;
        state_.TopicDialogShown = kTrue;
        ReleaseButtonFocus();
    });
    connect(Modol_botan, &QPushButton::clicked, this, [this] {
        PreviousPage(state_);  // no history: simply the page before
        ReleaseButtonFocus();
    });
    connect(Insat_botan, &QPushButton::clicked, this, [this] { ReleaseButtonFocus(); });
    // Only the page number in the state changes here; the texts and the enabled state of the
    // buttons follow at the next tick.
    connect(Maeya_botan, &QPushButton::clicked, this, [this] {
        PreviousPage(state_);
        ReleaseButtonFocus();
    });
    connect(Tugiya_botan, &QPushButton::clicked, this, [this] {
        NextPage(state_);
        ReleaseButtonFocus();
    });

    VScroll1 = new QScrollBar(Qt::Vertical, Container_Pic);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setGeometry(TwipRect(6360, 960, 255, 6455));
    // The value has no meaning as a position; only its changes count. With both steps at 1, each
    // click on an arrow or the trough is one change and so one jump. At an end of the range a
    // further click changes nothing, and the page stays put.
    VScroll1->setRange(0, 960);
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(1);
    VScroll1->setTracking(false);  // a dragged thumb changes the value once, on release
    connect(VScroll1, &QScrollBar::valueChanged, this, &Form1::ScrollBarChanged);
}

// The parent owns the label through Qt's object tree, so callers may drop the pointer and find the
// label again by its object name.
TextLabel* Form1::AddLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
                           const QFont& font, const QColor& colour) {
    auto* label = new TextLabel(parent, QString::fromUtf8(name), geometry, text);
    label->setFont(font);
    label->SetTextColour(colour);
    return label;
}

// Gives the link its look only. The caller binds it to a page and connects its click.
TextLabel* Form1::AddLink(const char* name, const QRect& geometry, const char* caption, const QColor& colour,
                          bool onWhite) {
    TextLabel* link =
        AddLabel(Picture1, name, geometry, QString::fromUtf8(caption), PointFont(kPropGothic, 12), colour);
    if (onWhite) link->SetBackground(Qt::white);
    link->setCursor(HandCursor());
    return link;
}

LineItem* Form1::AddUnderline(const char* name, int x1, int x2, int y, const QColor& colour, bool dotted) {
    return new LineItem(Picture1, QString::fromUtf8(name), QLine(x1, y, x2, y), colour, 1, dotted);
}

// Creation order is stacking order here: the body text lies at the bottom, links and boxes above
// it, and the popups, made last, cover everything else on the page.
void Form1::CreatePageArea() {
    Picture1 =
        new PictureBox(Container_Pic, QStringLiteral("Picture1"), TwipRect(0, kPageHomeTop, 6375, 6495), Qt::white);

    // The body text with its blue and red words laid over it: same place,
    // same font; only the body takes clicks.
    const QRect body = TwipRect(120, 240, 5655, 5895);
    // The fixed pitch is what keeps the three layers aligned: a gap in one text has the same width
    // as the word that another layer puts there.
    const QFont bodyFont = PointFont(kFixedGothic, 12);
    Label2_0 = AddLabel(Picture1, "Label2(0)", body, {}, bodyFont);
    Label5 = AddLabel(Picture1, "Label5", Label2_0->geometry(), {}, bodyFont, kBlue);
    Label6 = AddLabel(Picture1, "Label6", Label2_0->geometry(), {}, bodyFont, kRed);
    // Both overlays cover the whole body, so without this attribute they would catch the clicks
    // meant for Label2_0 beneath.
    Label5->setAttribute(Qt::WA_TransparentForMouseEvents);
    Label6->setAttribute(Qt::WA_TransparentForMouseEvents);
    // This only changes the state; the popups disappear when the next tick calls ShowPopups.
    connect(Label2_0, &TextLabel::Clicked, this, [this] { ClosePopups(state_); });

    new LineItem(Picture1, QStringLiteral("Line2"), QLine(0, 0, 6360, 0), Qt::black);

    CreateLinks();
    CreatePageBoxes();
    CreateCredits();
    CreatePopups();
}

void Form1::CreateLinks() {
    struct Link {
        const char* name;
        QRect geometry;
        const char* caption;
        QColor colour;
        bool onWhite;
        const char* underline;
        int underlineEnd;  // twips; every underline starts at 240
        int underlineY;
        // Set for the two links that open a popup on page 1; the solid ones lead to another page.
        bool dotted;
    };
    const Link links[] = {
        {"Label1", TwipRect(240, 1080, 1695, 255), "ゲームについて", kGreen, true, "Line3(0)", 1800, 1320, false},
        {"Label13", TwipRect(240, 1440, 1215, 255), "遊び方", kGreen, false, "Line8", 960, 1680, false},
        {"label3", TwipRect(240, 2040, 975, 255), "動作条件", kGreen, true, "Line3(1)", 1200, 2280, true},
        {"Label4", TwipRect(240, 2400, 1095, 255), "使用条件", kGreen, false, "Line3(2)", 1200, 2640, false},
        {"Label8", TwipRect(240, 2760, 495, 255), "登録", kGreen, false, "Line4", 720, 3000, false},
        {"Label11", TwipRect(240, 3360, 495, 255), "謝辞", kGreen, false, "Line6", 720, 3600, false},
        {"Label16", TwipRect(240, 3720, 975, 255), "開発環境", kGreen, false, "Line9", 1200, 3960, true},
        {"Label21", TwipRect(240, 4080, 2175, 255), "動作速度について", kRed, false, "Line10", 2160, 4320, false},
        {"Label12", TwipRect(240, 4680, 735, 255), "その他", kGreen, false, "Line7", 960, 4920, false},
    };
    // Target page of each link, keyed by object name. "label3" and "Label16" are absent because
    // they toggle popups and are connected after the loop.
    const std::pair<const char*, int16_t> pageLinks[] = {{"Label1", 2},  {"Label13", 3}, {"Label4", 4}, {"Label8", 5},
                                                         {"Label11", 6}, {"Label21", 7}, {"Label12", 8}};

    for (const Link& l : links) {
        TextLabel* link = AddLink(l.name, l.geometry, l.caption, l.colour, l.onWhite);
        LineItem* underline = AddUnderline(l.underline, 240, l.underlineEnd, l.underlineY, l.colour, l.dotted);
        BindToPage(link, 1);
        BindToPage(underline, 1);
        for (const auto& [name, page] : pageLinks) {
            // qstrcmp returns 0 for equal names, so this skips each entry that belongs to another
            // link.
            if (qstrcmp(name, l.name) != 0) continue;
            // A lambda cannot portably capture a structured binding before C++20, hence the plain
            // copy. It is captured by value because the click comes long after the loop has ended.
            const int16_t target = page;
            connect(link, &TextLabel::Clicked, this, [this, target] { FollowLink(state_, target); });
        }
    }
    // The loop does not keep its pointers, so the two popup links are looked up by name. The match
    // is case-sensitive: "label3" really starts with a small letter.
    connect(Picture1->findChild<TextLabel*>(QStringLiteral("label3")), &TextLabel::Clicked, this,
            [this] { ToggleRequirementsPopup(state_); });
    connect(Picture1->findChild<TextLabel*>(QStringLiteral("Label16")), &TextLabel::Clicked, this,
            [this] { ToggleEnvironmentPopup(state_); });

    // The "登録" link inside the text of page 4.
    TextLabel* registration = AddLink("Label9", TwipRect(1080, 1440, 495, 255), "登録", kGreen, false);
    BindToPage(registration, 4);
    BindToPage(AddUnderline("Line5", 1080, 1560, 1680, kGreen, false), 4);
    connect(registration, &TextLabel::Clicked, this, [this] { FollowRegistrationLink(state_); });
}

// Each box is bound to one page here, and ApplyPage then does all the showing and hiding.
void Form1::CreatePageBoxes() {
    const QFont normal = PointFont(kPropGothic, 12);

    // Page 1: the colour-depth note and the title box.
    TextLabel* note = AddLabel(Picture1, "Label23", TwipRect(3360, 1320, 2775, 855),
                               QString::fromUtf8(text::kColourDepthNote), normal, kPurple);
    note->SetBackground(Qt::white);
    BindToPage(note, 1);
    auto* titleBox = new PictureBox(Picture1, QStringLiteral("Picture6"), TwipRect(960, 5280, 3975, 975), Qt::white);
    titleBox->SetPicture(Picture(HelpPicture::Icon));
    AddLabel(titleBox, "Label19", TwipRect(360, 80, 3495, 495), QString::fromUtf8(text::kTitleBoxName),
             PointFont(kPopFont, 20.25, true), kBlue);
    AddLabel(titleBox, "Label20", TwipRect(840, 600, 2655, 375), QString::fromUtf8(text::kTitleBoxSecondLine), normal);
    // Label19 and Label20 are children of the box and appear and vanish with it, so binding the
    // box alone is enough.
    BindToPage(titleBox, 1);

    // Page 3: the legend of the game's objects, and the note on summoning.
    auto* legend = new PictureBox(Picture1, QStringLiteral("Picture5"), TwipRect(960, 4080, 4335, 855), Qt::white);
    // Drawn unstretched from the top-left corner. The caption below starts at 480 twips, which is
    // 32 pixels down.
    legend->SetPicture(Picture(HelpPicture::Legend));
    // At 10 pixels the caption's first nine names fall under the first nine
    // pictures; the label's width sends the last two to a second line.
    AddLabel(legend, "Label18", TwipRect(0, 480, 4335, 375), QString::fromUtf8(text::kLegendCaption),
             PointFont(kPropGothic, 7.5));
    BindToPage(legend, 3);
    BindToPage(
        AddLabel(Picture1, "Label22", TwipRect(360, 5280, 5655, 975), QString::fromUtf8(text::kSummonNote), normal), 3);

    // Page 5: the address.
    BindToPage(AddLabel(Picture1, "Label10", TwipRect(1560, 4800, 4095, 1575), QString::fromUtf8(text::kAddress),
                        PointFont(kPropGothic, 14.25)),
               5);
}

void Form1::CreateCredits() {
    // The credited names stand in the gaps that page 6 leaves for them.
    const QFont nameFont = PointFont(kFixedGothic, 12);
    const QFont normal = PointFont(kPropGothic, 12);
    for (const NamePlace& place : kNamePlaces) {
        QString name;
        // The search does not stop at a match, so the last slot with this number would win;
        // without a match the name stays empty.
        for (const NameSlot& slot : GetPage(6).text.names) {
            if (slot.label == place.label) name = Qs(slot.name);
        }
        // Kept in a variable so that the bytes outlive the call that takes constData(). The
        // connections at the end of this method look up "Label24" and "Label27" by these names.
        const QByteArray objectName = QByteArray("Label") + QByteArray::number(place.label);
        // The width follows the name: a cell is half the font's 16 pixels, so a name of ten cells
        // gets 80 pixels. Multiplying before halving avoids losing a pixel per cell to integer
        // division.
        const QRect geometry(Px(place.left), Px(place.top), Cells(name.toStdString()) * nameFont.pixelSize() / 2,
                             Px(255));
        TextLabel* label = AddLabel(Picture1, objectName.constData(), geometry, name, nameFont, kGreen);
        if (place.hand) label->setCursor(HandCursor());
        BindToPage(label, 6);
    }
    BindToPage(AddLabel(Picture1, "Label30", TwipRect(840, 4440, 5055, 1455), QString::fromUtf8(text::kClosingLine),
                        PointFont(kPropGothic, 15.75)),
               6);

    Label28 =
        AddLabel(Picture1, "Label28", TwipRect(1680, 240, 3735, 975), QString::fromUtf8(text::kArtistCredit), normal);
    Label29 = AddLabel(Picture1, "Label29", TwipRect(2280, 2880, 3975, 1095),
                       QString::fromUtf8(text::kMusicLibraryCredit), normal);
    // These two boxes are not bound to a page, because ApplyPage would then force them open on
    // page 6 at every tick. They start hidden, open from a name and close by a click on
    // themselves, all without state_.
    for (TextLabel* box : {Label28, Label29}) {
        box->SetBackground(Qt::white);
        box->SetBorder(true);
        box->hide();
        connect(box, &TextLabel::Clicked, box, &QWidget::hide);
    }
    connect(Picture1->findChild<TextLabel*>(QStringLiteral("Label24")), &TextLabel::Clicked, Label28, &QWidget::show);
    connect(Picture1->findChild<TextLabel*>(QStringLiteral("Label27")), &TextLabel::Clicked, Label29, &QWidget::show);
}

void Form1::CreatePopups() {
    const QFont normal = PointFont(kPropGothic, 12);
    const QFont heading = PointFont(kPropGothic, 12, true);
    // Shifts a child by the width of its box's border. In a bordered box a label at 120 twips, or
    // 8 pixels, ends up at pixel 9.
    auto place = [](PictureBox* box, QWidget* child) { child->move(child->pos() + box->ClientOrigin()); };

    // The requirements popup: its text and the red word in a gap of it.
    Picture2[1] = new PictureBox(Picture1, QStringLiteral("Picture2(1)"), TwipRect(1320, 2160, 2655, 1695), kShadow);
    Picture2[0] =
        new PictureBox(Picture1, QStringLiteral("Picture2(0)"), TwipRect(1200, 2040, 2655, 1695), Qt::white, true);
    // Splits the markup into plain and red text. The red label is placed at its gap by its own
    // coordinates, so the white space around its word is trimmed instead of being used for
    // alignment.
    const ColouredText requirements = Expand(text::kRequirementsMarkup);
    std::vector<TextLabel*> requirementLabels = {
        AddLabel(Picture2[0], "Label17", TwipRect(120, 120, 2415, 255), QString::fromUtf8(text::kRequirementsHeading),
                 heading),
        AddLabel(Picture2[0], "Label7", TwipRect(120, 600, 2535, 855), Qs(requirements.plain),
                 PointFont(kFixedGothic, 14.25)),
        AddLabel(Picture2[0], "nanka", TwipRect(120, 1185, 1455, 375), Qs(requirements.red).trimmed(),
                 PointFont(kFixedGothic, 14.25, true), kRed),
    };

    // The environment popup.
    Picture3 = new PictureBox(Picture1, QStringLiteral("Picture3"), TwipRect(1320, 3720, 2415, 2175), kShadow);
    Picture4 = new PictureBox(Picture1, QStringLiteral("Picture4"), TwipRect(1200, 3600, 2415, 2175), Qt::white, true);
    std::vector<TextLabel*> environmentLabels = {
        AddLabel(Picture4, "Label14", TwipRect(120, 120, 2175, 255), QString::fromUtf8(text::kEnvironmentHeading),
                 heading),
        AddLabel(Picture4, "Label15", TwipRect(120, 480, 2175, 1455), QString::fromUtf8(text::kEnvironmentText),
                 normal),
    };

    // A click anywhere on a popup or its shadow closes it.
    auto closeRequirements = [this] { CloseRequirementsPopup(state_); };
    auto closeEnvironment = [this] { CloseEnvironmentPopup(state_); };
    for (PictureBox* part : Picture2) connect(part, &PictureBox::Clicked, this, closeRequirements);
    // The labels take the clicks that land on them, so each needs its own connection besides that
    // of the box.
    for (TextLabel* label : requirementLabels) {
        place(Picture2[0], label);
        connect(label, &TextLabel::Clicked, this, closeRequirements);
    }
    for (PictureBox* part : {Picture3, Picture4}) connect(part, &PictureBox::Clicked, this, closeEnvironment);
    for (TextLabel* label : environmentLabels) {
        place(Picture4, label);
        connect(label, &TextLabel::Clicked, this, closeEnvironment);
    }
}

void Form1::Tick() {
    BuildPage();
    // Runs after the page is applied, so buttons and page change in the same tick. The first page
    // leaves only the forward button enabled, the last only the back button.
    Maeya_botan->setEnabled(state_.CurrentPage > kFirstPage);
    Tugiya_botan->setEnabled(state_.CurrentPage < kLastPage);

    // The pointer is null before the first dialog is made and again after one was discarded, so a
    // dialog exists from here on for the calls below.
    if (Form2_ == nullptr) CreateTopicDialog();
    const bool dialog = state_.TopicDialogShown == kTrue;
    // The two windows take turns: one flag shows one and hides the other. Repeating it at each
    // tick overrides any show or hide done elsewhere.
    setVisible(!dialog);
    Form2_->setVisible(dialog);
}

void Form1::BuildPage() {
    ApplyPage();
    // The popups belong to no page: they count their ticks on every page.
    ShowPopups(AdvancePopups(state_));
}

// Sets everything from the page number alone and keeps no record of the previous page, so it can
// be repeated at will. Unlike BuildPage it leaves the popups' tick counts untouched.
void Form1::ApplyPage() {
    // The number is passed through ValidPage before it is used for the lookup, so GetPage does not
    // get the raw state value.
    const int16_t pageNo = ValidPage(state_.CurrentPage);
    const Page& page = GetPage(pageNo);

    // Title and the three stacked texts.
    Main_Logo->SetText(Qs(page.title));
    // Any title colour other than Red falls back to the palette's button text colour.
    Main_Logo->SetTextColour(page.titleColour == TitleColour::Red ? kRed : palette().color(QPalette::ButtonText));
    Label2_0->SetText(Qs(page.text.plain));
    Label5->SetText(Qs(page.text.blue));
    Label6->SetText(Qs(page.text.red));

    // The elements that belong to one page.
    for (const auto& [element, onPage] : pageBound_) element->setVisible(pageNo == onPage);
    // The credit boxes are only closed here, when another page is current. On page 6 they keep
    // whatever the user's clicks have made of them.
    if (pageNo != 6) {
        Label28->hide();
        Label29->hide();
    }
}

// A box and its shadow share one flag, so neither can be seen without the other.
void Form1::ShowPopups(const PopupsShown& shown) {
    Picture2[1]->setVisible(shown.requirements);
    Picture2[0]->setVisible(shown.requirements);
    Picture3->setVisible(shown.environment);
    Picture4->setVisible(shown.environment);
}

// Makes the dialog if none exists and shows it ahead of the tick. The caller must also set
// TopicDialogShown, or the next tick hides it again.
void Form1::ShowTopicDialog() {
    if (Form2_ == nullptr) CreateTopicDialog();
    Form2_->show();
}

void Form1::CreateTopicDialog() {
    // The message box is wrapped in a lambda that reads messageBox_ when called, so a later
    // SetMessageBox also takes effect in a dialog that already exists.
    Form2_ = new Form2(state_, this, clock_ == Clock::Running,
                       [this](QWidget* parent, const QString& text) { messageBox_(parent, text); });
    Form2* created = Form2_;
    // Clears the pointer only if it still refers to the dialog that sent the signal, so a late
    // signal from an old dialog cannot drop its successor. The next tick or ShowTopicDialog then
    // makes a new one.
    connect(Form2_, &Form2::Discarded, this, [this, created] {
        if (Form2_ == created) Form2_ = nullptr;
    });
}

void Form1::ScrollBarChanged() {
    // Not a real scroll: every change jumps the page area between two places.
    const int top = Picture1->y() == Px(kPageHomeTop) ? kPageRaisedTop : kPageHomeTop;
    Picture1->move(Picture1->x(), Px(top));
}

// Moves the focus to the container, so that a button used from the keyboard does not keep it.
void Form1::ReleaseButtonFocus() { Container_Pic->setFocus(Qt::OtherFocusReason); }

void Form1::closeEvent(QCloseEvent* event) {
    // Closing the viewer ends the program, the dialog with it.
    event->accept();
    QCoreApplication::exit(0);
}

int RunHelp(int argc, char** argv) {
    // The application object has to exist before any widget. As viewer is declared after it,
    // viewer is also destroyed first, while Qt is still running.
    QApplication app(argc, argv);
    Form1 viewer;
    viewer.show();
    return app.exec();
}

}  // namespace pelo::help
