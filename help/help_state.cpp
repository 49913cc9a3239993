#include "help_state.h"

namespace pelo::help {
namespace {

// One popup's part of the builder step; `other` is the flag of the other popup.
bool AdvancePopup(int16_t& open, int16_t& ticks, int16_t& other) {
    bool shown = false;
    if (open == kFalse) ticks = 1;
    if (open == kTrue) {
        other = kFalse;
        ++ticks;
        shown = true;
    }
    if (ticks > kPopupLastTick) {
        open = kFalse;
        ticks = 1;
    }
    return shown;
}

// A click on one popup's link: it closes if open, else opens and the other
// closes; either way its slide starts over.
void TogglePopup(int16_t& open, int16_t& ticks, int16_t& other) {
    if (open == kTrue) {
        open = kFalse;
    } else {
        other = kFalse;
        open = kTrue;
    }
    ticks = 1;
}

}  // namespace

void PreviousPage(HelpState& s) {
    if (s.CurrentPage > kFirstPage) --s.CurrentPage;
}

void NextPage(HelpState& s) {
    if (s.CurrentPage <= kLastPage - 1) ++s.CurrentPage;
}

void FollowLink(HelpState& s, int16_t page) {
    s.CurrentPage = ValidPage(page);
    ClosePopups(s);
}

void FollowRegistrationLink(HelpState& s) {
    s.CurrentPage = 5;
    CloseRequirementsPopup(s);
}

void ToggleRequirementsPopup(HelpState& s) {
    TogglePopup(s.RequirementsPopupOpen, s.RequirementsPopupTicks, s.EnvironmentPopupOpen);
}

void ToggleEnvironmentPopup(HelpState& s) {
    TogglePopup(s.EnvironmentPopupOpen, s.EnvironmentPopupTicks, s.RequirementsPopupOpen);
}

void CloseRequirementsPopup(HelpState& s) { s.RequirementsPopupOpen = kFalse; }
void CloseEnvironmentPopup(HelpState& s) { s.EnvironmentPopupOpen = kFalse; }

void ClosePopups(HelpState& s) {
    CloseRequirementsPopup(s);
    CloseEnvironmentPopup(s);
}

PopupsShown AdvancePopups(HelpState& s) {
    PopupsShown shown;
    // Requirements first: if both were somehow open, the environment popup yields.
    shown.requirements = AdvancePopup(s.RequirementsPopupOpen, s.RequirementsPopupTicks, s.EnvironmentPopupOpen);
    shown.environment = AdvancePopup(s.EnvironmentPopupOpen, s.EnvironmentPopupTicks, s.RequirementsPopupOpen);
    return shown;
}

int16_t ValidPage(int page) {
    if (page < kFirstPage) return kFirstPage;
    if (page > kLastPage) return kLastPage;
    return static_cast<int16_t>(page);
}

}  // namespace pelo::help
