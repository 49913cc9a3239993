#pragma once
// The topic dialog: a contents tab with a book of the eight topics and a
// keyword tab with a list of them. It stands in for the viewer while shown.
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include <QWidget>

#include "controls.h"
#include "help_state.h"

class QLineEdit;
class QPushButton;
class QTimer;

namespace pelo::help {

// Shows a modal message with one OK button; tests put a recorder in its place.
using MessageBoxFn = std::function<void(QWidget* parent, const QString& text)>;

// The topic search dialog (Form2).
class TopicSearchDialog : public QWidget {
    Q_OBJECT
public:
    // `viewer` owns the dialog; with `runClock` false the redraw tick waits
    // for Redraw() calls.
    TopicSearchDialog(HelpState& state, QWidget* viewer, bool runClock, MessageBoxFn messageBox);

    // The 10 ms redraw tick: applies the state when a redraw is due.
    void Redraw();
    int16_t SelectedTopic() const { return selectedTopic_; }

signals:
    // The dialog was closed for good (a topic was opened from the tree); it
    // deletes itself and the viewer makes a new one at its next tick.
    void Discarded();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Sets every text in the language now spoken.
    void Retranslate();
    void FillKeywordList();
    // Typing in the keyword field: in an index, the first keyword that
    // begins with the typed letters is chosen.
    void FindKeyword(const QString& typed);
    void CreateTabs();
    void CreateContentsTab();
    void CreateKeywordTab();
    void CreateButtons();

    void DrawTabs();
    void Highlight(TextLabel* label, bool selected);
    void RequestRedraw() { state_.TopicRefresh = kTrue; }
    void Select(int16_t topic);
    void ClickBook();
    void OpenTopic(int16_t page);
    void OpenFromList();
    void Cancel();

    HelpState& state_;
    MessageBoxFn messageBox_;
    int16_t selectedTopic_ = 0;  // 0 the root, 1..8 a row
    bool discarded_ = false;
    bool isIndex_ = false;  // the keyword list is an index, not one keyword a topic
    std::vector<std::pair<QPushButton*, const char*>> buttonTexts_;  // their captions as written

    TextLabel* contentsTab_ = nullptr;      // "目次"
    TextLabel* keywordTab_ = nullptr;       // "ｷｰﾜｰﾄﾞ"
    std::array<LineItem*, 12> tabLines_{};  // the tabs' outline, Line1 .. Line11 at [1] .. [11]
    TextLabel* contentsHint_ = nullptr;     // how to use the contents tab
    PictureBox* tree_ = nullptr;
    PictureBox* closedBook_ = nullptr;  // on top of the open one, which shows when it is hidden
    PictureBox* openBook_ = nullptr;
    TextLabel* treeRoot_ = nullptr;           // the root "インデックス"
    std::array<PictureBox*, 9> pageIcons_{};  // the page icons of rows 1..8
    std::array<TextLabel*, 9> rowLabels_{};   // the topics of rows 1..8
    TextLabel* keywordPrompt_ = nullptr;      // "1. ..." over the entry
    QLineEdit* keywordEntry_ = nullptr;
    TextLabel* listPrompt_ = nullptr;  // "2. ..." over the list
    ListBox* keywordList_ = nullptr;
    QPushButton* showButton_ = nullptr;    // "表示"
    QPushButton* printButton_ = nullptr;   // "印刷"
    QPushButton* cancelButton_ = nullptr;  // "ｷｬﾝｾﾙ"
    QTimer* redrawTimer_ = nullptr;
};

}  // namespace pelo::help
