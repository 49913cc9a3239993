// The music calls each moment of a game makes, recorded.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "commands/commands.h"
#include "frame/frame.h"
#include "music/music.h"
#include "stages/catalogue.h"
#include "stages/setup.h"

namespace pelo {
namespace {

class Recorder : public SoundOut {
public:
    std::vector<std::string> calls;
    void OpenMusic() override {
        calls.push_back("Open(" + std::to_string(kMusicOpenArgs[0]) + "," + std::to_string(kMusicOpenArgs[1]) + ")");
    }
    void LoadSong(int32_t& handle, const char* name) override {
        handle = 7;
        calls.push_back(std::string("LoadFile(") + name + ")");
    }
    void PlaySong(int32_t h) override {
        calls.push_back("Play(" + std::to_string(h) + "," + std::to_string(kSongPlayMode) + ")");
    }
    void PauseMusic() override { calls.push_back("Pause"); }
    void ResumeSong(int32_t h) override { calls.push_back("Resume(" + std::to_string(h) + ")"); }
    void StopMusic() override { calls.push_back("Stop"); }
    void CloseMusic() override { calls.push_back("Close"); }

    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

using Calls = std::vector<std::string>;

TEST(MusicMoments, AGameFromStartUpToQuit) {
    Recorder host;
    Game g = BuiltInGame();
    Connect(g, host);

    // Start-up sets up the title before it opens the library.
    StartUp(g);
    EXPECT_EQ(host.Take(), (Calls{"Stop", "Open(10,-1)", "LoadFile(sati.mid)"}));

    // Start: the title set-up, stage 1, then the song.
    StartCommand(g);
    EXPECT_EQ(host.Take(), (Calls{"Stop", "Play(7,1)"}));

    PauseCommand(g);
    PauseCommand(g);
    EXPECT_EQ(host.Take(), (Calls{"Pause", "Resume(7)"}));

    // Panic pauses only from play; a second press finds the game paused.
    PanicCommand(g);
    PanicCommand(g);
    EXPECT_EQ(host.Take(), (Calls{"Pause"}));
    for (Phase phase : {kTitle, kDyingPhase}) {
        g.s.PlayPhase = phase;
        PanicCommand(g);
    }
    EXPECT_EQ(host.Take(), Calls{});

    BackToTitleCommand(g);
    EXPECT_EQ(host.Take(), (Calls{"Stop"}));

    // Restart: close for the new copy, then this window unloads.
    RestartCommand(g);
    UnloadCommand(g);
    EXPECT_EQ(host.Take(), (Calls{"Close", "Stop", "Close", "Close"}));
}

}  // namespace
}  // namespace pelo
