/*
 * Builds the dialog for finding a topic, with a tree on one tab and a keyword list on the other,
 * over the help state it shares with the viewer. Most clicks only change a field and request a
 * redraw; a short timer then runs Redraw, which brings rows, highlight and tabs into line with the
 * fields. The widgets are created without texts, and Retranslate supplies those at the start and
 * after each change of language. A choice is handed over through CurrentPage, and clearing
 * TopicDialogShown is what gives the screen back to the viewer.
 */
#include "topic_dialog.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QCloseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "qtkit/art_image.h"
#include "qtkit/look.h"

namespace pelo::help {

using qtkit::kPropGothic;
using qtkit::PointFont;

namespace {

// Topics count from 1, because 0 stands for the root of the tree. Topic k reads kTopicRows[k - 1]
// but uses slot k of rowLabels_ and pageIcons_, so those arrays need a slot more than there are
// rows.
constexpr int kRows = 8;
// A requested redraw waits about this long at most while the timer runs and the event loop is
// free.
constexpr int kRedrawMs = 10;

const QColor kLight(0xE0, 0xE0, 0xE0);
const QColor kDark(0x80, 0x80, 0x80);
const QColor kNavy(0x00, 0x00, 0x80);

// The texts are kept as source literals and go through tr() only in Retranslate and
// FillKeywordList, so they can be looked up again in another language.
struct TopicRow {
    const char* labelName;
    const char* caption;
    const char* keywords;  // the keyword list's entries for the row's page, one a line
};

// rowLabels_ k of the tree opens page k, and so do the keyword list's
// entries of row k.
const TopicRow kTopicRows[kRows] = {
    {"Label5", QT_TRANSLATE_NOOP("pelo::help::TopicSearchDialog", "   はじめに"),
     //: The keyword list's entries that open this topic, one a line. One
     //: entry for each topic keeps the list in the topics' order; more make
     //: it an index, sorted, in which typing finds a keyword.
     QT_TRANSLATE_NOOP("pelo::help::TopicSearchDialog", "はじめに")},
    {"Label6", QT_TRANSLATE_NOOP("pelo::help::TopicSearchDialog", "   ゲームについて"),
     QT_TRANSLATE_NOOP("pelo::help::TopicSearchDialog", "ゲームについて")},
    {"Label7", QT_TRANSLATE_NOOP("pelo::help::TopicSearchDialog", "   遊び方"),
     QT_TRANSLATE_NOOP("pelo::help::TopicSearchDialog", "遊び方")},
    {"Label10", QT_TRANSLATE_NOOP("pelo::help::TopicSearchDialog", "   使用条件"),
     QT_TRANSLATE_NOOP("pelo::help::TopicSearchDialog", "使用条件")},
    {"Label11", QT_TRANSLATE_NOOP("pelo::help::TopicSearchDialog", "   登録"),
     QT_TRANSLATE_NOOP("pelo::help::TopicSearchDialog", "登録")},
    {"Label12", QT_TRANSLATE_NOOP("pelo::help::TopicSearchDialog", "   謝辞"),
     QT_TRANSLATE_NOOP("pelo::help::TopicSearchDialog", "謝辞")},
    {"Label13", QT_TRANSLATE_NOOP("pelo::help::TopicSearchDialog", "   動作速度"),
     QT_TRANSLATE_NOOP("pelo::help::TopicSearchDialog", "速度が遅い時は")},
    {"Label14", QT_TRANSLATE_NOOP("pelo::help::TopicSearchDialog", "   その他"),
     QT_TRANSLATE_NOOP("pelo::help::TopicSearchDialog", "その他")},
};

// The page an entry of the keyword list opens.
constexpr int kPageRole = Qt::UserRole;

// The tab outline, in twips. Which tab is in front moves six of the lines.
struct TabLine {
    // Both the number in the line's object name and its slot in tabLines_.
    int index;
    bool light;
    QLine contentsFront;
    QLine keywordFront;  // a null line: hidden while the keyword tab is in front
};

const TabLine kMovingLines[] = {
    {8, true, QLine(120, 240, 960, 240), QLine(180, 300, 960, 300)},
    {10, true, QLine(120, 240, 120, 600), QLine(180, 300, 180, 600)},
    {9, false, QLine(960, 240, 960, 600), QLine()},
    {6, true, QLine(960, 300, 1800, 300), QLine(960, 240, 1800, 240)},
    {5, false, QLine(1800, 300, 1800, 600), QLine(1800, 240, 1800, 600)},
    {11, true, QLine(960, 600, 1800, 600), QLine(120, 600, 960, 600)},
};

}  // namespace

TopicSearchDialog::TopicSearchDialog(HelpState& state, QWidget* viewer, bool runClock, MessageBoxFn messageBox)
    : QWidget(viewer, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      state_(state),
      messageBox_(std::move(messageBox)) {
    setObjectName(QStringLiteral("Form2"));
    setWindowIcon(QIcon(QPixmap::fromImage(qtkit::ArtImage(art::Sheet::HelpIcon))));
    setFixedSize(Px(5265), Px(5355));
    setFont(PointFont(kPropGothic, 9));
    qtkit::PaintFace(this);

    CreateTabs();
    CreateContentsTab();
    CreateKeywordTab();
    CreateButtons();
    // Needs every label, button and list from the four calls above, since it sets their texts
    // without checking the pointers.
    Retranslate();

    // Creation: over the viewer, nothing selected, no redraw pending.
    if (viewer != nullptr) move(viewer->pos());
    // Only the selection starts afresh. TopicTab and TreeExpanded are left alone, so the values an
    // earlier dialog left behind take effect at the next redraw.
    selectedTopic_ = 0;
    state_.TopicRefresh = kFalse;

    redrawTimer_ = new QTimer(this);
    redrawTimer_->setInterval(kRedrawMs);
    connect(redrawTimer_, &QTimer::timeout, this, &TopicSearchDialog::Redraw);
    // Without the clock nothing here calls Redraw, so the caller has to do it for a change to
    // show.
    if (runClock) redrawTimer_->start();
}

void TopicSearchDialog::CreateTabs() {
    contentsTab_ = new TextLabel(this, QStringLiteral("Label1"), TwipRect(120, 360, 735, 255));
    keywordTab_ = new TextLabel(this, QStringLiteral("Label2"), TwipRect(960, 360, 855, 255));
    for (TextLabel* tab : {contentsTab_, keywordTab_}) {
        tab->setFont(font());
        tab->SetAlignment(Qt::AlignHCenter);
    }
    // Only notes the tab that was chosen; lines and widgets change in Redraw, as they do for the
    // other tab.
    connect(contentsTab_, &TextLabel::Clicked, this, [this] {
        state_.TopicTab = kContentsTab;
        RequestRedraw();
    });
    connect(keywordTab_, &TextLabel::Clicked, this, [this] {
        state_.TopicTab = kKeywordTab;
        RequestRedraw();
    });

    auto line = [this](int index, bool light, const QLine& twips) {
        // The five fixed lines and the six of kMovingLines fill slots 1 to 11. DrawTabs looks
        // lines up by these numbers and dereferences them, so a new moving line has to be created
        // here too.
        tabLines_[static_cast<size_t>(index)] =
            new LineItem(this, QStringLiteral("Line%1").arg(index), twips, light ? kLight : kDark, 2);
    };
    // The panel's frame and the keyword tab's left edge never move.
    line(1, true, QLine(120, 600, 120, 4800));
    line(2, false, QLine(120, 4800, 5160, 4800));
    line(3, false, QLine(5160, 4800, 5160, 600));
    line(4, true, QLine(1800, 600, 5160, 600));
    line(7, true, QLine(960, 600, 960, 240));
    // Starts with the contents tab in front, which matches the keyword widgets being hidden at
    // creation.
    for (const TabLine& moving : kMovingLines) line(moving.index, moving.light, moving.contentsFront);
}

void TopicSearchDialog::CreateContentsTab() {
    contentsHint_ = new TextLabel(this, QStringLiteral("Label3"), TwipRect(480, 840, 4455, 375));
    contentsHint_->setFont(font());

    // A click on the empty part of the tree changes nothing.
    tree_ = new PictureBox(this, QStringLiteral("Picture1"), TwipRect(480, 1320, 4335, 3255), Qt::white);

    // The open book lies beneath the closed one and shows when that is hidden.
    openBook_ = new PictureBox(tree_, QStringLiteral("Picture2(1)"), TwipRect(0, 0, 495, 495), QColor());
    openBook_->SetPicture(qtkit::ArtImage(art::Sheet::HelpBookOpen));
    // Has to be created after openBook_, because Qt stacks later siblings on top. Redraw relies on
    // that and switches only this one.
    closedBook_ = new PictureBox(tree_, QStringLiteral("Picture2(0)"), TwipRect(0, 0, 495, 495), QColor());
    closedBook_->SetPicture(qtkit::ArtImage(art::Sheet::HelpBookClosed));
    for (PictureBox* book : {closedBook_, openBook_})
        connect(book, &PictureBox::Clicked, this, &TopicSearchDialog::ClickBook);

    treeRoot_ = new TextLabel(tree_, QStringLiteral("Label4"), TwipRect(960, 200, 3615, 255));
    treeRoot_->setFont(font());
    treeRoot_->SetBackground(Qt::white);
    connect(treeRoot_, &TextLabel::Clicked, this, [this] { Select(0); });
    // Unlike a click on the book, this opens or closes the tree without moving the selection to
    // topic 1.
    connect(treeRoot_, &TextLabel::DoubleClicked, this, [this] {
        state_.TreeExpanded = state_.TreeExpanded == kTrue ? kFalse : kTrue;
        RequestRedraw();
    });

    const QImage pageIcon = qtkit::ArtImage(art::Sheet::HelpPage);
    for (int k = 1; k <= kRows; ++k) {
        // A copy for each row, captured by value below, so each handler keeps its own topic number
        // after the loop has moved on.
        const auto topic = static_cast<int16_t>(k);
        const TopicRow& row = kTopicRows[k - 1];
        // Rows are 300 twips apart: the first icon is at 460 and the eighth at 460 + 300 * 7 =
        // 2560, ending at 2815 and so inside the tree's height of 3255.
        auto* icon = new PictureBox(tree_, QStringLiteral("Image%1").arg(k),
                                    TwipRect(480, 460 + 300 * (k - 1), 255, 255), QColor());
        icon->SetPicture(pageIcon, true);
        // Icons and labels stay hidden until Redraw finds TreeExpanded set.
        icon->hide();
        // The last two icons open their page on a single click, the others
        // on a double-click, as the tree always did.
        if (k >= 7) {
            connect(icon, &PictureBox::Clicked, this, [this, topic] { OpenTopic(topic); });
        } else {
            connect(icon, &PictureBox::DoubleClicked, this, [this, topic] { OpenTopic(topic); });
        }
        pageIcons_[static_cast<size_t>(k)] = icon;

        // The object names skip from Label7 to Label10, because Label8 and Label9 are the prompts
        // of the keyword tab.
        auto* label = new TextLabel(tree_, QString::fromUtf8(row.labelName),
                                    TwipRect(960, 480 + 300 * (k - 1), k == 2 ? 3255 : 3375, 255));
        label->setFont(font());
        label->SetBackground(Qt::white);
        label->hide();
        connect(label, &TextLabel::Clicked, this, [this, topic] { Select(topic); });
        connect(label, &TextLabel::DoubleClicked, this, [this, topic] { OpenTopic(topic); });
        rowLabels_[static_cast<size_t>(k)] = label;
    }
}

void TopicSearchDialog::CreateKeywordTab() {
    keywordEntry_ = new QLineEdit(this);
    keywordEntry_->setObjectName(QStringLiteral("Text1"));
    keywordEntry_->setGeometry(TwipRect(480, 1080, 4335, 285));
    keywordEntry_->setFont(PointFont(kPropGothic, 9.75));
    // Typing only edits the field: there is no search.

    keywordList_ = new ListBox(this);
    keywordList_->setObjectName(QStringLiteral("List1"));
    keywordList_->setGeometry(TwipRect(480, 1920, 4335, 2580));
    connect(keywordList_, &ListBox::DoubleClicked, this, &TopicSearchDialog::OpenFromList);
    // textEdited fires only for the user's own typing, so setting the field from code would not
    // move the list.
    connect(keywordEntry_, &QLineEdit::textEdited, this, &TopicSearchDialog::FindKeyword);

    keywordPrompt_ = new TextLabel(this, QStringLiteral("Label8"), TwipRect(360, 840, 4455, 255));
    listPrompt_ = new TextLabel(this, QStringLiteral("Label9"), TwipRect(360, 1560, 4575, 255));
    keywordPrompt_->SetBuddy(keywordEntry_);
    listPrompt_->SetBuddy(keywordList_);
    for (QWidget* w : std::initializer_list<QWidget*>{keywordPrompt_, keywordEntry_, listPrompt_, keywordList_}) {
        // The entry keeps the slightly larger font set above; the other three take the dialog's.
        if (w != keywordEntry_) w->setFont(font());
        w->hide();
    }
}

void TopicSearchDialog::CreateButtons() {
    auto button = [this](const char* name, int left, const char* caption) {
        auto* b = new QPushButton(this);
        b->setObjectName(QString::fromUtf8(name));
        // Keeps the source caption with its button, so that Retranslate can translate it again.
        // Only the pointer is stored, so the caption has to be a literal or live as long as the
        // dialog.
        buttonTexts_.emplace_back(b, caption);
        b->setGeometry(TwipRect(left, 4920, 975, 375));
        return b;
    };
    showButton_ = button("Command1", 2040, QT_TR_NOOP("表示"));
    printButton_ = button("Command2", 3120, QT_TR_NOOP("印刷"));
    cancelButton_ = button("Command3", 4200, QT_TR_NOOP("ｷｬﾝｾﾙ"));
    // The message is translated at the click, so it needs no place in Retranslate.
    connect(showButton_, &QPushButton::clicked, this,
            [this] { messageBox_(this, tr("項目を直接ﾀﾞﾌﾞﾙｸﾘｯｸしてね。。")); });
    connect(printButton_, &QPushButton::clicked, this,
            [this] { messageBox_(this, tr("ごめんなさい。このボタン押しても意味無しです。_(. .)_")); });
    connect(cancelButton_, &QPushButton::clicked, this, &TopicSearchDialog::Cancel);
}

// Runs from the constructor and again at each change of language. What the user typed stays, but
// refilling the list drops its selection.
void TopicSearchDialog::Retranslate() {
    setWindowTitle(tr("ﾄﾋﾟｯｸの検索 Pelloriaヘルプ"));
    contentsTab_->SetText(tr("目次"));
    keywordTab_->SetText(tr("ｷｰﾜｰﾄﾞ"));
    contentsHint_->SetText(tr("本をｸﾘｯｸしてから [開く]をｸﾘｯｸするか、[ｷｰﾜｰﾄﾞ ] ﾀﾌﾞ をｸﾘｯｸして下さい。"));
    treeRoot_->SetText(tr("インデックス"));
    for (int k = 1; k <= kRows; ++k) rowLabels_[static_cast<size_t>(k)]->SetText(tr(kTopicRows[k - 1].caption));
    keywordPrompt_->SetText(tr("1. 探したい語句の最初の何文字かを入力してください(&T)"));
    listPrompt_->SetText(tr("2. ｷｰﾜｰﾄﾞをｸﾘｯｸして、[表示] を押して下さい(&C)"));
    for (const auto& [button, caption] : buttonTexts_) button->setText(tr(caption));
    FillKeywordList();
}

void TopicSearchDialog::FillKeywordList() {
    // One keyword a topic, as written, is a list of the topics in their
    // order, and typing leaves it alone. A translation may give a topic
    // several keywords: that is an index, sorted, and typing the first
    // letters of a keyword finds it.
    struct Entry {
        QString keyword;
        int page;
    };
    std::vector<Entry> entries;
    for (int k = 1; k <= kRows; ++k) {
        // Empty parts are skipped, so a stray line break in a translation adds no blank entry.
        for (const QString& keyword : tr(kTopicRows[k - 1].keywords).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            entries.push_back({keyword, k});
    }
    // Decided by the total over all topics: the Japanese texts give eight entries, so the list
    // keeps its order, while a ninth makes it an index.
    isIndex_ = entries.size() > static_cast<size_t>(kRows);
    if (isIndex_) {
        // The stable sort leaves equal keywords in the order of their topics.
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            return QString::localeAwareCompare(a.keyword, b.keyword) < 0;
        });
    }
    // Deletes the old items, so nothing may hold on to one across a change of language.
    keywordList_->clear();
    for (const Entry& entry : entries) {
        auto* item = new QListWidgetItem(entry.keyword, keywordList_);
        // The page travels with the item, because after sorting its row no longer tells which
        // topic it belongs to.
        item->setData(kPageRole, entry.page);
    }
}

void TopicSearchDialog::FindKeyword(const QString& typed) {
    // A field of blanks has to stop here: trimmed to nothing, it would match the first entry,
    // since every text starts with an empty one.
    if (!isIndex_ || typed.trimmed().isEmpty()) return;
    for (int row = 0; row < keywordList_->count(); ++row) {
        // Takes the first match from the top, whatever its case. When nothing matches, the earlier
        // selection stays.
        if (!keywordList_->item(row)->text().startsWith(typed.trimmed(), Qt::CaseInsensitive)) continue;
        keywordList_->setCurrentRow(row);
        keywordList_->scrollToItem(keywordList_->item(row), QAbstractItemView::PositionAtTop);
        return;
    }
}

// Qt sends LanguageChange when a translator is installed or removed. The base class still gets
// every event.
void TopicSearchDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) Retranslate();
    QWidget::changeEvent(event);
}

void TopicSearchDialog::Redraw() {
    // Most ticks end here. The flag is compared with exactly -1, so any other non-zero value
    // counts as no request.
    if (state_.TopicRefresh != kTrue) return;

    // 1. The tree: open book with its rows, or the closed book alone.
    const bool open = state_.TreeExpanded == kTrue;
    for (int k = 1; k <= kRows; ++k) {
        rowLabels_[static_cast<size_t>(k)]->setVisible(open);
        pageIcons_[static_cast<size_t>(k)]->setVisible(open);
    }
    // The open book is never hidden itself; it appears as soon as this one no longer covers it.
    closedBook_->setVisible(!open);

    // 2. The highlight.
    Highlight(treeRoot_, selectedTopic_ == 0);
    // At most one row matches, and none does while the root is selected, so an old highlight is
    // cleared in the same pass.
    for (int k = 1; k <= kRows; ++k) Highlight(rowLabels_[static_cast<size_t>(k)], selectedTopic_ == k);

    // 3. The tab in front.
    if (state_.TopicTab == kContentsTab) {
        DrawTabs();
        tree_->show();
        contentsHint_->show();
        for (QWidget* w : std::initializer_list<QWidget*>{keywordPrompt_, keywordEntry_, listPrompt_, keywordList_})
            w->hide();
    } else if (state_.TopicTab == kKeywordTab) {
        DrawTabs();
        tree_->hide();
        contentsHint_->hide();
        for (QWidget* w : std::initializer_list<QWidget*>{keywordPrompt_, keywordEntry_, listPrompt_, keywordList_})
            w->show();
        // Each redraw with this tab in front puts the cursor back into the field, not only the one
        // that switches tabs.
        keywordEntry_->setFocus();
    }

    // Cleared last, once everything matches the state; until the next request the timer finds
    // nothing to do.
    state_.TopicRefresh = kFalse;
}

void TopicSearchDialog::DrawTabs() {
    const bool contents = state_.TopicTab == kContentsTab;
    for (const TabLine& moving : kMovingLines) {
        LineItem* line = tabLines_[static_cast<size_t>(moving.index)];
        const QLine& place = contents ? moving.contentsFront : moving.keywordFront;
        // The default QLine in kMovingLines is the null one. The other branch has to show the line
        // again, because an earlier pass may have hidden it.
        if (place.isNull()) {
            line->hide();
        } else {
            line->SetTwips(place);
            line->show();
        }
    }
}

// The normal text colour is read from the palette at each call, so a changed palette takes effect
// at the next redraw.
void TopicSearchDialog::Highlight(TextLabel* label, bool selected) {
    label->SetBackground(selected ? kNavy : QColor(Qt::white));
    label->SetTextColour(selected ? QColor(Qt::white) : palette().color(QPalette::ButtonText));
}

// Takes 0 for the root or 1 to 8 for a row. It only highlights; opening a page is up to OpenTopic.
void TopicSearchDialog::Select(int16_t topic) {
    selectedTopic_ = topic;
    RequestRedraw();
}

void TopicSearchDialog::ClickBook() {
    RequestRedraw();
    if (state_.TreeExpanded == kTrue) {
        state_.TreeExpanded = kFalse;
    } else {
        // Opening with the book always selects the first topic. Closing leaves the selection as it
        // is, so a selected row is simply hidden with the others.
        state_.TreeExpanded = kTrue;
        selectedTopic_ = 1;
    }
}

void TopicSearchDialog::OpenTopic(int16_t page) {
    // The object lives on until deleteLater takes effect, so another click could still arrive; the
    // flag keeps the signal and the deletion to one.
    if (discarded_) return;
    discarded_ = true;
    state_.CurrentPage = ValidPage(page);
    state_.TopicDialogShown = kFalse;
    hide();
    // Sent while the object is still whole, so that receivers can let go of their pointer before
    // the deletion.
    emit Discarded();
    // Deletion waits for the event loop, because this runs inside a signal of one of the dialog's
    // own children, which an immediate delete would destroy.
    deleteLater();
}

// Hides the dialog but keeps it, unlike OpenTopic, and sends no Discarded. With nothing selected,
// CurrentPage stays and the viewer returns to the page it had.
void TopicSearchDialog::OpenFromList() {
    const QModelIndexList chosen = keywordList_->selectionModel()->selectedIndexes();
    if (!chosen.isEmpty()) state_.CurrentPage = ValidPage(chosen.first().data(kPageRole).toInt());
    hide();
    state_.TopicDialogShown = kFalse;
}

// Leaves CurrentPage and the widgets alone; clearing the flag is the whole signal to the viewer.
void TopicSearchDialog::Cancel() { state_.TopicDialogShown = kFalse; }

void TopicSearchDialog::closeEvent(QCloseEvent* event) {
    // The close button acts like "ｷｬﾝｾﾙ": the dialog stays, and the viewer's
    // next tick hides it and comes back.
    Cancel();
    // Ignoring the event stops Qt from closing the window itself.
    event->ignore();
}

}  // namespace pelo::help
