/*
 * Turns command line options and a text script into a repeatable run of the game, with time that
 * moves only when a frame has run. ParseArgs and ParseScript fill Options and Script and return an
 * empty string on success or the message to show. RunScript then sets up the game and, before each
 * frame, takes script lines until one asks for frames to pass. Field names are checked while
 * parsing, so the run reads them without testing for failure. One key table serves both the
 * script's letters and the events sent to the game.
 */
#include "sim.h"

#include <charconv>
#include <istream>
#include <ostream>
#include <sstream>

#include "flow/commands.h"
#include "flow/frame.h"
#include "flow/input.h"
#include "flow/status_tick.h"
#include "stages/catalogue.h"
#include "stages/setup.h"

namespace pelo::sim {
namespace {

// In simulated milliseconds, so how often the status ticks per frame depends on --wait.
constexpr uint32_t kStatusTickMs = 80;

// Accepts the text only if all of it is a number that fits T. "30ms", " 30" and "+30" are refused,
// and on failure value keeps what it had.
template <class T>
bool ParseNumber(const std::string& text, T& value) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc{} && ptr == end && !text.empty();
}

// Empty text gives no parts, and a separator at the end adds none: "a,b," gives two. An empty part
// in the middle is kept, so "a,,b" gives three.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, sep)) parts.push_back(part);
    return parts;
}

// A host on simulated time; everything else it is asked to do is ignored.
class SimHost : public Host {
public:
    explicit SimHost(int32_t wait) : wait_(wait) {}
    // Stands still during a frame; RunScript moves it on by the wait between frames.
    uint32_t TickCount() override { return now; }
    void ReadSettings(GameState& s) override {
        s.WaitMs = wait_;
        s.InputMode = 0;
    }
    uint32_t now = 0;

private:
    int32_t wait_;
};

// The order of the rows is also the order in which simultaneous key events reach the game.
constexpr struct {
    char letter;
    uint8_t bit;
    int code;
} kKeyTable[] = {
    {'L', kL, key::Left}, {'R', kR, key::Right}, {'U', kU, key::Up}, {'D', kD, key::Down}, {'J', kJ, key::Space}};

// Sends only the changes between two key sets, all releases before any press. From L to RJ the
// game gets Left up, Right down, Space down; a key in both sets gets no event and stays held.
void DeliverKeys(GameState& s, uint8_t from, uint8_t to) {
    for (const auto& k : kKeyTable)
        if ((from & k.bit) && !(to & k.bit)) KeyUp(s, k.code);
    for (const auto& k : kKeyTable)
        if (!(from & k.bit) && (to & k.bit)) KeyDown(s, k.code);
}

}  // namespace

// Reads from left to right, so a repeated option takes its last value. Options ahead of a bad one
// have already been stored in o when the message is returned.
std::string ParseArgs(const std::vector<std::string>& args, Options& o) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value, so the outer loop does not read it again as an option. Whatever
        // comes next is taken, even text that starts with dashes.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--json") {
            o.json = true;
        } else if (a == "--stage" || a == "--frames" || a == "--wait" || a == "--seed" || a == "--bonus" ||
                   a == "--input" || a == "--trace" || a == "--png") {
            if (!value(v)) return "option " + a + " needs a value";
            if (a == "--stage") {
                if (!ParseNumber(v, o.stage) || o.stage < 0 || o.stage > 32767) return "bad stage number: " + v;
            } else if (a == "--frames") {
                // Parsed into a plain number first because o.frames is optional: left unset, it
                // means the length of the script.
                long n = 0;
                if (!ParseNumber(v, n) || n < 0) return "bad frame count: " + v;
                o.frames = n;
            } else if (a == "--wait") {
                if (!ParseNumber(v, o.wait) || o.wait < 0) return "bad wait: " + v;
            } else if (a == "--seed") {
                if (!ParseNumber(v, o.seed)) return "bad seed: " + v;
            } else if (a == "--bonus") {
                if (v != "A" && v != "B") return "bad bonus stage (A or B): " + v;
                o.bonus = v[0];
            } else if (a == "--input") {
                o.input = v;
            } else if (a == "--trace") {
                o.trace = Split(v, ',');
                // A default state is enough to try the names on, and a mistyped field is refused
                // before any frame runs.
                GameState probe;
                for (const std::string& field : o.trace) {
                    long long ignored = 0;
                    if (!ReadField(probe, field, ignored)) return "unknown trace field: " + field;
                }
            } else {
                o.png = v;
            }
        } else {
            return "unknown option: " + a;
        }
    }
    return {};
}

// Stops at the first bad line and names it by number, counted from 1 with blank lines and comments
// included. Lines already read stay in script.
std::string ParseScript(std::istream& in, Script& script) {
    std::string text;
    int lineNo = 0;
    while (std::getline(in, text)) {
        ++lineNo;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        // Must come before comments are cut off, as it starts with # too. Only the first line can
        // hold options; later on "#!" is a plain comment.
        if (lineNo == 1 && text.rfind("#!", 0) == 0) {
            std::istringstream words(text.substr(2));
            for (std::string w; words >> w;) script.args.push_back(w);
            continue;
        }
        // Also ahead of the comment cut, and only at the very start of a line: in "10 L #expect
        // ..." the expectation is dropped as a comment.
        if (text.rfind("#expect", 0) == 0) {
            std::istringstream words(text.substr(7));
            for (std::string w; words >> w;) {
                const auto eq = w.find('=');
                Line line{Line::Kind::Expect, 0, 0, w.substr(0, eq), 0, lineNo};
                long long ignored = 0;
                // The missing = is tested first, since npos + 1 wraps to 0 and would hand the
                // whole word to the number parser.
                if (eq == std::string::npos || !ParseNumber(w.substr(eq + 1), line.value) ||
                    !ReadField(GameState{}, line.word, ignored))
                    return "line " + std::to_string(lineNo) + ": bad expectation: " + w;
                script.lines.push_back(line);
            }
            continue;
        }
        if (const auto hash = text.find('#'); hash != std::string::npos) text.resize(hash);
        std::istringstream words(text);
        std::string first, second, extra;
        if (!(words >> first)) continue;  // blank or comment
        words >> second;
        // Exactly two words are allowed, so keys held together are written as one: "10 LR", not
        // "10 L R".
        if (words >> extra || second.empty())
            return "line " + std::to_string(lineNo) + ": expected COUNT KEYS or menu COMMAND";
        if (first == "menu") {
            if (second != "start" && second != "pause" && second != "title" && second != "summon")
                return "line " + std::to_string(lineNo) + ": unknown menu command: " + second;
            script.lines.push_back({Line::Kind::Menu, 0, 0, second, 0, lineNo});
            continue;
        }
        Line line{Line::Kind::Hold, 0, 0, {}, 0, lineNo};
        // A count of 0 is allowed: its key change is delivered with no frame of its own, so "0 J"
        // and then "5 -" press and release Space before the same frame.
        if (!ParseNumber(first, line.count) || line.count < 0 || line.count > 100000000)
            return "line " + std::to_string(lineNo) + ": bad frame count: " + first;
        if (second != "-") {
            for (char c : second) {
                uint8_t bit = 0;
                for (const auto& k : kKeyTable)
                    if (k.letter == c) bit = k.bit;
                // No row has an empty bit, so 0 means that the letter was not found. Small letters
                // are refused, and so is a - among other keys.
                if (!bit) return "line " + std::to_string(lineNo) + ": bad key '" + std::string(1, c) + "'";
                line.keys |= bit;
            }
        }
        script.lines.push_back(line);
    }
    return {};
}

// Failed expectations are gathered in result and do not stop the run; the returned string is
// empty. The game stays in result for the caller to look at afterwards.
std::string RunScript(const Options& o, const Script& script, Result& result, std::ostream* trace) {
    Game& g = result.game;
    SimHost host(o.wait);
    g.host = &host;
    g.s.RandomState = o.seed & kRandomMask;
    const Sheets& sheets = GameSheets();

    StartUp(g);
    // Stage 0 leaves the game as start-up left it. A bonus stage is set up after this one, so it
    // is the one played when both are given.
    if (o.stage != 0) Guarded([&] { SetUpStage(g, StageByNumber(o.stage)); });
    if (o.bonus) {
        g.s.BonusDraw = o.bonus == 'A' ? 45 : 48;
        Guarded([&] { SetUpStage(g, o.bonus == 'A' ? BonusStageA() : BonusStageB()); });
    }

    // The trace is comma-separated: one row of field names, then one row of values after each
    // frame.
    if (trace && !o.trace.empty()) {
        for (size_t i = 0; i < o.trace.size(); ++i) *trace << (i ? "," : "") << o.trace[i];
        *trace << '\n';
    }

    long total = 0;
    for (const Line& line : script.lines)
        if (line.kind == Line::Kind::Hold) total += line.count;
    // "10 L" and "5 -" make 15 frames. With --frames 20 the last five go on with the keys of the
    // last line; with fewer than 15 the run is cut short.
    const long frames = o.frames.value_or(total);

    uint32_t lastTick = 0;
    uint8_t held = 0;
    size_t next = 0;
    long remaining = 0;  // frames left on the current hold line
    for (long frame = 0; frame < frames; ++frame) {
        // Between frames: menu commands, key changes, expectations of the script.
        while (remaining == 0 && next < script.lines.size()) {
            const Line& line = script.lines[next++];
            if (line.kind == Line::Kind::Menu) {
                Guarded([&] {
                    if (line.word == "start")
                        StartCommand(g);
                    else if (line.word == "pause")
                        PauseCommand(g);
                    else if (line.word == "title")
                        BackToTitleCommand(g);
                    else
                        SummonCommand(g);
                });
            } else if (line.kind == Line::Kind::Expect) {
                long long value = 0;
                ReadField(g.s, line.word, value);
                // An expectation sees the state left by the last frame and by the menu and key
                // lines just before it.
                if (value != line.value)
                    result.failedExpectations.push_back("line " + std::to_string(line.lineNo) + ": " + line.word +
                                                        " is " + std::to_string(value) + ", expected " +
                                                        std::to_string(line.value));
            } else {
                DeliverKeys(g.s, held, line.keys);
                held = line.keys;
                remaining = line.count;
            }
        }
        // Stays at 0 when the script has run out but more frames were asked for.
        if (remaining > 0) --remaining;

        RunFrame(g, sheets);
        host.now += static_cast<uint32_t>(o.wait);
        // Adding 80 instead of copying the clock carries the remainder over. At a wait of 30 the
        // ticks follow frames 3, 6 and 8 (90, 180 and 240 ms); at 200, the first frame brings two.
        while (host.now - lastTick >= kStatusTickMs) {
            Guarded([&] { StatusTick(g); });
            lastTick += kStatusTickMs;
        }
        RefreshFps(g.s, host.now);

        if (trace && !o.trace.empty()) {
            for (size_t i = 0; i < o.trace.size(); ++i) {
                long long value = 0;
                ReadField(g.s, o.trace[i], value);
                *trace << (i ? "," : "") << value;
            }
            *trace << '\n';
        }
    }
    // Expectations written after the last hold line are checked at the end.
    for (; next < script.lines.size(); ++next) {
        const Line& line = script.lines[next];
        if (line.kind != Line::Kind::Expect) continue;
        long long value = 0;
        ReadField(g.s, line.word, value);
        if (value != line.value)
            result.failedExpectations.push_back("line " + std::to_string(line.lineNo) + ": " + line.word + " is " +
                                                std::to_string(value) + ", expected " + std::to_string(line.value));
    }
    // The game outlives this function but host does not, so the pointer must be changed before
    // returning.
    g.host = &Game::NullHost();
    return {};
}

}  // namespace pelo::sim
