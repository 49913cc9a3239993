/*
 * Maps keys and pad buttons to the game's controls and keeps that mapping as text. WriteBindings
 * and ParseBindings are two ends of one format, joined by the name functions, so a name must read
 * back to the value it was written from. ReadBindings falls back to the defaults whenever it
 * cannot get a full set from the file, and reports a problem if the file was found but not usable.
 */
#include "qt/controls.h"

#include <filesystem>
#include <set>
#include <sstream>
#include <system_error>

#include <QKeySequence>

#include "files/file_io.h"
#include "files/places.h"
#include "input/input.h"

namespace pelo::shell {
namespace {

constexpr const char* kVersionLine = "pelloria-controls 1";
// Twelve short lines; anything much larger is not a file of ours.
constexpr size_t kControlsFileLimit = 4096;

// Indexed by the value of Control, so the order must match the enum. These words also stand in
// saved files, and changing one makes files that hold the old word fail to parse.
constexpr const char* kControlNames[kControls] = {"left", "right", "up", "down", "jump", "pause"};

// The game-controller layer's buttons, in its order.
constexpr const char* kButtonNames[kPadButtons] = {"a",
                                                   "b",
                                                   "x",
                                                   "y",
                                                   "back",
                                                   "guide",
                                                   "start",
                                                   "leftstick",
                                                   "rightstick",
                                                   "leftshoulder",
                                                   "rightshoulder",
                                                   "dpup",
                                                   "dpdown",
                                                   "dpleft",
                                                   "dpright",
                                                   "misc1",
                                                   "paddle1",
                                                   "paddle2",
                                                   "paddle3",
                                                   "paddle4",
                                                   "touchpad"};
// Indexes into kButtonNames, to be kept in step with it: 6 is "start" and 11 is "dpup".
constexpr int kButtonA = 0, kButtonStart = 6, kDpadUp = 11, kDpadDown = 12, kDpadLeft = 13, kDpadRight = 14;

std::optional<Control> ControlFromName(std::string_view name) {
    for (const Control c : kAllControls)
        if (name == kControlNames[static_cast<size_t>(c)]) return c;
    return std::nullopt;
}

// Which control, if any, holds `value` twice in `values`.
std::optional<Control> BoundTwice(const std::array<int, kControls>& values, int none) {
    // Names the later control of a clashing pair: if left and jump share a value, jump is
    // returned. The value `none` may occur any number of times.
    std::set<int> seen;
    for (const Control c : kAllControls) {
        const int v = values[static_cast<size_t>(c)];
        if (v != none && !seen.insert(v).second) return c;
    }
    return std::nullopt;
}

}  // namespace

Bindings DefaultBindings() {
    Bindings b;
    b.Key(Control::Left) = Qt::Key_Left;
    b.Key(Control::Right) = Qt::Key_Right;
    b.Key(Control::Up) = Qt::Key_Up;
    b.Key(Control::Down) = Qt::Key_Down;
    b.Key(Control::Jump) = Qt::Key_Space;
    b.Key(Control::Pause) = Qt::Key_P;
    b.Button(Control::Left) = kDpadLeft;
    b.Button(Control::Right) = kDpadRight;
    b.Button(Control::Up) = kDpadUp;
    b.Button(Control::Down) = kDpadDown;
    b.Button(Control::Jump) = kButtonA;
    b.Button(Control::Pause) = kButtonStart;
    return b;
}

int GameKeyOf(Control c) {
    switch (c) {
        case Control::Left: return key::Left;
        case Control::Right: return key::Right;
        case Control::Up: return key::Up;
        case Control::Down: return key::Down;
        case Control::Jump: return key::Space;
        case Control::Pause: return 0;
    }
    return 0;
}

// Takes the first match in the order of kAllControls. Bindings that came through ParseBindings
// hold no key twice, so for them the order does not matter.
std::optional<Control> ControlOfKey(const Bindings& b, int qtKey) {
    for (const Control c : kAllControls)
        if (b.Key(c) == qtKey) return c;
    return std::nullopt;
}

std::optional<Control> ControlOfButton(const Bindings& b, int button) {
    // Without this, "no button" would match the first control that has no button bound.
    if (button == kNoButton) return std::nullopt;
    for (const Control c : kAllControls)
        if (b.Button(c) == button) return c;
    return std::nullopt;
}

// KeyFromName refuses these as well, so a file cannot bind them. Zero is among them, which lets
// ParseBindings use 0 as the value that no bound key has.
bool KeyReserved(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_Menu:
        case Qt::Key_F11:
        case Qt::Key_unknown:
        case 0: return true;
        default: return false;
    }
}

const char* ControlName(Control c) { return kControlNames[static_cast<size_t>(c)]; }

QString KeyName(int qtKey) { return QKeySequence(qtKey).toString(QKeySequence::PortableText); }

// Accepts exactly one key without modifiers, spelled just as KeyName writes it. "Ctrl+Z" fails on
// its modifier, "Z, X" on the count, and "z" on the last comparison because the key is written
// "Z". The count must be tested before sequence[0] is read.
std::optional<int> KeyFromName(const QString& name) {
    const QKeySequence sequence = QKeySequence::fromString(name, QKeySequence::PortableText);
    if (sequence.count() != 1 || sequence[0].keyboardModifiers() != Qt::NoModifier) return std::nullopt;
    const int key = sequence[0].key();
    if (KeyReserved(key) || KeyName(key) != name) return std::nullopt;
    return key;
}

// Any number outside the table, kNoButton included, becomes "none", which ButtonFromName reads
// back as kNoButton.
const char* ButtonName(int button) { return button >= 0 && button < kPadButtons ? kButtonNames[button] : "none"; }

std::optional<int> ButtonFromName(std::string_view name) {
    if (name == "none") return kNoButton;
    for (int b = 0; b < kPadButtons; ++b)
        if (name == kButtonNames[b]) return b;
    return std::nullopt;
}

// Writes the fields of a line with single spaces between them, as ParseBindings splits them. A
// control without a button still gets its line, with "none", because a missing line would be
// refused on reading.
std::string WriteBindings(const Bindings& b) {
    std::string text = std::string(kVersionLine) + "\n";
    for (const Control c : kAllControls)
        text += std::string("key ") + ControlName(c) + " " + KeyName(b.Key(c)).toStdString() + "\n";
    for (const Control c : kAllControls)
        text += std::string("pad ") + ControlName(c) + " " + ButtonName(b.Button(c)) + "\n";
    return text;
}

// Checks in three passes: each line by itself, then that no control is missing, then that no key
// or button serves two controls. The first fault ends the parse with one line in `why`; `why` is
// left alone on success.
std::optional<Bindings> ParseBindings(const std::string& text, std::string& why) {
    std::istringstream in(text);
    std::string line;
    auto strip = [](std::string& l) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
    };
    // The comma strips a carriage return before the comparison, so a file with Windows line ends
    // is accepted too. An empty text fails at getline.
    if (!std::getline(in, line) || (strip(line), line != kVersionLine)) {
        why = "not a controls file of this version (its first line is not \"" + std::string(kVersionLine) + "\")";
        return std::nullopt;
    }
    // Every control must be named once for each device; nothing is guessed.
    Bindings b = DefaultBindings();
    std::array<bool, kControls> keySet{}, padSet{};
    // Counting starts at 2 because the version line has been read already; blank lines are skipped
    // but still counted, so the number in a message matches the file.
    for (int number = 2; std::getline(in, line); ++number) {
        strip(line);
        if (line.empty()) continue;
        const size_t first = line.find(' ');
        // Only the first two spaces split the line, so the value may itself contain spaces. In
        // "key left Z" they are at 3 and 8, which gives "key", "left" and "Z". With fewer than two
        // spaces there is no control and the line is refused.
        const size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
        const std::string kind = line.substr(0, first);
        const std::optional<Control> control =
            second == std::string::npos ? std::nullopt : ControlFromName(line.substr(first + 1, second - first - 1));
        const std::string value = second == std::string::npos ? std::string() : line.substr(second + 1);
        const auto index = control ? static_cast<size_t>(*control) : 0;
        // A second line for the same control and device fails this test and ends as a line not
        // understood, so a repeat never overrides the first.
        if (control && kind == "key" && !keySet[index]) {
            if (const std::optional<int> key = KeyFromName(QString::fromStdString(value))) {
                b.keys[index] = *key;
                keySet[index] = true;
                continue;
            }
        } else if (control && kind == "pad" && !padSet[index]) {
            if (const std::optional<int> button = ButtonFromName(value)) {
                b.buttons[index] = *button;
                padSet[index] = true;
                continue;
            }
        }
        why = "line " + std::to_string(number) + " is not understood: " + line;
        return std::nullopt;
    }
    // Passing this means every entry of b was set from the text, so no default is mixed into the
    // result. When both devices lack a control, the key is the one named.
    for (const Control c : kAllControls) {
        const auto i = static_cast<size_t>(c);
        if (!keySet[i] || !padSet[i]) {
            why = std::string("no ") + (keySet[i] ? "pad button" : "key") + " for " + ControlName(c);
            return std::nullopt;
        }
    }
    if (const std::optional<Control> c = BoundTwice(b.keys, 0)) {
        why = "the key of " + std::string(ControlName(*c)) + " is bound twice";
        return std::nullopt;
    }
    // Several controls may be without a button, so kNoButton does not count as a clash.
    if (const std::optional<Control> c = BoundTwice(b.buttons, kNoButton)) {
        why = "the pad button of " + std::string(ControlName(*c)) + " is bound twice";
        return std::nullopt;
    }
    return b;
}

std::string ControlsFile() { return files::UserConfigFile("controls").value_or(""); }

Bindings ReadBindings(const std::string& file, std::string& problem) {
    problem.clear();
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone counts as present
    // and goes on to be read, rather than passing for a file that was never made.
    if (file.empty() || !std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return DefaultBindings();
    std::string why;
    const std::optional<std::string> text = files::ReadWholeFile(file, kControlsFileLimit, &why);
    if (!text) {
        problem = why + "; playing with the default controls";
        return DefaultBindings();
    }
    if (const std::optional<Bindings> b = ParseBindings(*text, why)) return *b;
    problem = file + ": " + why + "; playing with the default controls";
    return DefaultBindings();
}

std::string SaveBindings(const std::string& file, const Bindings& b) {
    return files::SaveUserConfig(file, WriteBindings(b));
}

}  // namespace pelo::shell
