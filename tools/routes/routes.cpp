#include "routes.h"

#include <algorithm>
#include <cstdlib>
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

bool Falling(const GameState& s) {
    return Playing(s) && s.Dying != kTrue && s.GoalReached != kTrue && s.Airborne == kTrue && s.InJump == kFalse &&
           s.OnIvy == kFalse;
}

// The record in play, found again from the state: a bonus stage keeps the
// number of the stage before it, so those two are told apart by their markers.
// A stage map is the record in play whatever number it runs under.
const StageRecord* RecordInPlay(const GameState& s, const StageRecord* map) {
    if (map) return map;
    if (s.BonusDraw < kFirstBonusDraw) return FindStage(s.StageNo);
    for (const StageRecord* r : {&BonusStageA(), &BonusStageB()})
        if (s.BlockX[1] - s.BlockX[0] == r->blocks[1].x - r->blocks[0].x &&
            s.BlockY[1] - s.BlockY[0] == r->blocks[1].y - r->blocks[0].y)
            return r;
    return nullptr;
}

// Her centre in the record's own coordinates, as the stage file and the map
// give them; in play-area ones when the record is not known.
Pos Place(const GameState& s, const StageRecord* map, bool& placed) {
    const StageRecord* r = RecordInPlay(s, map);
    placed = r != nullptr;
    const int ox = r ? s.BlockX[0] - r->blocks[0].x : 0;
    const int oy = r ? s.BlockY[0] - r->blocks[0].y : 0;
    return {static_cast<int16_t>(s.HeroX - ox), static_cast<int16_t>(s.HeroY - oy)};
}

Fall::End HowItEnds(const GameState& s) {
    if (s.Dying == kTrue) return Fall::End::Dies;
    if (!Playing(s) || s.GoalReached == kTrue) return Fall::End::PlayStops;
    if (s.OnIvy == kTrue) return Fall::End::Ivy;
    if (s.InJump == kTrue) return Fall::End::Thrown;
    return Fall::End::Stands;
}

}  // namespace

int SpikeMargin(int dx, int dy) { return std::max(std::abs(dx) - kSpikeReachX, std::abs(dy) - kSpikeReachY); }

bool InView(int x, int y) { return x >= 0 && x < kPlayArea && y >= 0 && y < kPlayArea; }

const char* EndName(Fall::End end) {
    switch (end) {
        case Fall::End::Stands: return "stands";
        case Fall::End::Ivy: return "ivy";
        case Fall::End::Thrown: return "thrown";
        case Fall::End::Dies: return "dies";
        case Fall::End::PlayStops: return "stops";
        case Fall::End::Unfinished: return "unfinished";
    }
    return "?";
}

FallMeter::FallMeter(const GameState& before, const StageRecord* map) : previous_(before), map_(map) {}

void FallMeter::After(const GameState& s) {
    ++frame_;
    const bool falling = Falling(s);
    if (falling && !open_) {
        // Take-off: what the last picture before this frame showed, or, when
        // play has only just begun (a stage set up in this frame), its first.
        const GameState& from = Playing(previous_) ? previous_ : s;
        Open o;
        o.fall.first = frame_;
        o.fall.stage = from.StageNo;
        o.fall.from = Place(from, map_, o.fall.placed);
        for (int i = 0; i < kSpikes; ++i) o.seen[i] = InView(from.SpikeX[i], from.SpikeY[i]);
        o.margins.fill(kFar);
        open_ = o;
    }
    if (open_) {
        // The offsets the frame's own contact test compared, before the view moved.
        for (int i = 0; i < kSpikes; ++i)
            open_->margins[i] = std::min(open_->margins[i], SpikeMargin(s.SpikeDX[i], s.SpikeDY[i]));
        if (!falling) {
            open_->fall.end = HowItEnds(s);
            Take(s);
        }
    }
    previous_ = s;
}

void FallMeter::Finish() {
    if (open_) Take(previous_);
}

void FallMeter::Take(const GameState& s) {
    Fall f = open_->fall;
    f.last = frame_;
    bool placed = false;
    f.to = Place(s, map_, placed);
    f.placed = f.placed && placed;
    for (int i = 0; i < kSpikes; ++i) {
        const int m = open_->margins[i];
        if (m < f.nearest.margin) {
            f.nearest = {i, m};
            f.nearestSeen = open_->seen[i];
        }
        if (!open_->seen[i] && m < f.unseen.margin) f.unseen = {i, m};
    }
    falls_.push_back(f);
    open_.reset();
}

Report Measure(const session::Script& script, const session::Options& o) {
    session::Session session(session::StartOf(o));
    session::ScriptPlayer player(script, session);
    FallMeter meter(session.State(), o.record ? &*o.record : nullptr);
    long total = 0;
    for (const session::Line& line : script.lines)
        if (line.kind == session::Line::Kind::Hold) total += line.count;
    const long frames = o.frames.value_or(total);
    for (long frame = 0; frame < frames; ++frame) {
        player.Advance();
        session.Frame();
        player.AfterFrame();
        meter.After(session.State());
    }
    player.Finish();
    meter.Finish();
    return {meter.Falls(), player.Failures()};
}

namespace {

std::string Spot(Pos p, bool placed) { return std::to_string(p.x) + "," + std::to_string(p.y) + (placed ? "" : "*"); }

std::string Spike(const Nearest& n) {
    if (n.spike < 0) return "-";
    std::string text(1, 's');  // appended: GCC 12 warns falsely on a literal put in front of a temporary
    text += std::to_string(n.spike) + " " + std::to_string(n.margin);
    return text;
}

std::string Pad(std::string text, size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

}  // namespace

std::string Table(const std::string& title, const Report& report, bool all) {
    std::ostringstream out;
    Nearest nearest, unseen;
    int breaks = 0;
    for (const Fall& f : report.falls) {
        if (f.nearest.margin < nearest.margin) nearest = f.nearest;
        if (f.unseen.margin < unseen.margin) unseen = f.unseen;
        breaks += f.Breaks();
    }
    out << title << '\n';
    for (const std::string& note : report.notes) out << "  note: " << note << '\n';
    if (all || breaks > 0)
        out << "  " << Pad("frames", 12) << Pad("stage", 6) << Pad("take-off", 12) << Pad("end", 12) << Pad("how", 11)
            << Pad("nearest", 14) << Pad("unseen", 9) << '\n';
    for (const Fall& f : report.falls) {
        if (!all && !f.Breaks()) continue;
        out << "  " << Pad(std::to_string(f.first) + "-" + std::to_string(f.last), 12)
            << Pad(std::to_string(f.stage), 6) << Pad(Spot(f.from, f.placed), 12) << Pad(Spot(f.to, f.placed), 12)
            << Pad(EndName(f.end), 11)
            << Pad(Spike(f.nearest) + (f.nearest.spike < 0 ? ""
                                       : f.nearestSeen     ? " seen"
                                                           : " unseen"),
                   14)
            << Pad(Spike(f.unseen), 9) << (f.Breaks() ? "BREAKS" : "") << '\n';
    }
    out << "  " << report.falls.size() << " falls; nearest spike " << Spike(nearest) << " px, nearest unseen "
        << Spike(unseen) << " px; " << breaks << " break the rule (an unseen spike within " << kUnseenClearance
        << " px)\n";
    return out.str();
}

}  // namespace pelo::routes
