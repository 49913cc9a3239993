// The quiet period of the frequent effects, and the music calls each moment
// of a game makes, recorded.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "sound/effects.h"
#include "sound/midi_library.h"

using namespace pelo::sound;

namespace {

TEST(SoundLock, HoldsBackLandingAndDonutForFourTicks)
{
    int16_t lock = 0, ticks = 1;
    for (int n = 1; n <= 10; ++n)
        EXPECT_TRUE(EffectWanted(n, lock)) << n;

    SetSoundLock(lock);
    for (int n = 1; n <= 10; ++n)
        EXPECT_EQ(EffectWanted(n, lock), n != EffectLanding && n != EffectDonut) << n;

    // Set between two ticks: ends on the 4th tick, so 240 to 320 ms later.
    TickSoundLock(lock, ticks);
    TickSoundLock(lock, ticks);
    SetSoundLock(lock);  // setting again does not restart the count
    TickSoundLock(lock, ticks);
    EXPECT_EQ(lock, -1);
    TickSoundLock(lock, ticks);
    EXPECT_EQ(lock, 0);
    EXPECT_EQ(ticks, 1);
    EXPECT_TRUE(EffectWanted(EffectDonut, lock));

    // Ticks while clear count nothing.
    TickSoundLock(lock, ticks);
    EXPECT_EQ(ticks, 1);
}

class Recorder : public MidiLibrary {
public:
    std::vector<std::string> calls;
    int32_t KBGMOpen(int32_t a, int32_t b) override
    {
        return Log("Open(" + std::to_string(a) + "," + std::to_string(b) + ")");
    }
    int32_t KBGMLoadFile(int32_t& handle, const char* name) override
    {
        handle = 7;
        return Log(std::string("LoadFile(") + name + ")");
    }
    int32_t KBGMPlay(int32_t h, int32_t m) override
    {
        return Log("Play(" + std::to_string(h) + "," + std::to_string(m) + ")");
    }
    int32_t KBGMPause() override { return Log("Pause"); }
    int32_t KBGMResume(int32_t h) override { return Log("Resume(" + std::to_string(h) + ")"); }
    int32_t KBGMStop() override { return Log("Stop"); }
    int32_t KBGMClose() override { return Log("Close"); }

    std::vector<std::string> Take() { return std::exchange(calls, {}); }

private:
    int32_t Log(std::string s)
    {
        calls.push_back(std::move(s));
        return 0;
    }
};

using Calls = std::vector<std::string>;

TEST(MusicMoments, AGameFromStartUpToQuit)
{
    Recorder midi;
    int32_t handle = 0;

    // Start-up sets up the title before it opens the library.
    MusicAtTitle(midi);
    MusicAtStartUp(midi, handle);
    EXPECT_EQ(midi.Take(), (Calls{"Stop", "Open(10,-1)", "LoadFile(sati.mid)"}));

    // Start: the title set-up, stage 1, then the song.
    MusicAtTitle(midi);
    MusicAtStart(midi, handle);
    EXPECT_EQ(midi.Take(), (Calls{"Stop", "Play(7,1)"}));

    MusicAtPause(midi);
    MusicAtResume(midi, handle);
    EXPECT_EQ(midi.Take(), (Calls{"Pause", "Resume(7)"}));

    // Panic pauses only from play; a second press finds the game paused.
    MusicAtPanic(midi, 0);
    MusicAtPanic(midi, 4);
    MusicAtPanic(midi, 3);  // title screen
    MusicAtPanic(midi, 2);  // death sequence
    EXPECT_EQ(midi.Take(), (Calls{"Pause"}));

    // Back to the title.
    MusicAtTitle(midi);
    EXPECT_EQ(midi.Take(), (Calls{"Stop"}));

    // Restart: close for the new copy, then this window unloads.
    MusicAtRestart(midi);
    MusicAtUnload(midi);
    EXPECT_EQ(midi.Take(), (Calls{"Close", "Stop", "Close", "Close"}));

    // Quit and the close box: the unload alone.
    MusicAtUnload(midi);
    EXPECT_EQ(midi.Take(), (Calls{"Stop", "Close", "Close"}));
}

}  // namespace
