#pragma once
// The help browser's state: one record for the whole run, and the plain
// operations that the viewer's buttons, links and refresh tick apply to it.
#include <cstdint>

namespace pelo::help {

// Flags are 16-bit: -1 true, 0 false, tested against exactly those values.
constexpr int16_t kTrue = -1;
constexpr int16_t kFalse = 0;

constexpr int16_t kFirstPage = 1;
constexpr int16_t kLastPage = 8;

// A popup is shown on the refresh ticks while its counter climbs from 2 to 20,
// so it stays open for 19 ticks (about five seconds at 250 ms) after a click.
constexpr int16_t kPopupLastTick = 19;

// Topic dialog tabs.
constexpr int16_t kContentsTab = -1;
constexpr int16_t kKeywordTab = 0;

struct HelpState {
    // Viewer
    int16_t CurrentPage = kFirstPage;
    int16_t TopicDialogShown = kFalse;  // -1 while the topic dialog stands in for the viewer

    // Popups of page 1
    int16_t RequirementsPopupOpen = kFalse;
    int16_t RequirementsPopupTicks = 1;
    int16_t EnvironmentPopupOpen = kFalse;
    int16_t EnvironmentPopupTicks = 1;

    // Topic dialog settings that outlive the dialog itself
    int16_t TopicTab = kKeywordTab;
    int16_t TreeExpanded = kFalse;
    int16_t TopicRefresh = kFalse;  // a redraw of the dialog is due
};

// "戻る(&B)" and "<<(&<)": one page back, never below the first.
void PreviousPage(HelpState& s);
// ">>(&>)": one page on, never past the last.
void NextPage(HelpState& s);
// A page link of page 1: the page, with both popups closed.
void FollowLink(HelpState& s, int16_t page);
// The "登録" link inside the text of page 4 closes only the requirements popup.
void FollowRegistrationLink(HelpState& s);

// "動作条件" and "開発環境": a click closes the popup when it is open, otherwise
// opens it and closes the other one; either way its counter starts again.
void ToggleRequirementsPopup(HelpState& s);
void ToggleEnvironmentPopup(HelpState& s);
void CloseRequirementsPopup(HelpState& s);
void CloseEnvironmentPopup(HelpState& s);
void ClosePopups(HelpState& s);

struct PopupsShown {
    bool requirements = false;
    bool environment = false;
};

// The popup step of the page builder, run once per refresh tick: counts the
// open popup's ticks and closes it after its last one. Returns what to show.
PopupsShown AdvancePopups(HelpState& s);

// Clamps a page number into 1..8, so no lookup ever leaves the page table.
int16_t ValidPage(int page);

}  // namespace pelo::help
