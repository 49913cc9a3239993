/*
 * Turns the calls the game makes to the outside into lines of text for the sink `events`, and
 * hands each call on to the sound, panel, dialogs or settings object behind it, when one is set.
 * The texts of labels, the state of commands and the open dialogs are remembered, so a call that
 * only repeats one of these is still passed on but prints nothing. Those memories are kept up with
 * no sink too, so a sink set later starts from the right state.
 */
#include "session/event_tap.h"

#include <cstdio>

namespace pelo::session {
namespace {

const char* LabelName(PanelLabel l) {
    switch (l) {
        case PanelLabel::Stage: return "Stage";
        case PanelLabel::Lives: return "Lives";
        case PanelLabel::Donuts: return "Donuts";
    }
    // The switch has no default, so a compiler that warns of unhandled values can point here when
    // a label is added.
    return "?";
}

std::string Quoted(const std::string& text) { return '"' + text + '"'; }

// A settings line as one event: without the line end it is written with.
std::string Line(std::string line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
}

}  // namespace

const char* CommandName(Command c) {
    switch (c) {
        case Command::Start: return "Start";
        case Command::Pause: return "Pause";
        case Command::BackToTitle: return "BackToTitle";
        case Command::Summon: return "Summon";
        case Command::Joystick: return "Joystick";
        case Command::Quit: return "Quit";
        case Command::WaitSetting: return "WaitSetting";
        case Command::Restart: return "Restart";
        case Command::Help: return "Help";
        case Command::Information: return "Information";
    }
    return "?";
}

// Looks with `find` because operator[] would insert a missing command as false, that is, as
// disabled.
bool EventTap::Enabled(Command c) const {
    const auto it = enabled.find(c);
    return it == enabled.end() || it->second;
}

// Calling an empty std::function throws, so with no sink the event is dropped here.
void EventTap::Say(const std::string& event) const {
    if (events) events(event);
}

void EventTap::SayCaption(const std::string& text) const { Say("caption " + Quoted(text)); }
void EventTap::SayMessage(const std::string& text) const { Say("message " + Quoted(text)); }
void EventTap::SayRestartRefused() const { Say("restart refused"); }

void EventTap::PlayEffect(int32_t n) {
    Say("effect " + std::to_string(n));
    if (sound) sound->PlayEffect(n);
}
void EventTap::LoadEffects() {
    if (sound) sound->LoadEffects();
}
void EventTap::OpenMusic() {
    Say("midi Open " + std::to_string(kMusicOpenArgs[0]) + " " + std::to_string(kMusicOpenArgs[1]));
    if (sound) sound->OpenMusic();
}
// With no sound behind the tap, `handle` keeps the value the caller gave it. `name` is joined to a
// string and so must not be null.
void EventTap::LoadSong(int32_t& handle, const char* name) {
    Say(std::string("midi LoadFile ") + name);
    if (sound) sound->LoadSong(handle, name);
}
void EventTap::PlaySong(int32_t handle) {
    Say("midi Play " + std::to_string(handle) + " " + std::to_string(kSongPlayMode));
    if (sound) sound->PlaySong(handle);
}
void EventTap::PauseMusic() {
    Say("midi Pause");
    if (sound) sound->PauseMusic();
}
void EventTap::ResumeSong(int32_t handle) {
    Say("midi Resume " + std::to_string(handle));
    if (sound) sound->ResumeSong(handle);
}
void EventTap::StopMusic() {
    Say("midi Stop");
    if (sound) sound->StopMusic();
}
void EventTap::CloseMusic() {
    Say("midi Close");
    if (sound) sound->CloseMusic();
}

void EventTap::ShowLabel(PanelLabel which, const std::string& text) {
    if (panel) panel->ShowLabel(which, text);
    // Set every frame; told only when the text changes, as the panel shows it.
    auto [it, added] = labels.try_emplace(which, text);
    // `added` is needed: try_emplace has just stored a first text, which would compare equal to
    // itself and go untold.
    if (!added && it->second == text) return;
    it->second = text;
    Say(std::string("label ") + LabelName(which) + " " + Quoted(text));
}

void EventTap::EnableCommand(Command c, bool on) {
    if (panel) panel->EnableCommand(c, on);
    // Compared before the next line stores the new state, or nothing would ever differ. Enabling
    // an untouched command prints nothing; disabling it prints "disable".
    if (events && Enabled(c) != on) Say(std::string(on ? "enable " : "disable ") + CommandName(c));
    enabled[c] = on;
}

void EventTap::RenameCommand(Command c, const std::string& caption) {
    if (panel) panel->RenameCommand(c, caption);
    Say(std::string("rename ") + CommandName(c) + " " + Quoted(caption));
}

void EventTap::CheckCommand(Command c, bool checked) {
    if (panel) panel->CheckCommand(c, checked);
    Say(std::string(checked ? "check " : "uncheck ") + CommandName(c));
}

void EventTap::RedrawIcons() {
    // Every tick: printing it would drown the rest.
    if (panel) panel->RedrawIcons();
}

void EventTap::FocusPlayArea() {
    Say("focus play area");
    if (panel) panel->FocusPlayArea();
}

void EventTap::Minimise() {
    Say("minimise");
    if (panel) panel->Minimise();
}

// Nothing in this class clears the flag; whoever closes the dialog must, or its next showing goes
// untold.
void EventTap::ShowStageSelect() {
    if (!stageSelectOpen) Say("dialog stage select");
    stageSelectOpen = true;
    if (dialogs) dialogs->ShowStageSelect();
}

void EventTap::ShowWaitDialog() {
    if (!waitDialogOpen) Say("dialog wait");
    waitDialogOpen = true;
    if (dialogs) dialogs->ShowWaitDialog();
}

// The settings are read first because the event tells what they left in `s`: WaitMs 30 and
// InputMode 0 give "settings read: wait 30".
void EventTap::Load(GameState& s) {
    if (settings) settings->Load(s);
    Say("settings read: wait " + std::to_string(s.WaitMs) +
        (s.InputMode != 0 ? ", input mode " + std::to_string(s.InputMode) : std::string()));
}

bool EventTap::Save(const std::string& line) {
    // With no settings object behind the tap, a save counts as done.
    const bool saved = !settings || settings->Save(line);
    Say((saved ? "settings saved: " : "settings not saved: ") + Line(line));
    return saved;
}

void EventTap::Drawn(float value) {
    // Leaves before the number is formatted, as the text would go nowhere.
    if (!events) return;
    char text[48];
    std::snprintf(text, sizeof text, "random %.8f", static_cast<double>(value));
    Say(text);
}

void EventTap::Reseeded(uint32_t clock) { Say("randomize " + std::to_string(clock)); }

}  // namespace pelo::session
