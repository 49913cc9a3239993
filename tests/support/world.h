#pragma once
// A small test world: a host that records what the core asks of it, and a
// stage record with every slot parked far away, corner markers that forbid
// scrolling, and whatever blocks a test places.
#include <string>
#include <utility>
#include <vector>

#include "core/game.h"
#include "frame/frame.h"
#include "frame/frame_logic.h"
#include "frame/secrets.h"
#include "frame/sequences.h"
#include "play/steps.h"
#include "stages/catalogue.h"
#include "stages/scripts.h"
#include "stages/setup.h"
#include "support/draws.h"

namespace pelo::test {

class RecordingHost : public SoundOut, public Panel, public RandomTap {
public:
    std::vector<int> effects;
    std::vector<std::pair<PanelLabel, std::string>> labels;
    std::vector<std::pair<Command, bool>> commands;
    std::vector<std::string> calls;  // Randomize / Rnd in the order asked
    float nextRnd = 0.0f;            // what a draw right after a re-seeding gives
    GameState* state = nullptr;

    void PlayEffect(int32_t n) override { effects.push_back(n); }
    void ShowLabel(PanelLabel l, const std::string& text) override { labels.emplace_back(l, text); }
    void EnableCommand(Command c, bool on) override { commands.emplace_back(c, on); }
    void Reseeded(uint32_t) override {
        calls.push_back("Randomize");
        if (state) state->RandomState = StateBeforeDraw(nextRnd);
    }
    void Drawn(float) override { calls.push_back("Rnd"); }

    int Count(int effect) const {
        int n = 0;
        for (int e : effects) n += e == effect;
        return n;
    }
    std::string LastLabel(PanelLabel l) const {
        for (auto it = labels.rbegin(); it != labels.rend(); ++it)
            if (it->first == l) return it->second;
        return {};
    }
    bool LastEnabled(Command c) const {
        for (auto it = commands.rbegin(); it != commands.rend(); ++it)
            if (it->first == c) return it->second;
        return false;
    }
};

constexpr int kTestStage = 3;  // a stage number with no script of its own

struct World {
    Game g = BuiltInGame();
    RecordingHost host;
    StageRecord record = ParkedRecord("test", kTestStage, 4000);
    GameState& s = g.s;

    World() {
        Connect(g, host);
        host.state = &s;
        s.PendingStage = kNoPendingStage;  // as start-up leaves it
        // Markers that leave the view where it is: left/up need X < 15 / Y < 12,
        // right/down need X > 272 / Y > 309.
        At(record.blocks, 0, 16, 300);
        At(record.blocks, 1, 272, 300);
    }

    void Block(int slot, int x, int y) { At(record.blocks, slot, x, y); }
    // A row of blocks from slot `first`, 32 apart.
    void Row(int first, int count, int x, int y) { Run(record.blocks, first, first + count - 1, x, y, 32, 0); }

    // Sets the record up with the heroine at (x, y), settled as after a frame
    // of play: not carried by any lift.
    void Start(int x, int y) {
        record.start = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
        SetUpStage(g, record);
        s.Ride120 = s.Ride118 = s.Ride116 = 3;
        s.FrameTick = 1;
    }

    // One whole frame as the loop runs it: logic, scrolling, drawing.
    void Frame() { RunFrame(g, GameSheets()); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
};

}  // namespace pelo::test
