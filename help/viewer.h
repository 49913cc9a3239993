#pragma once
// The viewer window: the button row, the page title, the page area with its
// mock scroll bar, and the refresh tick that applies the state to them.
#include <array>
#include <utility>
#include <vector>

#include <QWidget>

#include "controls.h"
#include "help_state.h"
#include "topic_dialog.h"

class QMenu;
class QMenuBar;
class QPushButton;
class QScrollBar;
class QTimer;

namespace pelo::help {

// The help viewer (Form1).
class HelpViewer : public QWidget {
    Q_OBJECT
public:
    // A manual clock leaves both windows' ticks to Tick() and TopicSearchDialog::Redraw().
    enum class Clock { Running, Manual };

    explicit HelpViewer(Clock clock = Clock::Running);

    // The 250 ms refresh tick.
    void Tick();

    HelpState& State() { return state_; }
    TopicSearchDialog* TopicDialog() const { return topicDialog_; }
    void SetMessageBox(MessageBoxFn messageBox) { messageBox_ = std::move(messageBox); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateMenus();
    void CreateButtonRow();
    void CreatePageArea();
    void CreateLinks();
    void CreatePageBoxes();
    void CreateCredits();
    void CreatePopups();

    TextLabel* AddLink(const char* name, const QRect& geometry, const char* caption, const QColor& colour,
                       bool onWhite);
    LineItem* AddUnderline(const char* name, int x1, int x2, int y, const QColor& colour, bool dotted);
    void BindToPage(QWidget* element, int page) { pageBound_.emplace_back(element, page); }

    // The page builder: the page of CurrentPage, then one step of the popups.
    void BuildPage();
    void ApplyPage();
    void ShowPopups(const PopupsShown& shown);
    void ShowTopicDialog();
    void CreateTopicDialog();
    void ScrollBarChanged();
    void ReleaseButtonFocus();

    HelpState state_;
    Clock clock_;
    MessageBoxFn messageBox_;
    std::vector<std::pair<QWidget*, int>> pageBound_;  // shown exactly on that page

    QMenuBar* menuBar_ = nullptr;
    QWidget* container_ = nullptr;
    QPushButton* contentsButton_ = nullptr;
    QPushButton* keywordButton_ = nullptr;
    QPushButton* backButton_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QPushButton* previousButton_ = nullptr;
    QPushButton* nextButton_ = nullptr;
    PictureBox* buttonRowEnd_ = nullptr;  // the grey end of the button row
    LineItem* buttonRowRule_ = nullptr;   // the rule under it
    TextLabel* pageTitle_ = nullptr;
    PictureBox* pageArea_ = nullptr;
    QScrollBar* scrollBar_ = nullptr;
    QTimer* refreshTimer_ = nullptr;

    // The body text and its two coloured overlays, stacked.
    TextLabel* bodyText_ = nullptr;
    TextLabel* blueWords_ = nullptr;
    TextLabel* redWords_ = nullptr;

    TextLabel* artistCredit_ = nullptr;  // credit boxes of page 6
    TextLabel* musicCredit_ = nullptr;
    PictureBox* requirementsPopup_ = nullptr;
    PictureBox* requirementsShadow_ = nullptr;
    PictureBox* environmentPopup_ = nullptr;
    PictureBox* environmentShadow_ = nullptr;

    TopicSearchDialog* topicDialog_ = nullptr;
};

// Runs the help browser until it is left.
int RunHelp(int argc, char** argv);

}  // namespace pelo::help
