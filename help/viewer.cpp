#include "viewer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "pages.h"
#include "qtkit/art_image.h"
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

constexpr int kRefreshMs = 250;

// The page area's two places, in twips: home, and 2960 twips higher.
constexpr int kPageHomeTop = 960;
constexpr int kPageRaisedTop = -2000;

const QColor kGreen(0x00, 0x80, 0x00);
const QColor kPurple(0x80, 0x00, 0x80);
const QColor kShadow(0xE0, 0xE0, 0xE0);

// Where each credited name of page 6 stands, in twips of the page area.
struct NamePlace {
    int label;
    int left;
    int top;
    bool hand;
};
constexpr NamePlace kNamePlaces[] = {
    {24, 2160, 480, true},  {25, 3240, 1200, true},  {26, 1920, 1920, true},
    {27, 1800, 2625, true}, {31, 1425, 3345, false},
};

void ShowMessage(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Pelloriaヘルプ"), text, QMessageBox::Ok, parent);
    box.exec();
}

QString Qs(const std::string& s) { return QString::fromStdString(s); }

QImage Picture(art::Sheet sheet) { return qtkit::ArtImage(sheet); }
QCursor HandCursor() { return qtkit::ArtCursor(art::Sheet::HandCursor, {art::kHandHotX, art::kHandHotY}); }

}  // namespace

HelpViewer::HelpViewer(Clock clock) : clock_(clock), messageBox_(ShowMessage) {
    qtkit::InstallFontSubstitutes();
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Pelloriaヘルプ"));
    setWindowIcon(QIcon(QPixmap::fromImage(Picture(art::Sheet::HelpIcon))));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFont(PointFont(kPropGothic, 9));
    qtkit::PaintFace(this);

    CreateMenus();
    container_ = new QWidget(this);
    container_->setObjectName(QStringLiteral("Container_Pic"));
    container_->setFocusPolicy(Qt::StrongFocus);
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

    // The initial look until the first tick: page 1 without its colour note.
    ApplyPage();
    pageArea_->findChild<QWidget*>(QStringLiteral("Label23"))->hide();
    ShowPopups(PopupsShown{});

    refreshTimer_ = new QTimer(this);
    refreshTimer_->setInterval(kRefreshMs);
    connect(refreshTimer_, &QTimer::timeout, this, &HelpViewer::Tick);
    if (clock_ == Clock::Running) refreshTimer_->start();
}

void HelpViewer::CreateMenus() {
    menuBar_ = new QMenuBar(this);
    QMenu* file = menuBar_->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    file->setObjectName(QStringLiteral("file_menu"));
    QAction* end = file->addAction(QStringLiteral("ﾍﾙﾌﾟの終了(&X)"));
    end->setObjectName(QStringLiteral("end_menu"));
    connect(end, &QAction::triggered, this, [] { QCoreApplication::exit(0); });
    // Menus for show only: no items, no effect.
    const std::pair<const char*, const char*> idle[] = {
        {"hensyu_menu", "編集(&E)"}, {"siori_menu", "しおり(&M)"}, {"Opt_menu", "ｵﾌﾟｼｮﾝ(&O)"}, {"hp_menu", "ﾍﾙﾌﾟ(&H)"}};
    for (const auto& [name, caption] : idle) {
        menuBar_->addMenu(QString::fromUtf8(caption))->setObjectName(QString::fromUtf8(name));
    }
}

void HelpViewer::CreateButtonRow() {
    auto button = [this](const char* name, int left, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), container_);
        b->setObjectName(QString::fromUtf8(name));
        b->setGeometry(TwipRect(left, 0, 975, 290));
        b->setFocusPolicy(Qt::TabFocus);
        return b;
    };
    contentsButton_ = button("MokujiBotan", 0, "目次(&C)");
    keywordButton_ = button("Kiwd_botan", 960, "ｷｰﾜｰﾄﾞ(&I)");
    backButton_ = button("Modol_botan", 1920, "戻る(&B)");
    printButton_ = button("Insat_botan", 2880, "印刷(&P)");
    previousButton_ = button("Maeya_botan", 3840, "<<(&<)");
    nextButton_ = button("Tugiya_botan", 4800, ">>(&>)");
    previousButton_->setEnabled(false);
    buttonRowEnd_ =
        new PictureBox(container_, QStringLiteral("Picture7"), TwipRect(5760, 0, 855, 278), qtkit::kFaceGrey);
    buttonRowRule_ = new LineItem(container_, QStringLiteral("Line1"), QLine(0, 270, 6720, 270), Qt::black);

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
    scrollBar_->setRange(0, 960);
    scrollBar_->setSingleStep(1);
    scrollBar_->setPageStep(1);
    scrollBar_->setTracking(false);  // a dragged thumb changes the value once, on release
    connect(scrollBar_, &QScrollBar::valueChanged, this, &HelpViewer::ScrollBarChanged);
}

TextLabel* HelpViewer::AddLink(const char* name, const QRect& geometry, const char* caption, const QColor& colour,
                               bool onWhite) {
    TextLabel* link =
        MakeLabel(pageArea_, name, geometry, QString::fromUtf8(caption), PointFont(kPropGothic, 12), colour);
    if (onWhite) link->SetBackground(Qt::white);
    link->setCursor(HandCursor());
    return link;
}

LineItem* HelpViewer::AddUnderline(const char* name, int x1, int x2, int y, const QColor& colour, bool dotted) {
    return new LineItem(pageArea_, QString::fromUtf8(name), QLine(x1, y, x2, y), colour, 1, dotted);
}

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
    blueWords_->setAttribute(Qt::WA_TransparentForMouseEvents);
    redWords_->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(bodyText_, &TextLabel::Clicked, this, [this] { ClosePopups(state_); });

    new LineItem(pageArea_, QStringLiteral("Line2"), QLine(0, 0, 6360, 0), Qt::black);

    CreateLinks();
    CreatePageBoxes();
    CreateCredits();
    CreatePopups();
}

void HelpViewer::CreateLinks() {
    struct Link {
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
    const std::pair<const char*, int16_t> pageLinks[] = {{"Label1", 2},  {"Label13", 3}, {"Label4", 4}, {"Label8", 5},
                                                         {"Label11", 6}, {"Label21", 7}, {"Label12", 8}};

    for (const Link& l : links) {
        TextLabel* link = AddLink(l.name, l.geometry, l.caption, l.colour, l.onWhite);
        LineItem* underline = AddUnderline(l.underline, 240, l.underlineEnd, l.underlineY, l.colour, l.dotted);
        BindToPage(link, 1);
        BindToPage(underline, 1);
        for (const auto& [name, page] : pageLinks) {
            if (qstrcmp(name, l.name) != 0) continue;
            const int16_t target = page;
            connect(link, &TextLabel::Clicked, this, [this, target] { FollowLink(state_, target); });
        }
    }
    connect(pageArea_->findChild<TextLabel*>(QStringLiteral("label3")), &TextLabel::Clicked, this,
            [this] { ToggleRequirementsPopup(state_); });
    connect(pageArea_->findChild<TextLabel*>(QStringLiteral("Label16")), &TextLabel::Clicked, this,
            [this] { ToggleEnvironmentPopup(state_); });

    // The "登録" link inside the text of page 4.
    TextLabel* registration = AddLink("Label9", TwipRect(1080, 1440, 495, 255), "登録", kGreen, false);
    BindToPage(registration, 4);
    BindToPage(AddUnderline("Line5", 1080, 1560, 1680, kGreen, false), 4);
    connect(registration, &TextLabel::Clicked, this, [this] { FollowRegistrationLink(state_); });
}

void HelpViewer::CreatePageBoxes() {
    const QFont normal = PointFont(kPropGothic, 12);

    // Page 1: the colour-depth note and the title box.
    TextLabel* note = MakeLabel(pageArea_, "Label23", TwipRect(3360, 1320, 2775, 855),
                                QString::fromUtf8(text::kColourDepthNote), normal, kPurple);
    note->SetBackground(Qt::white);
    BindToPage(note, 1);
    auto* titleBox = new PictureBox(pageArea_, QStringLiteral("Picture6"), TwipRect(960, 5280, 3975, 975), Qt::white);
    titleBox->SetPicture(Picture(art::Sheet::HelpIcon));
    MakeLabel(titleBox, "Label19", TwipRect(360, 80, 3495, 495), QString::fromUtf8(text::kTitleBoxName),
              PointFont(kPopFont, 20.25, true), kBlue);
    MakeLabel(titleBox, "Label20", TwipRect(840, 600, 2655, 375), QString::fromUtf8(text::kTitleBoxSecondLine), normal);
    BindToPage(titleBox, 1);

    // Page 3: the legend of the game's objects, and the note on summoning.
    auto* legend = new PictureBox(pageArea_, QStringLiteral("Picture5"), TwipRect(960, 4080, 4335, 855), Qt::white);
    const QImage strip = Picture(art::Sheet::HelpLegend);
    legend->SetPicture(strip);
    auto* names = new LegendCaption(legend, QStringLiteral("Label18"), TwipRect(0, 480, 4335, 375),
                                    QString::fromUtf8(text::kLegendCaption), strip.width());
    names->setFont(PointFont(kPropGothic, 7.5));
    BindToPage(legend, 3);
    BindToPage(
        MakeLabel(pageArea_, "Label22", TwipRect(360, 5280, 5655, 975), QString::fromUtf8(text::kSummonNote), normal),
        3);

    // Page 5: the address.
    BindToPage(MakeLabel(pageArea_, "Label10", TwipRect(1560, 4800, 4095, 1575), QString::fromUtf8(text::kAddress),
                         PointFont(kPropGothic, 14.25)),
               5);
}

void HelpViewer::CreateCredits() {
    // The credited names stand in the gaps that page 6 leaves for them.
    const QFont nameFont = PointFont(kFixedGothic, 12);
    const QFont normal = PointFont(kPropGothic, 12);
    for (const NamePlace& place : kNamePlaces) {
        QString name;
        for (const NameSlot& slot : GetPage(6).text.names) {
            if (slot.label == place.label) name = Qs(slot.name);
        }
        const QByteArray objectName = QByteArray("Label") + QByteArray::number(place.label);
        const QRect geometry(Px(place.left), Px(place.top), Cells(name.toStdString()) * nameFont.pixelSize() / 2,
                             Px(255));
        TextLabel* label = MakeLabel(pageArea_, objectName.constData(), geometry, name, nameFont, kGreen);
        if (place.hand) label->setCursor(HandCursor());
        BindToPage(label, 6);
    }
    BindToPage(MakeLabel(pageArea_, "Label30", TwipRect(840, 4440, 5055, 1455), QString::fromUtf8(text::kClosingLine),
                         PointFont(kPropGothic, 15.75)),
               6);

    artistCredit_ =
        MakeLabel(pageArea_, "Label28", TwipRect(1680, 240, 3735, 975), QString::fromUtf8(text::kArtistCredit), normal);
    musicCredit_ = MakeLabel(pageArea_, "Label29", TwipRect(2280, 2880, 3975, 1095),
                             QString::fromUtf8(text::kMusicLibraryCredit), normal);
    for (TextLabel* box : {artistCredit_, musicCredit_}) {
        box->SetBackground(Qt::white);
        box->SetBorder(true);
        box->hide();
        connect(box, &TextLabel::Clicked, box, &QWidget::hide);
    }
    connect(pageArea_->findChild<TextLabel*>(QStringLiteral("Label24")), &TextLabel::Clicked, artistCredit_,
            &QWidget::show);
    connect(pageArea_->findChild<TextLabel*>(QStringLiteral("Label27")), &TextLabel::Clicked, musicCredit_,
            &QWidget::show);
}

void HelpViewer::CreatePopups() {
    const QFont normal = PointFont(kPropGothic, 12);
    const QFont heading = PointFont(kPropGothic, 12, true);
    auto place = [](PictureBox* box, QWidget* child) { child->move(child->pos() + box->ClientOrigin()); };

    // The requirements popup: its text and the red word in a gap of it.
    requirementsShadow_ =
        new PictureBox(pageArea_, QStringLiteral("Picture2(1)"), TwipRect(1320, 2160, 2655, 1695), kShadow);
    requirementsPopup_ =
        new PictureBox(pageArea_, QStringLiteral("Picture2(0)"), TwipRect(1200, 2040, 2655, 1695), Qt::white, true);
    const ColouredText requirements = Expand(text::kRequirementsMarkup);
    std::vector<TextLabel*> requirementLabels = {
        MakeLabel(requirementsPopup_, "Label17", TwipRect(120, 120, 2415, 255),
                  QString::fromUtf8(text::kRequirementsHeading), heading),
        MakeLabel(requirementsPopup_, "Label7", TwipRect(120, 600, 2535, 855), Qs(requirements.plain),
                  PointFont(kFixedGothic, 14.25)),
        MakeLabel(requirementsPopup_, "nanka", TwipRect(120, 1185, 1455, 375), Qs(requirements.red).trimmed(),
                  PointFont(kFixedGothic, 14.25, true), kRed),
    };

    // The environment popup.
    environmentShadow_ =
        new PictureBox(pageArea_, QStringLiteral("Picture3"), TwipRect(1320, 3720, 2415, 2175), kShadow);
    environmentPopup_ =
        new PictureBox(pageArea_, QStringLiteral("Picture4"), TwipRect(1200, 3600, 2415, 2175), Qt::white, true);
    std::vector<TextLabel*> environmentLabels = {
        MakeLabel(environmentPopup_, "Label14", TwipRect(120, 120, 2175, 255),
                  QString::fromUtf8(text::kEnvironmentHeading), heading),
        MakeLabel(environmentPopup_, "Label15", TwipRect(120, 480, 2175, 1455),
                  QString::fromUtf8(text::kEnvironmentText), normal),
    };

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

void HelpViewer::Tick() {
    BuildPage();
    previousButton_->setEnabled(state_.CurrentPage > kFirstPage);
    nextButton_->setEnabled(state_.CurrentPage < kLastPage);

    if (topicDialog_ == nullptr) CreateTopicDialog();
    const bool dialog = state_.TopicDialogShown == kTrue;
    setVisible(!dialog);
    topicDialog_->setVisible(dialog);
}

void HelpViewer::BuildPage() {
    ApplyPage();
    // The popups belong to no page: they count their ticks on every page.
    ShowPopups(AdvancePopups(state_));
}

void HelpViewer::ApplyPage() {
    const int16_t pageNo = ValidPage(state_.CurrentPage);
    const Page& page = GetPage(pageNo);

    // Title and the three stacked texts.
    pageTitle_->SetText(Qs(page.title));
    pageTitle_->SetTextColour(page.titleColour == TitleColour::Red ? kRed : palette().color(QPalette::ButtonText));
    bodyText_->SetText(Qs(page.text.plain));
    blueWords_->SetText(Qs(page.text.blue));
    redWords_->SetText(Qs(page.text.red));

    // The elements that belong to one page.
    for (const auto& [element, onPage] : pageBound_) element->setVisible(pageNo == onPage);
    if (pageNo != 6) {
        artistCredit_->hide();
        musicCredit_->hide();
    }
}

void HelpViewer::ShowPopups(const PopupsShown& shown) {
    requirementsShadow_->setVisible(shown.requirements);
    requirementsPopup_->setVisible(shown.requirements);
    environmentShadow_->setVisible(shown.environment);
    environmentPopup_->setVisible(shown.environment);
}

void HelpViewer::ShowTopicDialog() {
    if (topicDialog_ == nullptr) CreateTopicDialog();
    topicDialog_->show();
}

void HelpViewer::CreateTopicDialog() {
    topicDialog_ = new TopicSearchDialog(state_, this, clock_ == Clock::Running,
                                         [this](QWidget* parent, const QString& text) { messageBox_(parent, text); });
    TopicSearchDialog* created = topicDialog_;
    connect(topicDialog_, &TopicSearchDialog::Discarded, this, [this, created] {
        if (topicDialog_ == created) topicDialog_ = nullptr;
    });
}

void HelpViewer::ScrollBarChanged() {
    // Not a real scroll: every change jumps the page area between two places.
    const int top = pageArea_->y() == Px(kPageHomeTop) ? kPageRaisedTop : kPageHomeTop;
    pageArea_->move(pageArea_->x(), Px(top));
}

void HelpViewer::ReleaseButtonFocus() { container_->setFocus(Qt::OtherFocusReason); }

void HelpViewer::closeEvent(QCloseEvent* event) {
    // Closing the viewer ends the program, the dialog with it.
    event->accept();
    QCoreApplication::exit(0);
}

int RunHelp(int argc, char** argv) {
    QApplication app(argc, argv);
    HelpViewer viewer;
    viewer.show();
    return app.exec();
}

}  // namespace pelo::help
