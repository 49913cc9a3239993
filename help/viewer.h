#pragma once
// The viewer window: the button row, the page title, the page area with its
// mock scroll bar, and the refresh tick that applies the state to them.
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include <QWidget>

#include "controls.h"
#include "help_state.h"
#include "pages.h"
#include "pelo/language.h"
#include "topic_dialog.h"

class QAction;
class QMenu;
class QMenuBar;

namespace pelo::qtkit {
class LanguageChoice;
}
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

    // `language` gives the menu that switches the language of both windows.
    explicit HelpViewer(qtkit::LanguageChoice& language, Clock clock = Clock::Running);

    // The 250 ms refresh tick.
    void Tick();

    HelpState& State() { return state_; }
    // Page 1 to 8 as the viewer shows it, in the language it speaks.
    const Page& PageText(int page) const { return PageOf(pages_, page); }
    TopicSearchDialog* TopicDialog() const { return topicDialog_; }
    void SetMessageBox(MessageBoxFn messageBox) { messageBox_ = std::move(messageBox); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // A link of the page area: its caption as written, and the place it has
    // with that caption. A translated caption gets the room it needs.
    struct Link {
        TextLabel* label;
        LineItem* underline;
        const char* caption;
        QRect place;
        QLine underlineTwips;
    };

    // Sets every text in the language now spoken.
    void Retranslate();
    void FitLink(const Link& link);
    void CreateMenus(qtkit::LanguageChoice& language);
    void CreateButtonRow();
    void CreatePageArea();
    void CreateLinks();
    void CreatePageBoxes();
    void CreateCredits();
    void CreatePopups();

    TextLabel* AddLink(const char* name, const QRect& geometry, const char* caption, const QColor& colour, bool onWhite,
                       const char* underline, const QLine& underlineTwips, bool dotted);
    void BindToPage(QWidget* element, int page) { pageBound_.emplace_back(element, page); }

    // The page builder: the page of CurrentPage, then one step of the popups.
    void BuildPage();
    void ApplyPage();
    void ApplyPageTexts();
    void ShowPopups(const PopupsShown& shown);
    void ShowTopicDialog();
    void CreateTopicDialog();
    void ScrollBarChanged();
    void ReleaseButtonFocus();

    HelpState state_;
    Clock clock_;
    MessageBoxFn messageBox_;
    std::array<Page, 8> pages_;                        // in the language now spoken
    std::vector<std::pair<QWidget*, int>> pageBound_;  // shown exactly on that page
    std::vector<Link> links_;
    // Menus, buttons and labels whose text is a Japanese caption as written.
    std::vector<std::pair<QMenu*, const char*>> menuTexts_;
    std::vector<std::pair<QAction*, const char*>> actionTexts_;
    std::vector<std::pair<QPushButton*, const char*>> buttonTexts_;
    std::vector<std::pair<TextLabel*, const char*>> labelTexts_;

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

    std::vector<TextLabel*> creditedNames_;  // page 6, Label24 .. Label31 in kNamePlaces' order
    LegendCaption* legendNames_ = nullptr;
    TextLabel* requirementsText_ = nullptr;
    TextLabel* requirementsWord_ = nullptr;
    TextLabel* artistCredit_ = nullptr;  // credit boxes of page 6
    TextLabel* musicCredit_ = nullptr;
    PictureBox* requirementsPopup_ = nullptr;
    PictureBox* requirementsShadow_ = nullptr;
    PictureBox* environmentPopup_ = nullptr;
    PictureBox* environmentShadow_ = nullptr;

    TopicSearchDialog* topicDialog_ = nullptr;
};

// Runs the help browser until it is left, in the language given on the
// command line or else the one the player chose before.
int RunHelp(int argc, char** argv, std::optional<cmdline::Language> language);

}  // namespace pelo::help
