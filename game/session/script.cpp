/*
 * Reads input scripts and recorded runs, plays them into a Session and judges the outcome. LoadRun
 * has ParseScript cut the text into Lines and ParseArgs turn the "#!" line and then the command
 * line into Options. RunScript builds the Session and a ScriptPlayer, which feeds it the Lines:
 * Advance before each frame, AfterFrame behind it, Finish once at the end. Lines point by index
 * into stores the Script shares among them (words, clock readings, sticks), so those may only be
 * appended to. The parsing functions return an empty string on success, else the message to show.
 */
#include "session/script.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>
#include <string_view>

#include "files/file_io.h"
#include "packs/pack.h"
#include "packs/pack_stages.h"
#include "session/limits.h"

namespace pelo::session {
namespace {

template <class T>
bool ParseNumber(std::string_view text, T& value) {
    // The whole text must be the number: "12" passes, while "", "+5", " 5" and "12x" do not, nor
    // does a number too large for T. `value` may have been written even when the answer is false
    // ("12x" leaves 12), so it counts only after true.
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc{} && ptr == end && !text.empty();
}

// An empty part in the middle is kept but not one at the end: "a,,b," gives "a", "" and "b". An
// empty text gives no parts.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, sep)) parts.push_back(part);
    return parts;
}

// The cast matters: isspace is undefined for a negative char, which a byte above 127 can be.
bool Blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    size_t i = 0;
    while (true) {
        while (i < text.size() && Blank(text[i])) ++i;
        // Tested after the blanks are skipped, so blanks at the end make no empty word.
        if (i == text.size()) return words;
        const size_t from = i;
        while (i < text.size() && !Blank(text[i])) ++i;
        words.emplace_back(text.substr(from, i - from));
    }
}

// A line that is the directive `word` ("#path 0 ..."), not a comment that
// merely starts with its letters ("#pathway").
bool Directive(std::string_view text, std::string_view word) {
    return text.starts_with(word) && (text.size() == word.size() || Blank(text[word.size()]));
}

std::string At(int lineNo) { return "line " + std::to_string(lineNo) + ": "; }

// Commands of the menus follow "menu"; the Panic button and the joystick
// switch stand alone.
constexpr struct {
    const char* word;
    Menu menu;
    bool alone = false;
} kMenuWords[] = {{"start", Menu::Start},     {"pause", Menu::Pause},       {"title", Menu::Title},
                  {"summon", Menu::Summon},   {"quit", Menu::Quit},         {"wait", Menu::WaitSetting},
                  {"restart", Menu::Restart}, {"panic", Menu::Panic, true}, {"joy", Menu::Joystick, true}};

// Every option of a run. `ofTheRun`: one that a run's own "#!" line may set.
constexpr struct {
    std::string_view name;
    bool takesValue;
    bool ofTheRun;
} kOptionRules[] = {
    {"--stage", true, true},       {"--bonus", true, true},     {"--wait", true, true},    {"--seed", true, true},
    {"--input-mode", true, true},  {"--song", true, true},      {"--clock", true, true},   {"--map", true, true},
    {"--pack", true, true},        {"--maps-hash", true, true}, {"--frames", true, false}, {"--input", true, false},
    {"--trace", true, false},      {"--png", true, false},      {"--json", false, false},  {"--events", false, false},
    {"--full-flash", false, true},
};

// The options that choose the stages played.
bool IsStagesOption(std::string_view a) { return a == "--map" || a == "--pack"; }

constexpr size_t kPathPerLine = 16;  // checkpoints on one "#path" line
// WithPath finds old headings by comparing with this exact text, so after a change of wording the
// headings already in files would stay there beside the new one.
constexpr const char* kPathHeading = "# The state's checkpoints, one a frame (pelo-replayfind --stamp writes them):";

// What a script holds with no state to compare: a field an "#expect" names.
const GameState& Probe() {
    // Only its fields' names matter, to ask ReadField whether one exists. It is built once, on the
    // first call.
    static const GameState probe{};
    return probe;
}

// Adds a word of a Stage, Wait or Expect line to the script's words.
void Keep(Line& line, Script& script, std::string_view word) {
    // All words run together in one string, and a line keeps only its word's offset and length.
    // With "3" and then "WaitMs=30" the first line holds 0 and 1, the second 1 and 9. The offset
    // has to be taken before the word is appended.
    line.item = static_cast<uint32_t>(script.words.size());
    line.items = static_cast<uint32_t>(word.size());
    script.words += word;
}

// One script line after its comment is cut off; empty on success.
std::string ParseLine(const std::vector<std::string>& w, int lineNo, Script& script) {
    // Success adds exactly one line to the script, and ParseScript relies on that when it looks at
    // the last one. `w` must hold at least one word.
    Line line;
    line.lineNo = lineNo;
    const std::string& first = w[0];
    if (first == "menu") {
        if (w.size() != 2) return At(lineNo) + "expected menu COMMAND";
        // Words that stand alone are skipped here, so "menu panic" is refused; likewise "start"
        // without "menu" ends up at the frame count below and is refused there.
        for (const auto& m : kMenuWords)
            if (!m.alone && w[1] == m.word) {
                line.kind = Line::Kind::Menu;
                line.menu = m.menu;
                script.lines.push_back(line);
                return {};
            }
        return At(lineNo) + "unknown menu command: " + w[1];
    }
    for (const auto& m : kMenuWords)
        if (m.alone && first == m.word) {
            if (w.size() != 1) return At(lineNo) + first + " takes nothing after it";
            line.kind = Line::Kind::Menu;
            line.menu = m.menu;
            script.lines.push_back(line);
            return {};
        }
    if (first == "key") {
        if (w.size() != 3 || (w[1] != "down" && w[1] != "up")) return At(lineNo) + "expected key down|up NAME";
        const KeyInfo* k = KeyByName(w[2]);
        if (!k) return At(lineNo) + "unknown key: " + w[2] + " (Left, Right, Up, Down or Space)";
        line.kind = w[1] == "down" ? Line::Kind::KeyDown : Line::Kind::KeyUp;
        line.code = k->code;
        script.lines.push_back(line);
        return {};
    }
    if (first == "close") {
        if (w.size() != 2 || w[1] != "wait") return At(lineNo) + "expected close wait";
        line.kind = Line::Kind::CloseWait;
        script.lines.push_back(line);
        return {};
    }
    if (first == "tick" || first == "fps") {
        if (w.size() != 1) return At(lineNo) + first + " takes nothing after it";
        line.kind = first == "tick" ? Line::Kind::Tick : Line::Kind::Fps;
        script.lines.push_back(line);
        // A script with ticks, caption refreshes or clock readings brings its own time:
        // ScriptPlayer then switches the session to the recorded clock.
        script.timed = true;
        return {};
    }
    if (first == "at") {
        if (w.size() < 2) return At(lineNo) + "expected at MS...";
        line.kind = Line::Kind::At;
        // Taken before the readings are added: with 5 readings stored, "at 100 120 140" gets item
        // 5 and items 3.
        line.item = static_cast<uint32_t>(script.readings.size());
        line.items = static_cast<uint32_t>(w.size() - 1);
        for (size_t i = 1; i < w.size(); ++i) {
            uint32_t ms = 0;
            if (!ParseNumber(w[i], ms)) return At(lineNo) + "bad clock reading: " + w[i];
            script.readings.push_back(ms);
        }
        script.lines.push_back(line);
        script.timed = true;
        return {};
    }
    if (first == "stick") {
        JoyReading stick;
        if (w.size() != 4 || !ParseNumber(w[1], stick.x) || !ParseNumber(w[2], stick.y) ||
            !ParseNumber(w[3], stick.buttons))
            return At(lineNo) + "expected stick X Y BUTTONS";
        line.kind = Line::Kind::Stick;
        line.item = static_cast<uint32_t>(script.sticks.size());
        script.sticks.push_back(stick);
        script.lines.push_back(line);
        return {};
    }
    if (first == "stage" || first == "wait") {
        // The entry as typed; the dialog itself decides what it accepts.
        if (w.size() > 2) return At(lineNo) + "expected " + first + " ENTRY";
        line.kind = first == "stage" ? Line::Kind::Stage : Line::Kind::Wait;
        // "stage" or "wait" alone stands for an empty entry, which is how the Recorder writes one;
        // it is kept as a word of length 0.
        Keep(line, script, w.size() == 2 ? w[1] : "");
        script.lines.push_back(line);
        return {};
    }
    if (w.size() != 2) return At(lineNo) + "expected COUNT KEYS or a command";
    // A count of 0 is allowed: its keys are set, but no frame is run on them. The upper bound on
    // each line also keeps the running total in ParseScript far from overflow. The kind is not set
    // on this path, so it stays what a fresh Line starts with, and the total counts on that being
    // Hold.
    if (!ParseNumber(first, line.count) || line.count < 0 || line.count > kMaxRunFrames)
        return At(lineNo) + "bad frame count: " + first;
    // "-" means no keys. Letters are joined bit by bit, so neither their order nor a repeat
    // matters.
    if (w[1] != "-") {
        for (char c : w[1]) {
            const KeyInfo* k = KeyByLetter(c);
            if (!k) return At(lineNo) + "bad key '" + std::string(1, c) + "'";
            line.keys |= k->bit;
        }
    }
    script.lines.push_back(line);
    return {};
}

std::string ParsePath(std::string_view text, int lineNo, Script& script) {
    // The first word is the frame of the first checkpoint, and the others follow one frame apart:
    // "16 ab12 00ff" gives ab12 for frame 16 and 00ff for frame 17. The range check takes the
    // words into account so that the last frame, not just the first, stays below the limit and
    // fits the 32 bits it is stored in.
    const std::vector<std::string> w = Words(text);
    long frame = 0;
    // A checkpoint past the frames any run may have could never be checked.
    if (w.empty() || !ParseNumber(w[0], frame) || frame < 0 || frame > kMaxRunFrames - static_cast<long>(w.size()))
        return At(lineNo) + "bad #path line";
    for (size_t i = 1; i < w.size(); ++i) {
        uint16_t h = 0;
        const char* end = w[i].data() + w[i].size();
        const auto [ptr, ec] = std::from_chars(w[i].data(), end, h, 16);
        // Exactly four digits are asked for, as WithPath writes them; "7f" would parse as a number
        // but is refused for its length.
        if (ec != std::errc{} || ptr != end || w[i].size() != 4) return At(lineNo) + "bad checkpoint: " + w[i];
        script.path.emplace_back(static_cast<int32_t>(frame + static_cast<long>(i) - 1), h);
    }
    return {};
}

std::string ParseExpect(std::string_view text, int lineNo, Script& script) {
    // Each NAME=VALUE becomes a line of its own, so each is checked and told separately, at this
    // place in the script. Names and numbers are tested now, which lets ScriptPlayer::Run read
    // them later without testing again.
    for (const std::string& w : Words(text)) {
        const auto eq = w.find('=');
        long long value = 0;
        long long ignored = 0;
        if (eq == std::string::npos || !ParseNumber(std::string_view(w).substr(eq + 1), value) ||
            !ReadField(Probe(), w.substr(0, eq), ignored))
            return At(lineNo) + "bad expectation: " + w;
        Line line;
        line.kind = Line::Kind::Expect;
        line.lineNo = lineNo;
        Keep(line, script, w);
        script.lines.push_back(line);
    }
    return {};
}

// Checkpoints in the order of frames; of two for one frame, the later line's.
void OrderPath(Script& script) {
    // CheckpointAt searches by halves and needs this order. The stable sort keeps lines for the
    // same frame in script order, so passing over all but the last of them keeps the later one:
    // (5,a), (3,b), (5,c) becomes (3,b), (5,c). Writing in place is possible because `kept` does
    // not run ahead of `i`.
    auto& path = script.path;
    std::stable_sort(path.begin(), path.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    size_t kept = 0;
    for (size_t i = 0; i < path.size(); ++i) {
        if (i + 1 < path.size() && path[i + 1].first == path[i].first) continue;
        path[kept++] = path[i];
    }
    path.resize(kept);
}

}  // namespace

// A copy of the line's stretch of the shared readings; meaningful only for an "at" line.
std::vector<uint32_t> Script::Clock(const Line& line) const {
    return {readings.begin() + line.item, readings.begin() + line.item + line.items};
}

std::optional<uint16_t> Script::CheckpointAt(long frame) const {
    // lower_bound gives the first checkpoint at or after `frame`, which may belong to a later one,
    // hence the test for equality.
    const auto it = std::lower_bound(path.begin(), path.end(), frame,
                                     [](const auto& checkpoint, long f) { return checkpoint.first < f; });
    if (it == path.end() || it->first != frame) return std::nullopt;
    return it->second;
}

long Script::Frames() const {
    long total = 0;
    // Lines of other kinds happen between frames and take none.
    for (const Line& line : lines)
        if (line.kind == Line::Kind::Hold) total += line.count;
    return total;
}

std::string RunOptionNames() {
    std::string names;
    for (const auto& rule : kOptionRules)
        if (rule.ofTheRun) (names += names.empty() ? "" : ", ") += rule.name;
    return names;
}

Start StartOf(const Options& o) {
    // Only what a session starts from is carried over. A new option that shapes the start has to
    // be copied here too, or RunScript's session would not see it.
    Start start;
    start.stage = o.stage;
    start.pack = o.pack;
    start.bonus = o.bonus;
    start.wait = o.wait;
    start.seed = o.seed;
    start.inputMode = o.inputMode;
    start.song = o.song;
    start.clock = o.clock;
    start.fullFlash = o.fullFlash;
    return start;
}

std::string ParseArgs(const std::vector<std::string>& args, Options& o, ArgsFrom from, const std::string& runFolder) {
    // Options are laid over what `o` already holds, and a repeated one replaces the earlier value,
    // except for the stages. These two flags cover one call only, so --map on the command line
    // goes together with the --stage in a run's own "#!" line. The checks that involve two options
    // wait until the loop is done, so the order in which they are given does not matter.
    bool stageGiven = false, mapGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const auto rule =
            std::find_if(std::begin(kOptionRules), std::end(kOptionRules), [&](const auto& r) { return r.name == a; });
        if (rule == std::end(kOptionRules)) return "unknown option: " + a;
        if (from == ArgsFrom::Run && !rule->ofTheRun)
            return a + " is not for a run to set (its #! line may give only " + RunOptionNames() + ")";
        std::string v;
        if (rule->takesValue) {
            if (i + 1 >= args.size()) return "option " + a + " needs a value";
            v = args[++i];
        }
        stageGiven = stageGiven || a == "--stage" || a == "--bonus";
        if (a == "--json") {
            o.json = true;
        } else if (a == "--map" || a == "--pack") {
            // This holds across calls as well: a pack loaded for the run's own line would make the
            // command line's be refused. That is why LoadRun cuts the run's choice out beforehand.
            if (o.pack) return "give one --map or --pack";
            try {
                // A run, which may come from anyone, names only what lies in its own pack or folder.
                const std::string path = from == ArgsFrom::Run ? packs::NamedFrom(runFolder, v, a) : v;
                o.pack = packs::LoadPackForPlay(path);
            } catch (const packs::Refusal& refusal) {
                // A refused pack becomes a message like other errors; only for a run is there a
                // hint added, since a player can replace its stages.
                return refusal.what() + std::string(from == ArgsFrom::Run
                                                        ? " (give --pack or --map on the command line to play the "
                                                          "run on stages of your choosing)"
                                                        : "");
            }
            if (a == "--map") mapGiven = true;
        } else if (a == "--maps-hash") {
            o.mapsHash = v;
        } else if (a == "--events") {
            o.events = true;
        } else if (a == "--full-flash") {
            o.fullFlash = true;
        } else if (a == "--clock") {
            uint32_t ms = 0;
            if (!ParseNumber(v, ms)) return "bad clock reading: " + v;
            o.clock = ms;
        } else if (a == "--input-mode") {
            if (!ParseNumber(v, o.inputMode)) return "bad input mode: " + v;
        } else if (a == "--song") {
            if (!ParseNumber(v, o.song) || o.song < 0) return "bad song number: " + v;
        } else if (a == "--stage") {
            // A pack's own count of stages is checked after the loop, as the pack may be named
            // after the stage.
            if (!ParseNumber(v, o.stage) || o.stage < 0 || o.stage > 32767) return "bad stage number: " + v;
        } else if (a == "--frames") {
            long n = 0;
            if (!ParseNumber(v, n) || n < 0 || n > kMaxRunFrames)
                return "bad frame count (0 to " + std::to_string(kMaxRunFrames) + "): " + v;
            // Left unset, the count lets RunScript take the script's own length, so 0 frames is
            // not the same as no --frames.
            o.frames = n;
        } else if (a == "--wait") {
            if (!ParseNumber(v, o.wait)) return "bad wait: " + v;
        } else if (a == "--seed") {
            if (!ParseNumber(v, o.seed)) return "bad seed: " + v;
        } else if (a == "--bonus") {
            if (v != "A" && v != "B") return "bad bonus stage (A or B): " + v;
            o.bonus = v[0];
        } else if (a == "--input") {
            o.input = v;
        } else if (a == "--trace") {
            o.trace = Split(v, ',');
            // Names are tested here so that RunScript can print the fields each frame without
            // checking ReadField's answer.
            for (const std::string& field : o.trace) {
                long long ignored = 0;
                if (!ReadField(Probe(), field, ignored)) return "unknown trace field: " + field;
            }
        } else {
            // Only --png is left here, since names not in kOptionRules were refused above. An
            // option added to that table without a branch of its own would have its value taken
            // for the picture's path.
            o.png = v;
        }
    }
    if (mapGiven && stageGiven) return "--map sets the stage up: give no --stage or --bonus with it";
    if (o.pack && o.bonus) return "a pack has no bonus stages";
    if (o.pack && o.stage > o.pack->Count())
        return "the pack has " + std::to_string(o.pack->Count()) + " stages, not " + std::to_string(o.stage);
    if (!o.mapsHash.empty()) {
        // A run's pack may yet come from the command line, which is read after it.
        if (!o.pack && from != ArgsFrom::Run) return "--maps-hash goes with the --pack or --map it was recorded on";
        // In LoadRun a run's hash may pass the first call unchecked, for want of a pack. It stays
        // in the Options, and the second call compares it with the pack from the command line.
        if (o.pack && o.mapsHash != o.pack->Hash())
            return "recorded on another version of \"" + o.pack->PackTitle() + "\": its maps' hash is " + o.mapsHash +
                   ", this one's " + o.pack->Hash();
    }
    return {};
}

std::string FolderOf(const std::string& file) {
    // "runs/a.txt" gives "runs", "a.txt" gives "." and "/a.txt" gives "/", where cutting at the
    // slash would leave an empty name.
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
}

std::string ParseScript(std::string_view text, Script& script) {
    // The text is added to what `script` holds, which is not cleared first. After an error the
    // script is left partly filled and is not fit to play.
    if (text.size() > kMaxRunBytes) return "the script is larger than " + files::SizeText(kMaxRunBytes);
    // Room for as many lines as the text can make (each takes four bytes of
    // it at least, "1 -\n"), so that they are never copied as they grow.
    const size_t most = std::min(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')), text.size() / 4);
    // One more for a last line without a line end. An "#expect" line can still yield several
    // lines, and then the vector grows as usual.
    script.lines.reserve(script.lines.size() + most + 1);
    long frames = 0;
    int lineNo = 0;
    for (size_t from = 0; from < text.size();) {
        // For a last line without a newline `find` gives npos; the smaller of the two is then the
        // text's end, and `from` lands past it, which ends the loop.
        const size_t newline = std::min(text.find('\n', from), text.size());
        std::string_view line = text.substr(from, newline - from);
        from = newline + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Tested ahead of the line limit, because an end state may be larger than other lines. A
        // later "#state" replaces an earlier one.
        if (line.starts_with("#state ")) {
            if (line.size() - 7 > kMaxStateBytes)
                return At(lineNo) + "the #state record is larger than " + files::SizeText(kMaxStateBytes);
            script.endState = line.substr(7);
            continue;
        }
        if (line.size() > kMaxLineBytes) return At(lineNo) + "longer than " + files::SizeText(kMaxLineBytes);
        // Only the first line can give options; further down "#!" is an ordinary comment.
        if (lineNo == 1 && line.starts_with("#!")) {
            script.args = Words(line.substr(2));
            continue;
        }
        if (Directive(line, "#path")) {
            if (std::string e = ParsePath(line.substr(5), lineNo, script); !e.empty()) return e;
            continue;
        }
        if (Directive(line, "#expect")) {
            if (std::string e = ParseExpect(line.substr(7), lineNo, script); !e.empty()) return e;
            continue;
        }
        // The cut comes wherever a '#' stands, even inside a word. This is why EntryWord refuses
        // to write an entry that holds one. The directives had to be recognised before it.
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string> words = Words(line);
        if (words.empty()) continue;  // blank or comment
        if (std::string e = ParseLine(words, lineNo, script); !e.empty()) return e;
        if (script.lines.back().kind == Line::Kind::Hold) {
            // Checked line by line, so the total is at most one line's count past the limit when
            // it is refused.
            frames += script.lines.back().count;
            if (frames > kMaxRunFrames)
                return At(lineNo) + "the script holds keys for more than " + std::to_string(kMaxRunFrames) + " frames";
        }
    }
    // Waits for the last line, since "#path" lines may come in any order and repeat frames.
    OrderPath(script);
    return {};
}

std::string ParseScript(std::istream& in, Script& script) {
    std::string text;
    std::array<char, 65536> chunk;
    // The last, short piece makes `read` fail but still counts its bytes, so gcount keeps it from
    // being lost. The size is tested after each piece, so an endless stream is given up at most
    // one piece past the limit.
    while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
        text.append(chunk.data(), static_cast<size_t>(in.gcount()));
        if (text.size() > kMaxRunBytes) return "the script is larger than " + files::SizeText(kMaxRunBytes);
    }
    return ParseScript(std::string_view(text), script);
}

std::string ParseReplay(std::istream& in, Script& script, Options& options, const std::string& folder) {
    // Only the run's own "#!" options are used here, with its packs looked up from `folder`;
    // LoadRun is the one that joins them with a command line.
    if (std::string e = ParseScript(in, script); !e.empty()) return e;
    if (std::string e = ParseArgs(script.args, options, ArgsFrom::Run, folder); !e.empty()) return "#! line: " + e;
    return {};
}

std::string ReadRun(const std::string& path, std::string& text) {
    std::string why;
    // "-" reads standard input, descriptor 0. On failure `text` is left as it was and the reason
    // is returned.
    std::optional<std::string> read = path == "-" ? files::ReadWholeStream(0, "standard input", kMaxRunBytes, &why)
                                                  : files::ReadWholeFile(path, kMaxRunBytes, &why);
    if (!read) return why;
    text = std::move(*read);
    return {};
}

std::string LoadRun(std::string_view text, const std::string& name, const std::vector<std::string>& commandLine,
                    Script& script, Options& options) {
    // The run's options are applied first and the command line's over them, so the player's choice
    // wins. `options` is replaced only when everything succeeded, whereas `script` may already be
    // filled when an error is returned.
    if (std::string e = ParseScript(text, script); !e.empty()) return name + ": " + e;
    Options own;  // `name` may be the input named in `options`
    const std::string folder = name == "-" ? "." : FolderOf(name);
    // A pack given on the command line is played in place of the run's own,
    // which is then not read at all; its hash is still checked.
    std::vector<std::string> runArgs = script.args;
    if (std::any_of(commandLine.begin(), commandLine.end(), [](const std::string& a) { return IsStagesOption(a); })) {
        // `i` stays put after an erase, as the next option has moved into its place: "--pack P
        // --stage 0" leaves "--stage 0". The smaller bound covers an option that stands last
        // without its value.
        for (size_t i = 0; i < runArgs.size();) {
            if (IsStagesOption(runArgs[i]))
                runArgs.erase(runArgs.begin() + static_cast<long>(i),
                              runArgs.begin() + static_cast<long>(std::min(i + 2, runArgs.size())));
            else
                ++i;
        }
    }
    if (std::string e = ParseArgs(runArgs, own, ArgsFrom::Run, folder); !e.empty()) return name + ": #! line: " + e;
    if (std::string e = ParseArgs(commandLine, own); !e.empty()) return e;
    options = std::move(own);
    return {};
}

std::string MenuLine(Menu command) {
    // The way back from ParseLine, sharing its table so that what the Recorder writes is read as
    // the same command: Menu::Start gives "menu start", Menu::Panic gives "panic".
    for (const auto& m : kMenuWords)
        if (m.menu == command) return std::string(m.alone ? "" : "menu ") + m.word;
    return "?";
}

namespace {

// The fields of a record written by ToJson, an array's elements as NAME[i],
// each with its value's text; none when the text is not such a record.
std::optional<std::vector<std::pair<std::string, std::string>>> JsonFields(const std::string& json) {
    // Walks through one flat object of whole numbers and arrays of them, with `i` as the place
    // reached, shared with the two helpers below. {"A":3,"B":[1,-2]} gives A = 3, B[0] = 1 and
    // B[1] = -2. Strings as values, fractions and nested objects are refused.
    std::vector<std::pair<std::string, std::string>> fields;
    size_t i = 0;
    auto skipBlanks = [&] {
        while (i < json.size() && (json[i] == ' ' || json[i] == '\t')) ++i;
    };
    auto number = [&](std::string& out) {
        const size_t from = i;
        if (i < json.size() && json[i] == '-') ++i;
        while (i < json.size() && json[i] >= '0' && json[i] <= '9') ++i;
        out = json.substr(from, i - from);
        // Something must have been read, and a minus sign alone is no number.
        return i > from && out != "-";
    };
    skipBlanks();
    // The bounds are tested before the character is read and stepped over in one go; the same
    // pattern is used for each sign the record must have.
    if (i >= json.size() || json[i++] != '{') return std::nullopt;
    while (true) {
        skipBlanks();
        if (i >= json.size() || json[i++] != '"') return std::nullopt;
        const size_t close = json.find('"', i);
        if (close == std::string::npos) return std::nullopt;
        const std::string name = json.substr(i, close - i);
        i = close + 1;
        if (i >= json.size() || json[i++] != ':') return std::nullopt;
        std::string value;
        if (i < json.size() && json[i] == '[') {
            ++i;
            for (int index = 0;; ++index) {
                // A number is required right after the bracket, so an empty array is refused.
                if (!number(value)) return std::nullopt;
                fields.emplace_back(name + "[" + std::to_string(index) + "]", value);
                if (i < json.size() && json[i] == ',') {
                    ++i;
                    continue;
                }
                if (i >= json.size() || json[i++] != ']') return std::nullopt;
                break;
            }
        } else {
            if (!number(value)) return std::nullopt;
            fields.emplace_back(name, value);
        }
        if (i < json.size() && json[i] == ',') {
            ++i;
            continue;
        }
        if (i >= json.size() || json[i++] != '}') return std::nullopt;
        // Nothing but blanks may follow the closing brace, so a record with text after it is not
        // taken for a whole one.
        skipBlanks();
        if (i != json.size()) return std::nullopt;
        return fields;
    }
}

}  // namespace

std::string StateDifference(const GameState& s, const std::string& json) {
    const auto recorded = JsonFields(json);
    if (!recorded) return "the recorded state cannot be read";
    // Dereferenced below without a test: this relies on JsonFields reading whatever ToJson writes,
    // so the two have to change together.
    const auto now = JsonFields(ToJson(s));
    std::map<std::string, std::string> byName(recorded->begin(), recorded->end());
    // Goes by the order of ToJson's fields, so the first difference in that order is the one
    // named. Matching is by name, which makes the recorded order irrelevant. Fields that match are
    // erased; what is left at the end are names only the record has. Values are compared as text.
    for (const auto& [name, value] : *now) {
        const auto it = byName.find(name);
        if (it == byName.end()) return name + " is missing from the recorded state";
        if (it->second != value) return name + " is " + value + ", recorded " + it->second;
        byName.erase(it);
    }
    if (!byName.empty()) return "the recorded state has a field this program does not know: " + byName.begin()->first;
    return {};
}

std::string EndVerdict(const Script& script, const GameState& s, bool* differs) {
    // `differs` may be null. It is set before the early return, so a script with no end state
    // gives an empty verdict and false.
    if (differs) *differs = false;
    if (script.endState.empty()) return {};
    const std::string difference = StateDifference(s, script.endState);
    if (differs) *differs = !difference.empty();
    return difference.empty() ? "replay matches" : "replay differs: " + difference;
}

uint16_t Checkpoint(const GameState& s) {
    // The hash's four 16-bit quarters are folded together by XOR, so each of its bits has a say:
    // 0x0001000200030004 gives 0x0004. Different states can share a checkpoint, so a match on one
    // frame does not prove the states equal.
    const uint64_t h = StateHash(s);
    return static_cast<uint16_t>(h ^ (h >> 16) ^ (h >> 32) ^ (h >> 48));
}

std::string WithPath(const std::string& text, const std::vector<uint16_t>& path) {
    // Old "#path" lines and their heading are taken out before the new ones go in, so stamping a
    // script again does not pile them up. A carriage return is ignored for the comparison only;
    // the lines that stay keep theirs.
    std::istringstream in(text);
    std::string out, line;
    while (std::getline(in, line))
        if (const std::string bare = !line.empty() && line.back() == '\r' ? line.substr(0, line.size() - 1) : line;
            !Directive(bare, "#path") && bare != kPathHeading)
            out += line + '\n';
    while (out.size() >= 2 && out[out.size() - 1] == '\n' && out[out.size() - 2] == '\n') out.pop_back();
    // With no checkpoints the result is the script with its old ones removed.
    if (path.empty()) return out;
    out += '\n';
    out += kPathHeading;
    out += '\n';
    // Each line starts with the number of its first frame, as ParsePath expects: 20 checkpoints
    // give "#path 0" with 16 and "#path 16" with 4.
    for (size_t i = 0; i < path.size(); i += kPathPerLine) {
        out += "#path " + std::to_string(i);
        for (size_t j = i; j < path.size() && j < i + kPathPerLine; ++j) {
            char hex[8];
            // The zeros in front are needed, since ParsePath accepts only four digits. A blank,
            // four digits and the closing zero byte fit into the 8 bytes.
            std::snprintf(hex, sizeof hex, " %04x", path[j]);
            out += hex;
        }
        out += '\n';
    }
    return out;
}

ScriptPlayer::ScriptPlayer(const Script& script, Session& session) : script_(script), session_(session) {
    // Done before a line is run, so the session is on the recorded clock from the first one on.
    if (script.timed) session.UseRecordedClock();
}

void ScriptPlayer::Run(const Line& line) {
    GameState& s = session_.State();
    switch (line.kind) {
        // Setting `remaining_` is what ends the loop in Advance: the lines after this one wait
        // until its frames are used up.
        case Line::Kind::Hold:
            session_.Hold(line.keys);
            remaining_ = line.count;
            break;
        case Line::Kind::Menu: session_.Choose(line.menu); break;
        case Line::Kind::KeyDown: session_.KeyDown(line.code); break;
        case Line::Kind::KeyUp: session_.KeyUp(line.code); break;
        case Line::Kind::Stage:
            // A dialog that is not open is noted as a failure, and the run goes on, so that one
            // mistake does not hide later ones.
            if (!session_.StageSelect(script_.Word(line))) Fail(At(line.lineNo) + "the stage select is not open");
            break;
        case Line::Kind::Wait:
            if (!session_.WaitDialogOk(script_.Word(line))) Fail(At(line.lineNo) + "the wait dialog is not open");
            break;
        case Line::Kind::CloseWait:
            if (!session_.CloseWaitDialog()) Fail(At(line.lineNo) + "the wait dialog is not open");
            break;
        case Line::Kind::At: session_.SetClock(script_.Clock(line)); break;
        case Line::Kind::Tick: session_.Tick(); break;
        case Line::Kind::Fps: session_.RefreshCaption(); break;
        case Line::Kind::Stick: session_.host.stick = script_.Stick(line); break;
        case Line::Kind::Expect: {
            // The answers of ParseNumber and ReadField are not tested because ParseExpect has let
            // only valid words through. The state seen is the one after the frames of the lines
            // above, as this runs when the next frame is about to start or in Finish.
            const std::string word = script_.Word(line);
            const size_t eq = word.find('=');
            const std::string field = word.substr(0, eq);
            long long expected = 0;
            long long value = 0;
            ParseNumber(std::string_view(word).substr(eq + 1), expected);
            ReadField(s, field, value);
            if (value != expected)
                Fail(At(line.lineNo) + field + " is " + std::to_string(value) + ", expected " +
                     std::to_string(expected));
            break;
        }
    }
}

bool ScriptPlayer::Advance() {
    while (remaining_ == 0 && next_ < script_.lines.size()) Run(script_.lines[next_++]);
    // Nothing left to hold: the script is at its end and the session keeps its last keys. For "2
    // -", "tick", "1 -" the first two calls use up the first line, the third runs the tick and the
    // last line, and the fourth returns false.
    if (remaining_ == 0) return false;
    --remaining_;
    return true;
}

void ScriptPlayer::Fail(std::string what) {
    // Past the limit failures are only counted, so a long run that goes wrong does not fill the
    // memory with messages; Finish tells the count.
    if (failures_.size() < kMostFailuresTold)
        failures_.push_back(std::move(what));
    else
        ++untold_;
}

void ScriptPlayer::Finish() {
    // A recorded run ends with what happened between its last frame and the
    // window's close: it belongs to the state the recording ended with.
    if (session_.RecordedClock())
        while (remaining_ == 0 && next_ < script_.lines.size()) Run(script_.lines[next_++]);
    // What the run did not get to, for instance after a short --frames, is not played. Its
    // expectations are still checked, against the state the run stopped in.
    for (; next_ < script_.lines.size(); ++next_)
        if (script_.lines[next_].kind == Line::Kind::Expect) Run(script_.lines[next_]);
    if (untold_ > 0) failures_.push_back("and " + std::to_string(untold_) + " more failures");
    // Cleared so that another call would not tell the same count again.
    untold_ = 0;
}

void ScriptPlayer::AfterFrame() {
    if (pathLeft_) return;  // only the first frame off the path is named
    // Frames are numbered from 0, as on "#path" lines, so the one just run is one less than the
    // count. It has to be called after the frame and before the next Advance, which may change the
    // state.
    const long frame = session_.Frames() - 1;
    const std::optional<uint16_t> recorded = script_.CheckpointAt(frame);
    // A frame without a checkpoint is not compared, so a script may carry a path for only part of
    // its frames.
    if (!recorded) return;
    const uint16_t now = Checkpoint(session_.State());
    if (now == *recorded) return;
    char text[120];
    std::snprintf(text, sizeof text, "frame %ld: the state left its recorded path (checkpoint %04x, recorded %04x)",
                  frame, now, *recorded);
    Fail(text);
    pathLeft_ = true;
}

void RunScript(const Options& o, const Script& script, Result& result, std::ostream* out) {
    // Stays empty unless events are asked for, and the tap then says nothing. The sink holds the
    // pointer `out`, and the session outlives this function in `result`, so the stream must last
    // as long as the session may still speak.
    EventSink events;
    if (out && o.events) events = [out](const std::string& line) { *out << line << '\n'; };
    result.session = std::make_unique<Session>(StartOf(o), events);
    Session& session = *result.session;
    ScriptPlayer player(script, session);

    if (out && !o.trace.empty()) {
        for (size_t i = 0; i < o.trace.size(); ++i) *out << (i ? "," : "") << o.trace[i];
        *out << '\n';
    }

    // --frames wins over the script's length: a smaller number cuts the run short, a larger one
    // runs on with the last keys held.
    const long frames = o.frames.value_or(script.Frames());

    for (long frame = 0; frame < frames; ++frame) {
        player.Advance();  // past its end, the keys stay as they were
        session.Frame();
        player.AfterFrame();
        // Entry i belongs to frame i, which is the numbering WithPath writes.
        result.path.push_back(Checkpoint(session.State()));
        if (out && !o.trace.empty()) {
            for (size_t i = 0; i < o.trace.size(); ++i) {
                long long value = 0;
                ReadField(session.State(), o.trace[i], value);
                *out << (i ? "," : "") << value;
            }
            *out << '\n';
        }
    }
    player.Finish();
    // Taken after Finish, which can still add failures of its own.
    result.failedExpectations = player.Failures();
}

std::vector<std::string> ReplayFailures(const Script& script, Result& result) {
    std::vector<std::string> failures = result.failedExpectations;
    const bool expects = std::any_of(script.lines.begin(), script.lines.end(),
                                     [](const Line& l) { return l.kind == Line::Kind::Expect; });
    const GameState& s = result.game().s;
    // Reaching the goal is asked for only when the script states no expectation itself. The
    // recorded end state is not compared here; EndVerdict does that.
    if (!expects && s.GoalReached != kTrue)
        failures.push_back("the goal is not reached (HeroX " + std::to_string(s.HeroX) + ", HeroY " +
                           std::to_string(s.HeroY) + ")");
    return failures;
}

}  // namespace pelo::session
