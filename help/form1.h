#pragma once
// The viewer window: the button row, the page title, the page area with its
// mock scroll bar, and the refresh tick that applies the state to them.
#include <array>
#include <utility>
#include <vector>

#include <QWidget>

#include "form2.h"
#include "help_state.h"

class QMenu;
class QMenuBar;
class QPushButton;
class QScrollBar;
class QTimer;

namespace pelo::help {

class LineItem;
class PictureBox;
class TextLabel;

class Form1 : public QWidget {
    Q_OBJECT
public:
    // A manual clock leaves both windows' ticks to Tick() and Form2::Redraw().
    enum class Clock { Running, Manual };

    explicit Form1(Clock clock = Clock::Running);

    // The 250 ms refresh tick.
    void Tick();

    HelpState& State() { return state_; }
    Form2* TopicDialog() const { return Form2_; }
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

    TextLabel* AddLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& text,
                        const QFont& font, const QColor& colour = Qt::black);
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

    QMenuBar* MenuBar = nullptr;
    QWidget* Container_Pic = nullptr;
    QPushButton* MokujiBotan = nullptr;
    QPushButton* Kiwd_botan = nullptr;
    QPushButton* Modol_botan = nullptr;
    QPushButton* Insat_botan = nullptr;
    QPushButton* Maeya_botan = nullptr;
    QPushButton* Tugiya_botan = nullptr;
    PictureBox* Picture7 = nullptr;
    LineItem* Line1 = nullptr;
    TextLabel* Main_Logo = nullptr;
    PictureBox* Picture1 = nullptr;
    QScrollBar* VScroll1 = nullptr;
    QTimer* Timer1 = nullptr;

    // The body text and its two coloured overlays, stacked.
    TextLabel* Label2_0 = nullptr;
    TextLabel* Label5 = nullptr;
    TextLabel* Label6 = nullptr;

    TextLabel* Label28 = nullptr;  // credit boxes of page 6
    TextLabel* Label29 = nullptr;
    std::array<PictureBox*, 2> Picture2{};  // requirements popup and its shadow
    PictureBox* Picture4 = nullptr;         // environment popup
    PictureBox* Picture3 = nullptr;         // its shadow

    Form2* Form2_ = nullptr;
};

// Runs the help browser until it is left.
int RunHelp(int argc, char** argv);

}  // namespace pelo::help
