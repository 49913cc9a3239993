#pragma once
// The topic dialog: a contents tab with a book of the eight topics and a
// keyword tab with a list of them. It stands in for the viewer while shown.
#include <array>
#include <functional>

#include <QWidget>

#include "help_state.h"

class QLineEdit;
class QPushButton;
class QTimer;

namespace pelo::help {

class LineItem;
class ListBox;
class PictureBox;
class TextLabel;

// Shows a modal message with one OK button; tests put a recorder in its place.
using MessageBoxFn = std::function<void(QWidget* parent, const QString& text)>;

class Form2 : public QWidget {
    Q_OBJECT
public:
    // `viewer` owns the dialog; with `runClock` false the redraw tick waits
    // for Redraw() calls.
    Form2(HelpState& state, QWidget* viewer, bool runClock, MessageBoxFn messageBox);

    // The 10 ms redraw tick: applies the state when a redraw is due.
    void Redraw();
    int16_t SelectedTopic() const { return selectedTopic_; }

signals:
    // The dialog was closed for good (a topic was opened from the tree); it
    // deletes itself and the viewer makes a new one at its next tick.
    void Discarded();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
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

    TextLabel* Label1 = nullptr;       // tab "目次"
    TextLabel* Label2 = nullptr;       // tab "ｷｰﾜｰﾄﾞ"
    std::array<LineItem*, 12> Line{};  // Line[1] .. Line[11]
    TextLabel* Label3 = nullptr;
    PictureBox* Picture1 = nullptr;         // the tree
    std::array<PictureBox*, 2> Picture2{};  // closed book on top, open book beneath
    TextLabel* Label4 = nullptr;            // the root "インデックス"
    std::array<PictureBox*, 9> Image{};     // Image[1] .. Image[8]
    std::array<TextLabel*, 9> Row{};        // row labels of rows 1..8
    TextLabel* Label8 = nullptr;
    QLineEdit* Text1 = nullptr;
    TextLabel* Label9 = nullptr;
    ListBox* List1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QTimer* Timer1 = nullptr;
};

}  // namespace pelo::help
