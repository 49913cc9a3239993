#pragma once
// Falls along a recorded route, measured against the spikes.
//
// A fall runs from the first frame in which she is in the air and not rising
// (she walked off a ledge, or a jump passed its top or hit a ceiling) to the
// frame in which that ends: she stands, takes the ivy, is thrown again by a
// spring, dies, or play stops (goal, stage change). Over every frame of it,
// the landing frame included, each spike's margin is how far she was outside
// its contact window at the contact test, in pixels along the axis that keeps
// them apart (1 is a near miss, 0 or less a touch). Take-off is the picture
// shown just before the fall's first frame, when the player last decided (the
// fall's own first picture when play begins with it, as at a stage's start); a
// spike is in view there when its centre lies inside the play area, so at
// least half of it shows.
//
// The rule: a spike that comes within kUnseenClearance of her on a fall must
// have been in view at take-off.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/game.h"
#include "session/script.h"
#include "stages/stage_record.h"

namespace pelo::routes {

constexpr int kUnseenClearance = 12;  // pixels beyond contact for a spike she could not see
constexpr int kFar = 9999;            // the margin of a fall with no spike to measure

// Pixels outside the spike contact window for a spike at (dx, dy) from her.
int SpikeMargin(int dx, int dy);
// The spike's centre is inside the play area.
bool InView(int x, int y);

struct Nearest {
    int spike = -1;  // slot, or -1 for none
    int margin = kFar;
};

struct Fall {
    enum class End { Stands, Ivy, Thrown, Dies, PlayStops, Unfinished };
    long first = 0;  // frame numbers, counted from 1 as the frames are played
    long last = 0;
    int stage = 0;
    bool placed = false;  // from and to are record coordinates (else play-area ones)
    Pos from, to;         // her centre at take-off and where the fall ended
    End end = End::Unfinished;
    Nearest nearest;  // any spike
    bool nearestSeen = false;
    Nearest unseen;  // spikes not in view at take-off
    bool Breaks() const { return unseen.margin < kUnseenClearance; }
};
const char* EndName(Fall::End end);

// Fed the state after every frame, keeps the falls.
class FallMeter {
public:
    // `before`: the state the first frame starts from; `map`: the stage map
    // in play, whose coordinates the falls are told in (else the game's own).
    explicit FallMeter(const GameState& before, const StageRecord* map = nullptr);
    void After(const GameState& s);
    // Closes a fall still open when the run ends.
    void Finish();
    const std::vector<Fall>& Falls() const { return falls_; }

private:
    struct Open {
        Fall fall;
        std::array<bool, kSpikes> seen{};
        std::array<int, kSpikes> margins{};
    };
    void Take(const GameState& s);
    long frame_ = 0;
    bool falling_ = false;
    GameState previous_;
    const StageRecord* map_;
    std::optional<Open> open_;
    std::vector<Fall> falls_;
};

struct Report {
    std::vector<Fall> falls;
    std::vector<std::string> notes;  // where the replay left its recorded path, and the like
};

// Plays the script as the runner does, from the start `options` give, and
// measures its falls.
Report Measure(const session::Script& script, const session::Options& options);

// A table of the falls, and a last line that sums them up.
std::string Table(const std::string& title, const Report& report, bool all);

}  // namespace pelo::routes
