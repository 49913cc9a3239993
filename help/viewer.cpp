/*
 * Shows the help pages in a fixed-size window laid out by hand in twips. Page links and row
 * buttons do not redraw the page: they change the shared state_, and Tick, run by a timer, applies
 * the current page, the popups and the choice between viewer and topic dialog. The scroll bar and
 * the two credit boxes are exceptions and act on their widgets directly. Widgets with translated
 * captions are made without text and listed with their Japanese source, so Retranslate must run
 * after all of them exist and can run again at each language change.
 */
#include "viewer.h"

#include <cmath>

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "qtkit/art_image.h"
#include "qtkit/language.h"
#include "qtkit/look.h"

namespace pelo::help {

using qtkit::kBlue;
using qtkit::kFixedGothic;
using qtkit::kPopFont;
using qtkit::kPropGothic;
using qtkit::kRed;
using qtkit::MakeLabel;
using qtkit::PointFont;

namespace {

// Link and button handlers only write state_, so a followed link shows up to this many
// milliseconds later.
constexpr int kRefreshMs = 250;

// The page area's two places, in twips: home, and 2960 twips higher.
constexpr int kPageHomeTop = 960;
constexpr int kPageRaisedTop = -2000;

const QColor kGreen(0x00, 0x80, 0x00);
const QColor kPurple(0x80, 0x00, 0x80);
const QColor kShadow(0xE0, 0xE0, 0xE0);

// Where each credited name of page 6 stands, in twips of the page area.
struct NamePlace {
    // Used twice: as the number in the label's object name ("Label24") and as the key that
    // Retranslate compares with NameSlot::label.
    int label;
    int left;
    int top;
    // Chooses the cursor only; the clicks are connected by object name at the end of
    // CreateCredits.
    bool hand;
};
// CreateCredits makes one label for each row in this order, and Retranslate pairs
// creditedNames_[i] with row i, so the two must stay in step.
constexpr NamePlace kNamePlaces[] = {
    {24, 2160, 480, true},  {25, 3240, 1200, true},  {26, 1920, 1920, true},
    {27, 1800, 2625, true}, {31, 1425, 3345, false},
};

QString Qs(const std::string& s) { return QString::fromStdString(s); }

// A text of the pages in the language now spoken.
std::string PageTr(const char* japanese) { return QCoreApplication::translate(kPagesContext, japanese).toStdString(); }
// The same lookup as PageTr, but kept as a QString for labels that take the text directly.
QString PageQs(const char* japanese) { return QCoreApplication::translate(kPagesContext, japanese); }

QImage Picture(art::Sheet sheet) { return qtkit::ArtImage(sheet); }
QCursor HandCursor() { return qtkit::ArtCursor(art::Sheet::HandCursor, {art::kHandHotX, art::kHandHotY}); }

}  // namespace

// Builds the whole window before anything is shown. With a clock other than Clock::Running the
// timer is made but not started, so the page follows state_ only when Tick is called from outside.
HelpViewer::HelpViewer(qtkit::LanguageChoice& language, Clock clock) : clock_(clock) {
    messageBox_ = [](QWidget* parent, const QString& text) {
        QMessageBox box(QMessageBox::NoIcon, tr("Pelloriaヘルプ"), text, QMessageBox::Ok, parent);
        box.exec();
    };
    qtkit::InstallFontSubstitutes();
    setObjectName(QStringLiteral("Form1"));
    setWindowIcon(QIcon(QPixmap::fromImage(Picture(art::Sheet::HelpIcon))));
    // CustomizeWindowHint switches off the default title bar set, leaving just the hints named
    // here. There is no maximise button, in keeping with the fixed size set below.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(PointFont(kPropGothic, 9));
    qtkit::PaintFace(this);

    CreateMenus(language);
    container_ = new QWidget(this);
    container_->setObjectName(QStringLiteral("Container_Pic"));
    container_->setFocusPolicy(Qt::StrongFocus);
    // No layout is involved: the menu bar's height is measured once and container_ begins right
    // below it. Everything inside container_ can then count its twips from 0, whatever height the
    // style gives the menu.
    const int menuHeight = menuBar_->sizeHint().height();
    menuBar_->setGeometry(0, 0, Px(6660), menuHeight);
    container_->setGeometry(QRect(QPoint(0, menuHeight), TwipRect(0, 0, 6660, 7455).size()));
    setFixedSize(container_->width(), menuHeight + container_->height());
    move(Px(3495), Px(2100));

    // Made in this order so that the raised page area covers the title but
    // passes beneath the button row and the scroll bar.
    pageTitle_ = new TextLabel(container_, QStringLiteral("Main_Logo"), TwipRect(0, 360, 6615, 615));
    pageTitle_->setFont(PointFont(kPropGothic, 24, true));
    connect(pageTitle_, &TextLabel::Clicked, this, [this] { ClosePopups(state_); });
    CreatePageArea();
    CreateButtonRow();
    // Must follow all the Create calls, because it goes through their lists and takes
    // creditedNames_.front(), which needs at least one label.
    Retranslate();

    // The initial look until the first tick: page 1 without its colour note.
    ApplyPage();
    // ApplyPage has just made the note visible along with the rest of page 1. The first Tick on
    // that page calls ApplyPage again and so brings it out.
    pageArea_->findChild<QWidget*>(QStringLiteral("Label23"))->hide();
    // A default PopupsShown is used instead of AdvancePopups, so building the window does not
    // count as a popup tick.
    ShowPopups(PopupsShown{});

    refreshTimer_ = new QTimer(this);
    refreshTimer_->setInterval(kRefreshMs);
    connect(refreshTimer_, &QTimer::timeout, this, &HelpViewer::Tick);
    if (clock_ == Clock::Running) refreshTimer_->start();
}

// Titles start empty and are paired with their source strings for Retranslate. QT_TR_NOOP only
// marks a literal for the translation tools and returns it unchanged, so the stored pointers stay
// valid for the whole run.
void HelpViewer::CreateMenus(qtkit::LanguageChoice& language) {
    menuBar_ = new QMenuBar(this);
    QMenu* file = menuBar_->addMenu(QString());
    file->setObjectName(QStringLiteral("file_menu"));
    menuTexts_.emplace_back(file, QT_TR_NOOP("ﾌｧｲﾙ(&F)"));
    QAction* end = file->addAction(QString());
    end->setObjectName(QStringLiteral("end_menu"));
    actionTexts_.emplace_back(end, QT_TR_NOOP("ﾍﾙﾌﾟの終了(&X)"));
    // Ends the event loop, so that app.exec() in RunHelp returns 0.
    connect(end, &QAction::triggered, this, [] { QCoreApplication::exit(0); });
    // Menus for show only: no items, no effect.
    const std::pair<const char*, const char*> idle[] = {{"hensyu_menu", QT_TR_NOOP("編集(&E)")},
                                                        {"siori_menu", QT_TR_NOOP("しおり(&M)")},
                                                        {"Opt_menu", QT_TR_NOOP("ｵﾌﾟｼｮﾝ(&O)")},
                                                        {"hp_menu", QT_TR_NOOP("ﾍﾙﾌﾟ(&H)")}};
    for (const auto& [name, caption] : idle) {
        QMenu* menu = menuBar_->addMenu(QString());
        menu->setObjectName(QString::fromUtf8(name));
        menuTexts_.emplace_back(menu, caption);
    }
    language.AddMenu(menuBar_);
}

// The buttons are 975 twips wide but stand 960 apart, so neighbours overlap by 15 twips, which is
// one pixel, and share an edge. The last one ends at 4800 + 975 = 5775, and the grey filler starts
// at 5760 with the same overlap.
void HelpViewer::CreateButtonRow() {
    auto button = [this](const char* name, int left, const char* caption) {
        auto* b = new QPushButton(container_);
        b->setObjectName(QString::fromUtf8(name));
        b->setGeometry(TwipRect(left, 0, 975, 290));
        // Reached with the Tab key but not focused by a mouse click.
        b->setFocusPolicy(Qt::TabFocus);
        buttonTexts_.emplace_back(b, caption);
        return b;
    };
    contentsButton_ = button("MokujiBotan", 0, QT_TR_NOOP("目次(&C)"));
    keywordButton_ = button("Kiwd_botan", 960, QT_TR_NOOP("ｷｰﾜｰﾄﾞ(&I)"));
    backButton_ = button("Modol_botan", 1920, QT_TR_NOOP("戻る(&B)"));
    printButton_ = button("Insat_botan", 2880, QT_TR_NOOP("印刷(&P)"));
    previousButton_ = button("Maeya_botan", 3840, QT_TR_NOOP("<<(&<)"));
    nextButton_ = button("Tugiya_botan", 4800, QT_TR_NOOP(">>(&>)"));
    // Holds for the first page; from then on Tick derives the state of both arrows from
    // CurrentPage.
    previousButton_->setEnabled(false);
    buttonRowEnd_ =
        new PictureBox(container_, QStringLiteral("Picture7"), TwipRect(5760, 0, 855, 278), qtkit::kFaceGrey);
    buttonRowRule_ = new LineItem(container_, QStringLiteral("Line1"), QLine(0, 270, 6720, 270), Qt::black);

    // The dialog works on the same state_: TopicRefresh asks its redraw tick to take up the tab
    // and tree set here. TopicDialogShown must be set too, or the next Tick would hide the dialog
    // again and keep the viewer up.
    connect(contentsButton_, &QPushButton::clicked, this, [this] {
        state_.TopicTab = kContentsTab;
        state_.TreeExpanded = kFalse;
        state_.TopicRefresh = kTrue;
        ShowTopicDialog();
        state_.TopicDialogShown = kTrue;
        ReleaseButtonFocus();
    });
    connect(keywordButton_, &QPushButton::clicked, this, [this] {
        state_.TopicRefresh = kTrue;
        ShowTopicDialog();
        state_.TopicTab = kKeywordTab;
        state_.TreeExpanded = kTrue;
        state_.TopicDialogShown = kTrue;
        ReleaseButtonFocus();
    });
    connect(backButton_, &QPushButton::clicked, this, [this] {
        PreviousPage(state_);  // no history: simply the page before
        ReleaseButtonFocus();
    });
    connect(printButton_, &QPushButton::clicked, this, [this] { ReleaseButtonFocus(); });
    connect(previousButton_, &QPushButton::clicked, this, [this] {
        PreviousPage(state_);
        ReleaseButtonFocus();
    });
    connect(nextButton_, &QPushButton::clicked, this, [this] {
        NextPage(state_);
        ReleaseButtonFocus();
    });

    scrollBar_ = new QScrollBar(Qt::Vertical, container_);
    scrollBar_->setObjectName(QStringLiteral("VScroll1"));
    scrollBar_->setGeometry(TwipRect(6360, 960, 255, 6455));
    // The value itself is not read: ScrollBarChanged reacts to the fact that it changed, so the
    // range only gives the thumb room to move.
    scrollBar_->setRange(0, 960);
    scrollBar_->setSingleStep(1);
    scrollBar_->setPageStep(1);
    scrollBar_->setTracking(false);  // a dragged thumb changes the value once, on release
    connect(scrollBar_, &QScrollBar::valueChanged, this, &HelpViewer::ScrollBarChanged);
}

// The label is made without text; Retranslate fills it through FitLink. Note the units: `geometry`
// is already in pixels, while `underlineTwips` is still in twips. Callers pick up the underline
// with links_.back() right after the call, so the new entry has to be the last one in links_.
TextLabel* HelpViewer::AddLink(const char* name, const QRect& geometry, const char* caption, const QColor& colour,
                               bool onWhite, const char* underline, const QLine& underlineTwips, bool dotted) {
    TextLabel* link = MakeLabel(pageArea_, name, geometry, {}, PointFont(kPropGothic, 12), colour);
    if (onWhite) link->SetBackground(Qt::white);
    link->setCursor(HandCursor());
    auto* line = new LineItem(pageArea_, QString::fromUtf8(underline), underlineTwips, colour, 1, dotted);
    links_.push_back({link, line, caption, geometry, underlineTwips});
    return link;
}

// Sets the caption in the current language and fits label and underline to it. It starts from the
// stored place and line each time, not from what is on screen, so switching languages back and
// forth adds up no changes.
void HelpViewer::FitLink(const Link& link) {
    const QString caption = tr(link.caption);
    link.label->SetText(caption);
    // tr() returned the source text, so the designed geometry fits. Putting it back also undoes
    // the widening left by an earlier translated caption.
    if (caption == QString::fromUtf8(link.caption)) {
        link.label->setGeometry(link.place);
        link.underline->SetTwips(link.underlineTwips);
        return;
    }
    // A translated caption: the label as wide as its text needs, underlined
    // from end to end.
    const int textWidth = static_cast<int>(std::ceil(QFontMetricsF(link.label->font()).horizontalAdvance(caption)));
    // Never narrower than the designed label. The underline follows the text alone: a link at 240
    // twips (16 pixels) with a text 100 pixels wide gets its end at (16 + 100) * 15 = 1740 twips.
    link.label->resize(std::max(link.place.width(), textWidth), link.place.height());
    QLine line = link.underlineTwips;
    line.setP2(QPoint((link.place.x() + textWidth) * 15, line.y2()));
    link.underline->SetTwips(line);
}

// Later siblings lie on top of earlier ones, so the order is part of the layout: body text first,
// then links, page boxes and credits, and the popups last so that they cover the rest.
void HelpViewer::CreatePageArea() {
    pageArea_ =
        new PictureBox(container_, QStringLiteral("Picture1"), TwipRect(0, kPageHomeTop, 6375, 6495), Qt::white);

    // The body text with its blue and red words laid over it: same place,
    // same font; only the body takes clicks.
    const QRect body = TwipRect(120, 240, 5655, 5895);
    const QFont bodyFont = PointFont(kFixedGothic, 12);
    bodyText_ = MakeLabel(pageArea_, "Label2(0)", body, {}, bodyFont);
    blueWords_ = MakeLabel(pageArea_, "Label5", bodyText_->geometry(), {}, bodyFont, kBlue);
    redWords_ = MakeLabel(pageArea_, "Label6", bodyText_->geometry(), {}, bodyFont, kRed);
    // Both overlays lie above the body, and without this they would swallow the clicks that should
    // reach it and close the popups.
    blueWords_->setAttribute(Qt::WA_TransparentForMouseEvents);
    redWords_->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(bodyText_, &TextLabel::Clicked, this, [this] { ClosePopups(state_); });

    new LineItem(pageArea_, QStringLiteral("Line2"), QLine(0, 0, 6360, 0), Qt::black);

    CreateLinks();
    CreatePageBoxes();
    CreateCredits();
    CreatePopups();
}

// Links with an entry in pageLinks lead to a page. "label3" and "Label16", the two with dotted
// underlines, have none and toggle a popup instead; they are connected after the loop.
void HelpViewer::CreateLinks() {
    struct LinkSpec {
        const char* name;
        QRect geometry;
        const char* caption;
        QColor colour;
        bool onWhite;
        const char* underline;
        int underlineEnd;  // twips; every underline starts at 240
        int underlineY;
        bool dotted;
    };
    const LinkSpec links[] = {
        {"Label1", TwipRect(240, 1080, 1695, 255), QT_TR_NOOP("ゲームについて"), kGreen, true, "Line3(0)", 1800, 1320,
         false},
        {"Label13", TwipRect(240, 1440, 1215, 255), QT_TR_NOOP("遊び方"), kGreen, false, "Line8", 960, 1680, false},
        {"label3", TwipRect(240, 2040, 975, 255), QT_TR_NOOP("動作条件"), kGreen, true, "Line3(1)", 1200, 2280, true},
        {"Label4", TwipRect(240, 2400, 1095, 255), QT_TR_NOOP("使用条件"), kGreen, false, "Line3(2)", 1200, 2640,
         false},
        {"Label8", TwipRect(240, 2760, 495, 255), QT_TR_NOOP("登録"), kGreen, false, "Line4", 720, 3000, false},
        {"Label11", TwipRect(240, 3360, 495, 255), QT_TR_NOOP("謝辞"), kGreen, false, "Line6", 720, 3600, false},
        {"Label16", TwipRect(240, 3720, 975, 255), QT_TR_NOOP("開発環境"), kGreen, false, "Line9", 1200, 3960, true},
        {"Label21", TwipRect(240, 4080, 2175, 255), QT_TR_NOOP("動作速度について"), kRed, false, "Line10", 2160, 4320,
         false},
        {"Label12", TwipRect(240, 4680, 735, 255), QT_TR_NOOP("その他"), kGreen, false, "Line7", 960, 4920, false},
    };
    const std::pair<const char*, int16_t> pageLinks[] = {{"Label1", 2},  {"Label13", 3}, {"Label4", 4}, {"Label8", 5},
                                                         {"Label11", 6}, {"Label21", 7}, {"Label12", 8}};

    for (const LinkSpec& l : links) {
        TextLabel* link = AddLink(l.name, l.geometry, l.caption, l.colour, l.onWhite, l.underline,
                                  QLine(240, l.underlineY, l.underlineEnd, l.underlineY), l.dotted);
        // Label and underline are separate children of the page area, so each must be bound or one
        // would stay behind on other pages.
        BindToPage(link, 1);
        BindToPage(links_.back().underline, 1);
        for (const auto& [name, page] : pageLinks) {
            // Compares the characters, since equal literals need not share an address.
            if (qstrcmp(name, l.name) != 0) continue;
            // `page` is a structured binding, which a lambda cannot capture before C++20, hence
            // the plain copy.
            const int16_t target = page;
            connect(link, &TextLabel::Clicked, this, [this, target] { FollowLink(state_, target); });
        }
    }
    connect(pageArea_->findChild<TextLabel*>(QStringLiteral("label3")), &TextLabel::Clicked, this,
            [this] { ToggleRequirementsPopup(state_); });
    connect(pageArea_->findChild<TextLabel*>(QStringLiteral("Label16")), &TextLabel::Clicked, this,
            [this] { ToggleEnvironmentPopup(state_); });

    // The "登録" link inside the text of page 4.
    TextLabel* registration = AddLink("Label9", TwipRect(1080, 1440, 495, 255), QT_TR_NOOP("登録"), kGreen, false,
                                      "Line5", QLine(1080, 1680, 1560, 1680), false);
    BindToPage(registration, 4);
    BindToPage(links_.back().underline, 4);
    connect(registration, &TextLabel::Clicked, this, [this] { FollowRegistrationLink(state_); });
}

// Builds the boxes that belong to a single page. Labels inside a PictureBox are hidden and shown
// with it, so only the box itself is bound.
void HelpViewer::CreatePageBoxes() {
    const QFont normal = PointFont(kPropGothic, 12);
    // Registers the label with its source text, which Retranslate then sets, and returns it so
    // that the call can be wrapped in BindToPage.
    auto translated = [this](TextLabel* label, const char* japanese) {
        labelTexts_.emplace_back(label, japanese);
        return label;
    };

    // Page 1: the colour-depth note and the title box.
    TextLabel* note = translated(MakeLabel(pageArea_, "Label23", TwipRect(3360, 1320, 2775, 855), {}, normal, kPurple),
                                 text::kColourDepthNote);
    note->SetBackground(Qt::white);
    BindToPage(note, 1);
    auto* titleBox = new PictureBox(pageArea_, QStringLiteral("Picture6"), TwipRect(960, 5280, 3975, 975), Qt::white);
    titleBox->SetPicture(Picture(art::Sheet::HelpIcon));
    // Gets its text here and is not put in labelTexts_, so the name stays the same in every
    // language.
    MakeLabel(titleBox, "Label19", TwipRect(360, 80, 3495, 495), QString::fromUtf8(text::kTitleBoxName),
              PointFont(kPopFont, 20.25, true), kBlue);
    translated(MakeLabel(titleBox, "Label20", TwipRect(840, 600, 2655, 375), {}, normal), text::kTitleBoxSecondLine);
    BindToPage(titleBox, 1);

    // Page 3: the legend of the game's objects, and the note on summoning.
    auto* legend = new PictureBox(pageArea_, QStringLiteral("Picture5"), TwipRect(960, 4080, 4335, 855), Qt::white);
    const QImage strip = Picture(art::Sheet::HelpLegend);
    legend->SetPicture(strip);
    // Kept in a member instead of labelTexts_; Retranslate sets its text separately.
    legendNames_ = new LegendCaption(legend, QStringLiteral("Label18"), TwipRect(0, 480, 4335, 375), {}, strip.width());
    legendNames_->setFont(PointFont(kPropGothic, 7.5));
    BindToPage(legend, 3);
    BindToPage(
        translated(MakeLabel(pageArea_, "Label22", TwipRect(360, 5280, 5655, 975), {}, normal), text::kSummonNote), 3);

    // Page 5: the address.
    BindToPage(
        translated(MakeLabel(pageArea_, "Label10", TwipRect(1560, 4800, 4095, 1575), {}, PointFont(kPropGothic, 14.25)),
                   text::kAddress),
        5);
}

void HelpViewer::CreateCredits() {
    // The credited names stand in the gaps that page 6 leaves for them.
    const QFont nameFont = PointFont(kFixedGothic, 12);
    const QFont normal = PointFont(kPropGothic, 12);
    for (const NamePlace& place : kNamePlaces) {
        const QByteArray objectName = QByteArray("Label") + QByteArray::number(place.label);
        // The width is 0 for now; Retranslate sets it from the length of the name.
        TextLabel* label =
            MakeLabel(pageArea_, objectName.constData(), TwipRect(place.left, place.top, 0, 255), {}, nameFont, kGreen);
        if (place.hand) label->setCursor(HandCursor());
        BindToPage(label, 6);
        creditedNames_.push_back(label);
    }
    TextLabel* closing =
        MakeLabel(pageArea_, "Label30", TwipRect(840, 4440, 5055, 1455), {}, PointFont(kPropGothic, 15.75));
    labelTexts_.emplace_back(closing, text::kClosingLine);
    BindToPage(closing, 6);

    // These two boxes are not bound to page 6, because that would make each tick show them. A
    // click on a name shows its box, a click on the box hides it, and ApplyPage hides both on any
    // other page.
    artistCredit_ = MakeLabel(pageArea_, "Label28", TwipRect(1680, 240, 3735, 975), {}, normal);
    musicCredit_ = MakeLabel(pageArea_, "Label29", TwipRect(2280, 2880, 3975, 1095), {}, normal);
    labelTexts_.emplace_back(artistCredit_, text::kArtistCredit);
    labelTexts_.emplace_back(musicCredit_, text::kMusicLibraryCredit);
    for (TextLabel* box : {artistCredit_, musicCredit_}) {
        box->SetBackground(Qt::white);
        box->SetBorder(true);
        box->hide();
        connect(box, &TextLabel::Clicked, box, &QWidget::hide);
    }
    // The names looked up here are put together from the numbers in kNamePlaces. If 24 or 27
    // changes there, findChild returns null and the click is not connected.
    connect(pageArea_->findChild<TextLabel*>(QStringLiteral("Label24")), &TextLabel::Clicked, artistCredit_,
            &QWidget::show);
    connect(pageArea_->findChild<TextLabel*>(QStringLiteral("Label27")), &TextLabel::Clicked, musicCredit_,
            &QWidget::show);
}

void HelpViewer::CreatePopups() {
    const QFont normal = PointFont(kPropGothic, 12);
    const QFont heading = PointFont(kPropGothic, 12, true);
    // Shifts a child by the box's ClientOrigin(), so that its given position counts from there and
    // not from the outer corner. The move is relative and must be made just once for each label.
    auto place = [](PictureBox* box, QWidget* child) { child->move(child->pos() + box->ClientOrigin()); };

    // The requirements popup: its text and the red word in a gap of it.
    requirementsShadow_ =
        new PictureBox(pageArea_, QStringLiteral("Picture2(1)"), TwipRect(1320, 2160, 2655, 1695), kShadow);
    // Made after its shadow and so drawn above it. It stands 120 twips (8 pixels) further left and
    // up, which leaves the shadow showing at the right and bottom. The environment popup uses the
    // same offset.
    requirementsPopup_ =
        new PictureBox(pageArea_, QStringLiteral("Picture2(0)"), TwipRect(1200, 2040, 2655, 1695), Qt::white, true);
    TextLabel* requirementsHeading =
        MakeLabel(requirementsPopup_, "Label17", TwipRect(120, 120, 2415, 255), {}, heading);
    labelTexts_.emplace_back(requirementsHeading, text::kRequirementsHeading);
    requirementsText_ =
        MakeLabel(requirementsPopup_, "Label7", TwipRect(120, 600, 2535, 855), {}, PointFont(kFixedGothic, 14.25));
    requirementsWord_ = MakeLabel(requirementsPopup_, "nanka", TwipRect(120, 1185, 1455, 375), {},
                                  PointFont(kFixedGothic, 14.25, true), kRed);
    const std::vector<TextLabel*> requirementLabels = {requirementsHeading, requirementsText_, requirementsWord_};

    // The environment popup.
    environmentShadow_ =
        new PictureBox(pageArea_, QStringLiteral("Picture3"), TwipRect(1320, 3720, 2415, 2175), kShadow);
    environmentPopup_ =
        new PictureBox(pageArea_, QStringLiteral("Picture4"), TwipRect(1200, 3600, 2415, 2175), Qt::white, true);
    const std::vector<TextLabel*> environmentLabels = {
        MakeLabel(environmentPopup_, "Label14", TwipRect(120, 120, 2175, 255), {}, heading),
        MakeLabel(environmentPopup_, "Label15", TwipRect(120, 480, 2175, 1455), {}, normal),
    };
    labelTexts_.emplace_back(environmentLabels[0], text::kEnvironmentHeading);
    labelTexts_.emplace_back(environmentLabels[1], text::kEnvironmentText);

    // A click anywhere on a popup or its shadow closes it.
    auto closeRequirements = [this] { CloseRequirementsPopup(state_); };
    auto closeEnvironment = [this] { CloseEnvironmentPopup(state_); };
    for (PictureBox* part : {requirementsPopup_, requirementsShadow_})
        connect(part, &PictureBox::Clicked, this, closeRequirements);
    for (TextLabel* label : requirementLabels) {
        place(requirementsPopup_, label);
        connect(label, &TextLabel::Clicked, this, closeRequirements);
    }
    for (PictureBox* part : {environmentShadow_, environmentPopup_})
        connect(part, &PictureBox::Clicked, this, closeEnvironment);
    for (TextLabel* label : environmentLabels) {
        place(environmentPopup_, label);
        connect(label, &TextLabel::Clicked, this, closeEnvironment);
    }
}

// Run by the constructor and again on each language change. Everything is set from the stored
// source strings, not from the text on display, so it can be repeated freely. Window, menu, button
// and link captions are looked up with tr(), the page texts under kPagesContext.
void HelpViewer::Retranslate() {
    setWindowTitle(tr("Pelloriaヘルプ"));
    for (const auto& [menu, caption] : menuTexts_) menu->setTitle(tr(caption));
    for (const auto& [action, caption] : actionTexts_) action->setText(tr(caption));
    for (const auto& [button, caption] : buttonTexts_) button->setText(tr(caption));
    for (const Link& link : links_) FitLink(link);

    // Comes before the PageText calls below, so that names and page texts are taken once the pages
    // have been translated.
    pages_ = TranslatePages(PageTr);
    for (const auto& [label, japanese] : labelTexts_) label->SetText(PageQs(japanese));
    legendNames_->SetText(PageQs(text::kLegendCaption));
    const ColouredText requirements = Expand(PageTr(text::kRequirementsMarkup));
    requirementsText_->SetText(Qs(requirements.plain));
    // The red word has a label of its own at a fixed place, where blanks around it would push it
    // aside.
    requirementsWord_->SetText(Qs(requirements.red).trimmed());

    const QFont nameFont = creditedNames_.front()->font();
    // Finds each label's name by its number, not by its position in the list. A number without a
    // slot leaves the name empty.
    for (size_t i = 0; i < creditedNames_.size(); ++i) {
        QString name;
        for (const NameSlot& slot : PageText(6).text.names) {
            if (slot.label == kNamePlaces[i].label) name = Qs(slot.name);
        }
        TextLabel* label = creditedNames_[i];
        label->SetText(name);
        // A cell is half the font's pixel size wide. Multiplying first rounds only once: 5 cells
        // at size 15 give 75 / 2 = 37, while 5 * (15 / 2) would give 35. The font must be sized in
        // pixels, as pixelSize() returns -1 for one sized in points.
        label->resize(Cells(name.toStdString()) * nameFont.pixelSize() / 2, label->height());
    }
    // Puts the new language on the open page at once instead of at the next tick; which elements
    // are visible does not change.
    ApplyPageTexts();
}

void HelpViewer::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Retranslate();
    QWidget::changeEvent(event);
}

// Brings the whole window in line with state_. It repeats everything on each run, so a handler has
// nothing to report beyond its change to the state.
void HelpViewer::Tick() {
    BuildPage();
    previousButton_->setEnabled(state_.CurrentPage > kFirstPage);
    nextButton_->setEnabled(state_.CurrentPage < kLastPage);

    // Also replaces a dialog that was discarded since the last tick, and lets the code below use
    // the pointer without a check.
    if (topicDialog_ == nullptr) CreateTopicDialog();
    // The window that goes away goes first: a dialog still mapped when the
    // viewer comes back stays drawn over it under some window managers.
    if (state_.TopicDialogShown == kTrue) {
        topicDialog_->show();
        hide();
    } else {
        topicDialog_->hide();
        show();
    }
}

// AdvancePopups moves the popup counts on, so this belongs to the tick alone. The constructor and
// Retranslate use ApplyPage and ApplyPageTexts, which leave the counts as they are.
void HelpViewer::BuildPage() {
    ApplyPage();
    // The popups belong to no page: they count their ticks on every page.
    ShowPopups(AdvancePopups(state_));
}

void HelpViewer::ApplyPage() {
    ApplyPageTexts();
    // The elements that belong to one page.
    const int16_t pageNo = ValidPage(state_.CurrentPage);
    // Elements missing from pageBound_, such as the body text, are not touched and serve every
    // page.
    for (const auto& [element, onPage] : pageBound_) element->setVisible(pageNo == onPage);
    if (pageNo != 6) {
        artistCredit_->hide();
        musicCredit_->hide();
    }
}

void HelpViewer::ApplyPageTexts() {
    // Title and the three stacked texts.
    const Page& page = PageText(state_.CurrentPage);
    pageTitle_->SetText(Qs(page.title));
    // Any title colour other than Red falls back to the palette's button text colour.
    pageTitle_->SetTextColour(page.titleColour == TitleColour::Red ? kRed : palette().color(QPalette::ButtonText));
    bodyText_->SetText(Qs(page.text.plain));
    blueWords_->SetText(Qs(page.text.blue));
    redWords_->SetText(Qs(page.text.red));
}

void HelpViewer::ShowPopups(const PopupsShown& shown) {
    requirementsShadow_->setVisible(shown.requirements);
    requirementsPopup_->setVisible(shown.requirements);
    environmentShadow_->setVisible(shown.environment);
    environmentPopup_->setVisible(shown.environment);
}

// Shows the dialog without waiting for a tick. The null check covers a click that comes between
// Discarded and the tick that would make the new dialog. The viewer itself stays up until Tick
// sees TopicDialogShown.
void HelpViewer::ShowTopicDialog() {
    if (topicDialog_ == nullptr) CreateTopicDialog();
    topicDialog_->show();
}

void HelpViewer::CreateTopicDialog() {
    // The lambda calls through messageBox_ each time instead of handing over a copy, so a function
    // put there later also serves a dialog that already exists.
    topicDialog_ = new TopicSearchDialog(state_, this, clock_ == Clock::Running,
                                         [this](QWidget* parent, const QString& text) { messageBox_(parent, text); });
    // Remembers which dialog the connection is for: a signal from an old one must not clear the
    // pointer once it names a newer dialog.
    TopicSearchDialog* created = topicDialog_;
    connect(topicDialog_, &TopicSearchDialog::Discarded, this, [this, created] {
        if (topicDialog_ == created) topicDialog_ = nullptr;
    });
}

// The direction of the change plays no part: at home the page area goes up, anywhere else it goes
// home. Since each change flips it, tracking is off on the scroll bar, or one drag would flip it
// many times.
void HelpViewer::ScrollBarChanged() {
    // Not a real scroll: every change jumps the page area between two places.
    const int top = pageArea_->y() == Px(kPageHomeTop) ? kPageRaisedTop : kPageHomeTop;
    pageArea_->move(pageArea_->x(), Px(top));
}

// Takes the focus off a button that was reached with Tab and pressed from the keyboard.
void HelpViewer::ReleaseButtonFocus() { container_->setFocus(Qt::OtherFocusReason); }

void HelpViewer::closeEvent(QCloseEvent* event) {
    // Closing the viewer ends the program, the dialog with it.
    event->accept();
    QCoreApplication::exit(0);
}

// Runs the help program and returns its exit code. The language is started before the viewer is
// built, so the first Retranslate already uses it. `choice` is declared before `viewer` and so
// outlives it, which matters because the viewer hands it the menu bar.
int RunHelp(int argc, char** argv, std::optional<cmdline::Language> language) {
    QApplication app(argc, argv);
    qtkit::LanguageChoice choice(QStringLiteral("peloHelp"), cmdline::LanguageFile(), QStringLiteral("peloHelp"));
    choice.Start(language);
    HelpViewer viewer(choice);
    viewer.show();
    return app.exec();
}

}  // namespace pelo::help
