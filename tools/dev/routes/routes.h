#pragma once
// Flights along a recorded route, measured against the spikes.
//
// A flight is every stretch of frames she spends in the air: a jump or a drop
// off a ledge, and the throws of every spring she meets on the way (a spring
// is not ground: falling onto one throws her whatever the player does), to
// the frame she stands, takes the ivy, dies, or play stops (goal, stage
// change). Over every frame of it, the last included, each spike's margin is
// how far she was outside its contact window at the contact test, in pixels
// along the axis that keeps them apart (1 is a near miss, 0 or less a touch).
//
// Take-off is the picture shown just before the flight's first frame, when
// the player last decided: the one she stood in before a jump or a drop (the
// flight's own first picture when play begins with it, as at a stage's
// start). A spike is in view there when any of its picture shows in the play
// area, where the game's own state had it: the scroller moves the world, not
// a camera, so its coordinates are the view's.
//
// The rule: a spike that comes within kUnseenClearance of her in a flight must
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
constexpr int kFar = 9999;            // the margin of a flight with no spike to measure

// Pixels outside the spike contact window for a spike at (dx, dy) from her.
int SpikeMargin(int dx, int dy);
// Any of the picture of a spike centred there shows in the play area.
bool InView(int x, int y);

// One spike's closest approach over a flight.
struct Approach {
    int spike = -1;  // slot, or -1 for none
    int margin = kFar;
    long frame = 0;  // the frame of it, counted from 1 as the frames are played
    Pos at;          // where the spike was after that frame, in the stage's coordinates
};

struct Flight {
    enum class Kind { Jump, Spring, Drop };
    enum class End { Stands, Ivy, Dies, PlayStops, Unfinished };
    long first = 0;  // frame numbers, counted from 1 as the frames are played
    long last = 0;
    int stage = 0;
    // Positions are in the stage's own coordinates, as its record and map
    // give them (else in the play area's).
    bool placed = false;
    Pos from, to;            // her centre at take-off and where the flight ended
    Kind kind = Kind::Drop;  // how it began
    int throws = 0;          // springs that threw her on in the air
    End end = End::Unfinished;
    Approach nearest;  // any spike
    bool nearestSeen = false;
    Approach unseen;  // spikes not in view at take-off
    bool Breaks() const { return unseen.margin < kUnseenClearance; }
};
const char* KindName(Flight::Kind kind);
const char* EndName(Flight::End end);

// Fed the state after every frame, keeps the flights.
class FlightMeter {
public:
    // `before`: the state the first frame starts from. `record`: the stage in
    // play, for a run that stays on one stage the catalogue does not hold
    // (a player's map); without it the record is found from the state.
    explicit FlightMeter(const GameState& before, const StageRecord* record = nullptr);
    void After(const GameState& s);
    // Closes a flight still open when the run ends.
    void Finish();
    const std::vector<Flight>& Flights() const { return flights_; }

private:
    struct Open {
        Flight flight;
        std::array<bool, kSpikes> seen{};
        std::array<Approach, kSpikes> approaches{};
    };
    void Begin(const GameState& takeOff, const GameState& s);
    void Take(const GameState& s, Flight::End end);
    const StageRecord* record_;
    long frame_ = 0;
    GameState previous_;
    std::optional<Open> open_;
    std::vector<Flight> flights_;
};

struct Report {
    std::vector<Flight> flights;
    std::vector<std::string> notes;  // where the replay left its recorded path, and the like
};

// A flight that breaks the rule: which spike, where and when it came closest.
struct Problem {
    long takeOff = 0;  // the flight's first frame
    long frame = 0;    // the frame of the closest approach
    int stage = 0;
    int spike = 0;  // slot
    Pos at;         // the spike then, in the stage's coordinates (play-area ones unless placed)
    bool placed = false;
    int margin = 0;  // pixels beyond contact; kUnseenClearance or more passes
};
std::vector<Problem> Problems(const Report& report);

// Plays the script into the session frame by frame, as the replay runner
// does, and measures its flights: `frames` of them, or as many as the script
// holds. `record` as for FlightMeter.
Report Measure(session::Session& session, const session::Script& script, std::optional<long> frames = std::nullopt,
               const StageRecord* record = nullptr);
// The same from the start `options` give.
Report Measure(const session::Script& script, const session::Options& options);

// A table of the flights, and a last line that sums them up.
std::string Table(const std::string& title, const Report& report, bool all);

}  // namespace pelo::routes
