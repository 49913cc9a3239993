#include "proof/search.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "core/tuning.h"
#include "proof/distance.h"
#include "proof/ground.h"
#include "stages/stage_record.h"

namespace pelo::proof {
namespace {

using session::kD;
using session::kJ;
using session::kL;
using session::kR;
using session::kU;
using Moment = session::Session::Moment;

// The moves tried from every node: keys held for a chunk of frames, a jump
// tapped for one frame, and a longer wait (for a lift, a spike to pass).
std::vector<std::vector<Hold>> Moves(int chunk) {
    std::vector<std::vector<Hold>> moves = {{{0, 5 * chunk}}};
    for (int keys : {0, int{kR}, int{kL}, int{kJ}, kR | kJ, kL | kJ, int{kU}, int{kD}, kU | kR, kU | kL})
        moves.push_back({{static_cast<uint8_t>(keys), chunk}});
    for (int side : {0, int{kR}, int{kL}})
        moves.push_back({{static_cast<uint8_t>(side | kJ), 1}, {static_cast<uint8_t>(side), chunk - 1}});
    return moves;
}

// How finely situations are told apart. The search starts coarse; when it has
// run out of places to go without reaching the target, something it needed
// was taken for a situation already met, and it looks again finer: half the
// grain, and more of the situations a coarse key holds told apart by the fine.
struct Fineness {
    int grain;
    int variants;  // situations kept for each coarse key
};
constexpr int kRungs = 4;
Fineness Rung(int grain, int rung) { return {std::max(1, grain >> rung), 2 << (2 * rung)}; }

bool Reached(const Target& t, const GameState& s, const World& world) {
    if (t.goal) return s.GoalReached == kTrue;
    if (s.Dying == kTrue || s.PlayPhase != kPlaying) return false;
    const Place hero = world.Hero(s);
    if (std::abs(hero.x - t.at.x) > t.r || std::abs(hero.y - t.at.y) > t.r) return false;
    return t.any || (s.Airborne == kFalse && s.InJump == kFalse) || s.OnIvy == kTrue;
}

// A node of the search: how it was reached from its parent.
struct Node {
    int32_t parent = -1;  // -1: the start
    uint8_t move = 0;
    uint8_t frames = 0;  // frames of the move run (fewer when the target was touched)
};

struct Open {
    double priority;
    uint64_t order;  // ties go to the older node, so the search is the same every time
    uint32_t node;
    std::unique_ptr<Moment> at;
};

struct Later {
    bool operator()(const Open& a, const Open& b) const {
        return a.priority != b.priority ? a.priority > b.priority : a.order > b.order;
    }
};

std::vector<Hold> Unwind(const std::vector<Node>& nodes, int32_t node, const std::vector<std::vector<Hold>>& moves) {
    std::vector<Hold> backwards;
    for (int32_t n = node; n >= 0; n = nodes[static_cast<size_t>(n)].parent) {
        const Node& at = nodes[static_cast<size_t>(n)];
        std::vector<Hold> part;
        int left = at.frames;
        for (const Hold& h : moves[at.move]) {
            const int f = std::min(left, h.frames);
            if (f > 0) part.push_back({h.keys, f});
            left -= f;
        }
        backwards.insert(backwards.end(), part.rbegin(), part.rend());
    }
    std::vector<Hold> holds;
    for (auto h = backwards.rbegin(); h != backwards.rend(); ++h) Append(holds, *h);
    return holds;
}

// Frames to the target as the distance maps reckon them: with the drink if
// she has it, else the better of going there as she is and going by the drink.
class Guide {
public:
    Guide(const GameState& start, const Ground& ground, const World& world, Place to)
        : world_(world),
          plain_(start, ground, to, false),
          powered_(start, ground, to, true),
          drink_(world.In(start, start.DrinkX, start.DrinkY)) {
        if (start.PoweredUp != kTrue && start.DrinkX != kTakenDrinkX) {
            toDrink_.emplace(start, ground, drink_, false);
            if (!toDrink_->Reaches(world.Hero(start))) toDrink_.reset();
        }
    }
    double Frames(const GameState& s) const {
        const Place hero = world_.Hero(s);
        if (s.PoweredUp == kTrue) return powered_.From(hero);
        const double plain = plain_.From(hero);
        return toDrink_ ? std::min(plain, toDrink_->From(hero) + powered_.From(drink_)) : plain;
    }

private:
    const World& world_;
    DistanceMap plain_, powered_;
    Place drink_;
    std::optional<DistanceMap> toDrink_;
};

// One leg's search at one fineness, from the frontier to the target.
class Leg {
public:
    Leg(session::Session& session, const World& world, const Guide& guide, const Settings& o, Fineness fineness,
        const std::vector<std::vector<Hold>>& moves, std::vector<Node>& nodes, Stats& stats)
        : session_(session),
          world_(world),
          guide_(guide),
          o_(o),
          fineness_(fineness),
          moves_(moves),
          nodes_(nodes),
          stats_(stats) {}

    // The ways that reach the target (at most `want`), or none when the leg
    // ran out of places to go or of frames (`spent` says which).
    std::vector<std::pair<uint32_t, Moment>> Run(const Target& t, const std::vector<std::pair<uint32_t, Moment>>& from,
                                                 size_t want, long& spent, const Progress& progress, size_t leg) {
        GameState& s = session_.State();
        const long legStart = from.front().second.frames;
        for (const auto& [node, at] : from) {
            Meet(world_.KeyOf(at.state, at.held, fineness_.grain));
            Push(node, at, legStart);
        }
        std::vector<std::pair<uint32_t, Moment>> reached;
        const size_t seenBefore = stats_.seen;
        long enough = o_.budget;  // once the target is reached, more ways are sought for as long again
        while (!open_.empty() && reached.size() < want && spent < enough) {
            std::pop_heap(open_.begin(), open_.end(), Later{});
            const Open next = std::move(open_.back());
            open_.pop_back();
            ++stats_.expanded;
            for (size_t m = 0; m < moves_.size() && reached.size() < want; ++m) {
                session_.Restore(*next.at);
                bool hit = false;
                int run = 0;
                for (const Hold& h : moves_[m]) {
                    session_.Hold(h.keys);
                    for (int f = 0; f < h.frames && !hit && s.Dying != kTrue; ++f) {
                        session_.Frame(std::nullopt, false);  // the state is all a search looks at
                        ++run;
                        hit = Reached(t, s, world_);
                    }
                    if (hit || s.Dying == kTrue) break;
                }
                spent += run;
                stats_.frames += run;
                if (!hit && (s.Dying == kTrue || s.PlayPhase != kPlaying)) continue;
                if (session_.Frames() - legStart > o_.legFrames) continue;
                if (!Meet(world_.KeyOf(s, session_.Held(), fineness_.grain))) continue;
                nodes_.push_back({static_cast<int32_t>(next.node), static_cast<uint8_t>(m), static_cast<uint8_t>(run)});
                const auto node = static_cast<uint32_t>(nodes_.size() - 1);
                if (hit) {
                    if (reached.empty()) enough = std::min(o_.budget, 2 * spent);
                    reached.emplace_back(node, session_.Save());
                } else {
                    Push(node, session_.Save(), legStart);
                }
            }
            if (open_.size() > o_.open) {
                // Forget the worse half of the open nodes (sorted, the best come last).
                std::sort_heap(open_.begin(), open_.end(), Later{});
                open_.erase(open_.begin(), open_.begin() + static_cast<long>(open_.size() / 2));
                std::make_heap(open_.begin(), open_.end(), Later{});
            }
            stats_.peakOpen = std::max(stats_.peakOpen, open_.size());
            stats_.seen = seenBefore + seen_.size();
            stats_.peakBytes = std::max(stats_.peakBytes, Bytes());
            if (progress && stats_.expanded % 20000 == 0) progress(leg, stats_);
        }
        stats_.seen = seenBefore + seen_.size();
        exhausted_ = open_.empty();
        return reached;
    }

    bool Exhausted() const { return exhausted_; }

private:
    // True, and the situation kept, when it is new at this fineness.
    bool Meet(const World::Key& k) {
        if (seen_.count(k.fine)) return false;
        int& n = variants_[k.coarse];
        if (n >= fineness_.variants) return false;
        ++n;
        seen_.insert(k.fine);
        return true;
    }

    // Weighted A*: frames spent plus a greedy multiple of the frames the guide
    // reckons are left.
    void Push(uint32_t node, const Moment& at, long legStart) {
        const double priority = static_cast<double>(at.frames - legStart) + o_.weight * guide_.Frames(at.state);
        open_.push_back({priority, order_++, node, std::make_unique<Moment>(at)});
        std::push_heap(open_.begin(), open_.end(), Later{});
    }

    size_t Bytes() const {
        constexpr size_t kEntry = 4 * sizeof(uint64_t);  // a hash table's entry, roughly
        return open_.size() * (sizeof(Open) + sizeof(Moment)) + nodes_.size() * sizeof(Node) +
               (seen_.size() + variants_.size()) * kEntry;
    }

    session::Session& session_;
    const World& world_;
    const Guide& guide_;
    const Settings& o_;
    const Fineness fineness_;
    const std::vector<std::vector<Hold>>& moves_;
    std::vector<Node>& nodes_;
    Stats& stats_;
    std::vector<Open> open_;
    std::unordered_set<uint64_t> seen_;
    std::unordered_map<uint64_t, int> variants_;
    uint64_t order_ = 0;
    bool exhausted_ = false;
};

}  // namespace

void Append(std::vector<Hold>& holds, Hold h) {
    if (!holds.empty() && holds.back().keys == h.keys)
        holds.back().frames += h.frames;
    else
        holds.push_back(h);
}

Found Search(session::Session& session, const std::vector<Target>& route, const Settings& o, Stats& stats,
             const Progress& progress) {
    GameState& s = session.State();
    if (o.withoutDrink) s.DrinkX = kTakenDrinkX;  // as if already drunk
    if (o.withoutCrate)
        s.CrateX = s.CrateY = kWarpPark;  // parked out of the world, as records park what they leave out
    const World world(s);
    const Ground ground = Survey(session, world);
    const GameState start = s;
    const std::vector<std::vector<Hold>> moves = Moves(o.chunk);

    Found found;
    std::vector<Node> nodes = {Node{}};
    std::vector<std::pair<uint32_t, Moment>> frontier = {{0, session.Save()}};
    int32_t lastReached = -1;
    for (size_t leg = 0; leg < route.size(); ++leg) {
        found.leg = leg;
        const Target& t = route[leg];
        const Guide guide(start, ground, world, t.goal ? world.In(start, start.GoalX, start.GoalY) : t.at);
        const size_t want = t.goal ? 1 : static_cast<size_t>(std::max(1, o.keep));
        std::vector<std::pair<uint32_t, Moment>> reached;
        long spent = 0;
        for (int rung = 0; rung < kRungs && reached.empty() && spent < o.budget; ++rung) {
            stats.rung = std::max(stats.rung, rung);
            Leg search(session, world, guide, o, Rung(o.grain, rung), moves, nodes, stats);
            reached = search.Run(t, frontier, want, spent, progress, leg);
            if (!search.Exhausted()) break;  // out of frames, or there
        }
        if (reached.empty()) {
            found.lastAt = world.Hero(frontier.front().second.state);
            if (lastReached >= 0) found.toLast = Unwind(nodes, lastReached, moves);
            return found;
        }
        lastReached = static_cast<int32_t>(reached.front().first);
        found.legs.push_back({reached.front().second.frames, reached.size(), stats});
        frontier = std::move(reached);
    }
    found.reached = true;
    found.holds = Unwind(nodes, lastReached, moves);
    for (const Hold& h : found.holds) found.frames += h.frames;
    session.Restore(frontier.front().second);
    return found;
}

}  // namespace pelo::proof
