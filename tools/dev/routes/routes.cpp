#include "routes.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <sstream>

#include "core/tuning.h"
#include "stages/catalogue.h"

namespace pelo::routes {
namespace {

// The largest |d| whose square a window still takes.
constexpr int Reach(long long window) {
    int d = 0;
    while (static_cast<long long>(d + 1) * (d + 1) <= window) ++d;
    return d;
}
constexpr int kSpikeReachX = Reach(kSpikeSide);
constexpr int kSpikeReachY = Reach(kSpikeHeight);

// In the air, under the player's steering: not on the ivy, and neither dying
// nor walking into the goal.
bool Aloft(const GameState& s) {
    return Playing(s) && s.Dying != kTrue && s.GoalReached != kTrue && s.Airborne == kTrue && s.OnIvy == kFalse;
}

// The record in play, found again from the state: a bonus stage keeps the
// number of the stage before it, so those two are told apart by their markers.
const StageRecord* RecordInPlay(const GameState& s) {
    if (s.BonusDraw < kFirstBonusDraw) return FindStage(s.StageNo);
    for (const StageRecord* r : {&BonusStageA(), &BonusStageB()})
        if (s.BlockX[1] - s.BlockX[0] == r->blocks[1].x - r->blocks[0].x &&
            s.BlockY[1] - s.BlockY[0] == r->blocks[1].y - r->blocks[0].y)
            return r;
    return nullptr;
}

int16_t Narrow(int v) {
    return static_cast<int16_t>(
        std::clamp(v, int{std::numeric_limits<int16_t>::min()}, int{std::numeric_limits<int16_t>::max()}));
}

// From the play area to the record's own coordinates, as the stage file and
// the map give them: the view has moved the world by marker 0's offset.
struct Placing {
    bool placed = false;
    int ox = 0, oy = 0;
    Placing(const GameState& s, const StageRecord* known) {
        const StageRecord* r = known ? known : RecordInPlay(s);
        placed = r != nullptr;
        if (r) {
            ox = s.BlockX[0] - r->blocks[0].x;
            oy = s.BlockY[0] - r->blocks[0].y;
        }
    }
    Pos Place(int x, int y) const { return {Narrow(x - ox), Narrow(y - oy)}; }
};

Flight::End HowItEnds(const GameState& s) {
    if (s.Dying == kTrue) return Flight::End::Dies;
    if (!Playing(s) || s.GoalReached == kTrue) return Flight::End::PlayStops;
    if (s.OnIvy == kTrue) return Flight::End::Ivy;
    return Flight::End::Stands;
}

}  // namespace

int SpikeMargin(int dx, int dy) { return std::max(std::abs(dx) - kSpikeReachX, std::abs(dy) - kSpikeReachY); }

bool InView(int x, int y) {
    // The picture is kSpan square about its centre; the play area shows 0 to kPlayArea - 1.
    constexpr int kHalf = kSpan / 2;
    auto shows = [](int c) { return c - kHalf < kPlayArea && c - kHalf + kSpan > 0; };
    return shows(x) && shows(y);
}

const char* KindName(Flight::Kind kind) {
    switch (kind) {
        case Flight::Kind::Jump: return "jump";
        case Flight::Kind::Spring: return "spring";
        case Flight::Kind::Drop: return "drop";
    }
    return "?";
}

const char* EndName(Flight::End end) {
    switch (end) {
        case Flight::End::Stands: return "stands";
        case Flight::End::Ivy: return "ivy";
        case Flight::End::Dies: return "dies";
        case Flight::End::PlayStops: return "stops";
        case Flight::End::Unfinished: return "unfinished";
    }
    return "?";
}

FlightMeter::FlightMeter(const GameState& before, const StageRecord* record) : record_(record), previous_(before) {}

void FlightMeter::After(const GameState& s) {
    ++frame_;
    const bool aloft = Aloft(s);
    // Take-off: what the last picture before this frame showed, or, when
    // play has only just begun (a stage set up in this frame), its first.
    if (aloft && !open_) Begin(Playing(previous_) ? previous_ : s, s);
    if (open_) {
        // The offsets the frame's own contact test compared, before the view moved.
        const Placing place(s, record_);
        open_->flight.placed = open_->flight.placed && place.placed;
        for (int i = 0; i < kSpikes; ++i) {
            Approach& a = open_->approaches[i];
            const int m = SpikeMargin(s.SpikeDX[i], s.SpikeDY[i]);
            if (m < a.margin) a = {i, m, frame_, place.Place(s.SpikeX[i], s.SpikeY[i])};
        }
        // A spring met in the air throws her on: the flight goes on.
        if (s.InJump == kTrue && previous_.InJump == kFalse && open_->flight.first < frame_) ++open_->flight.throws;
        if (!aloft) Take(s, HowItEnds(s));
    }
    previous_ = s;
}

void FlightMeter::Finish() {
    if (open_) Take(previous_, Flight::End::Unfinished);
}

void FlightMeter::Begin(const GameState& takeOff, const GameState& s) {
    Open o;
    o.flight.first = frame_;
    o.flight.stage = takeOff.StageNo;
    const Placing place(takeOff, record_);
    o.flight.placed = place.placed;
    o.flight.from = place.Place(takeOff.HeroX, takeOff.HeroY);
    o.flight.kind = s.SpringLaunch == kTrue ? Flight::Kind::Spring
                    : s.InJump == kTrue     ? Flight::Kind::Jump
                                            : Flight::Kind::Drop;
    for (int i = 0; i < kSpikes; ++i) o.seen[i] = InView(takeOff.SpikeX[i], takeOff.SpikeY[i]);
    open_ = o;
}

void FlightMeter::Take(const GameState& s, Flight::End end) {
    Flight f = open_->flight;
    f.last = frame_;
    f.end = end;
    const Placing place(s, record_);
    f.to = place.Place(s.HeroX, s.HeroY);
    f.placed = f.placed && place.placed;
    for (int i = 0; i < kSpikes; ++i) {
        const Approach& a = open_->approaches[i];
        if (a.margin < f.nearest.margin) {
            f.nearest = a;
            f.nearestSeen = open_->seen[i];
        }
        if (!open_->seen[i] && a.margin < f.unseen.margin) f.unseen = a;
    }
    flights_.push_back(f);
    open_.reset();
}

std::vector<Problem> Problems(const Report& report) {
    std::vector<Problem> problems;
    for (const Flight& f : report.flights)
        if (f.Breaks())
            problems.push_back(
                {f.first, f.unseen.frame, f.stage, f.unseen.spike, f.unseen.at, f.placed, f.unseen.margin});
    return problems;
}

Report Measure(session::Session& session, const session::Script& script, std::optional<long> frames,
               const StageRecord* record) {
    session::ScriptPlayer player(script, session);
    FlightMeter meter(session.State(), record);
    long total = 0;
    for (const session::Line& line : script.lines)
        if (line.kind == session::Line::Kind::Hold) total += line.count;
    const long count = frames.value_or(total);
    for (long frame = 0; frame < count; ++frame) {
        player.Advance();
        session.Frame();
        player.AfterFrame();
        meter.After(session.State());
    }
    player.Finish();
    meter.Finish();
    return {meter.Flights(), player.Failures()};
}

Report Measure(const session::Script& script, const session::Options& options) {
    session::Session session(session::StartOf(options));
    return Measure(session, script, options.frames, options.pack ? options.pack->Stage(options.stage) : nullptr);
}

namespace {

std::string Spot(Pos p, bool placed) { return std::to_string(p.x) + "," + std::to_string(p.y) + (placed ? "" : "*"); }

std::string Spike(const Approach& a) {
    if (a.spike < 0) return "-";
    std::string text(1, 's');  // appended: GCC 12 warns falsely on a literal put in front of a temporary
    text += std::to_string(a.spike) + " " + std::to_string(a.margin);
    return text;
}

// How the flight began, and "+N" for the springs that threw her on.
std::string How(const Flight& f) {
    std::string text = KindName(f.kind);
    if (f.throws > 0) text.append("+").append(std::to_string(f.throws));
    return text;
}

std::string Pad(std::string text, size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

}  // namespace

std::string Table(const std::string& title, const Report& report, bool all) {
    std::ostringstream out;
    Approach nearest, unseen;
    int breaks = 0;
    for (const Flight& f : report.flights) {
        if (f.nearest.margin < nearest.margin) nearest = f.nearest;
        if (f.unseen.margin < unseen.margin) unseen = f.unseen;
        breaks += f.Breaks();
    }
    out << title << '\n';
    for (const std::string& note : report.notes) out << "  note: " << note << '\n';
    if (all || breaks > 0)
        out << "  " << Pad("frames", 12) << Pad("stage", 6) << Pad("kind", 9) << Pad("take-off", 12) << Pad("end", 12)
            << Pad("how", 11) << Pad("nearest", 14) << Pad("unseen", 9) << '\n';
    for (const Flight& f : report.flights) {
        if (!all && !f.Breaks()) continue;
        out << "  " << Pad(std::to_string(f.first) + "-" + std::to_string(f.last), 12)
            << Pad(std::to_string(f.stage), 6) << Pad(How(f), 9) << Pad(Spot(f.from, f.placed), 12)
            << Pad(Spot(f.to, f.placed), 12) << Pad(EndName(f.end), 11)
            << Pad(Spike(f.nearest) + (f.nearest.spike < 0 ? ""
                                       : f.nearestSeen     ? " seen"
                                                           : " unseen"),
                   14)
            << Pad(Spike(f.unseen), 9);
        if (f.Breaks())
            out << "BREAKS: s" << f.unseen.spike << " at " << Spot(f.unseen.at, f.placed) << ", frame "
                << f.unseen.frame;
        out << '\n';
    }
    out << "  " << report.flights.size() << " flights; nearest spike " << Spike(nearest) << " px, nearest unseen "
        << Spike(unseen) << " px; " << breaks << " break the rule (an unseen spike within " << kUnseenClearance
        << " px)\n";
    return out.str();
}

}  // namespace pelo::routes
