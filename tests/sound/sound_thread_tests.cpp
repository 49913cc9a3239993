// The sound thread against players that record, stall and throw: calls arrive
// in order on the worker with the player's own handles, and a player that
// stalls never holds the caller.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "sound/sound_thread.h"

using namespace pelo::sound;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// What a player saw, shared with the test: a player left behind by the sound
// thread outlives the test's own objects.
struct Seen {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::string> calls;
    std::thread::id madeOn;
    std::string stallAt;  // the call that waits until released
    bool released = false;
    bool noteRests = false;  // rests come with pauses, which a loaded machine makes too
    int soundingFor = 0;     // rests refused before one is taken
    bool destroyed = false;

    void Release() {
        std::lock_guard hold(lock);
        released = true;
        changed.notify_all();
    }
    bool WaitDestroyed(std::chrono::milliseconds timeout) {
        std::unique_lock hold(lock);
        return changed.wait_for(hold, timeout, [&] { return destroyed; });
    }
    std::vector<std::string> Calls() {
        std::lock_guard hold(lock);
        return calls;
    }
};

class Player final : public SoundBackend {
public:
    explicit Player(std::shared_ptr<Seen> seen) : seen_(std::move(seen)) {}
    ~Player() override {
        std::lock_guard hold(seen_->lock);
        seen_->destroyed = true;
        seen_->changed.notify_all();
    }
    void LoadArchive(const std::string& path) override { Note("Archive(" + path + ")"); }
    void PlayEffect(int32_t n) override { Note("Effect(" + std::to_string(n) + ")"); }
    int32_t KBGMOpen(int32_t a, int32_t b) override {
        return Note("Open(" + std::to_string(a) + "," + std::to_string(b) + ")");
    }
    int32_t KBGMLoadFile(int32_t& handle, const char* name) override {
        // The real player gives its own numbers; a name it cannot load leaves the handle alone.
        if (name) handle = 40 + ++loads_;
        return Note(std::string("Load(") + (name ? name : "null") + ")");
    }
    int32_t KBGMPlay(int32_t handle, int32_t mode) override {
        return Note("Play(" + std::to_string(handle) + "," + std::to_string(mode) + ")");
    }
    int32_t KBGMPause() override { return Note("Pause"); }
    int32_t KBGMResume(int32_t handle) override { return Note("Resume(" + std::to_string(handle) + ")"); }
    int32_t KBGMStop() override { return Note("Stop"); }
    int32_t KBGMClose() override {
        Note("Close");
        throw std::runtime_error("closing went wrong");  // the thread carries on
    }
    bool Rest() override {
        if (!seen_->noteRests) return true;
        Note("Rest");
        std::lock_guard hold(seen_->lock);
        return seen_->soundingFor-- <= 0;
    }
    void Wake() override {
        if (seen_->noteRests) Note("Wake");
    }

private:
    int32_t Note(const std::string& call) {
        std::unique_lock hold(seen_->lock);
        seen_->calls.push_back(call);
        seen_->changed.notify_all();
        if (call == seen_->stallAt) seen_->changed.wait(hold, [&] { return seen_->released; });
        return 0;
    }

    std::shared_ptr<Seen> seen_;
    int loads_ = 0;
};

SoundThread::Maker MakePlayer(const std::shared_ptr<Seen>& seen) {
    return [seen] {
        {
            std::lock_guard hold(seen->lock);
            seen->madeOn = std::this_thread::get_id();
        }
        return std::make_unique<Player>(seen);
    };
}

using Calls = std::vector<std::string>;

TEST(SoundThread, CallsArriveInOrderWithThePlayersHandles) {
    auto seen = std::make_shared<Seen>();
    {
        SoundThread sound(MakePlayer(seen));
        int32_t song = 0, missing = 0;
        sound.LoadArchive("/games/pelo.cwv");
        sound.KBGMOpen(10, -1);
        sound.KBGMLoadFile(song, "sati.mid");
        sound.KBGMLoadFile(missing, nullptr);
        // Our handles are filled at once and never 0; the player's come later.
        EXPECT_NE(song, 0);
        EXPECT_NE(missing, 0);
        EXPECT_NE(song, missing);
        sound.KBGMPlay(song, 1);
        sound.PlayEffect(3);
        sound.KBGMPause();
        sound.KBGMResume(song);
        sound.KBGMPlay(missing, 1);   // its load failed: a handle of no song
        sound.KBGMPlay(song + 9, 1);  // never given
        sound.KBGMStop();
        sound.KBGMClose();
        sound.KBGMOpen(10, -1);  // after a player's call threw
        ASSERT_TRUE(sound.WaitIdle(5s));
        EXPECT_NE(seen->madeOn, std::this_thread::get_id());
    }
    EXPECT_EQ(seen->Calls(),
              (Calls{"Archive(/games/pelo.cwv)", "Open(10,-1)", "Load(sati.mid)", "Load(null)", "Play(41,1)",
                     "Effect(3)", "Pause", "Resume(41)", "Play(0,1)", "Play(0,1)", "Stop", "Close", "Open(10,-1)"}));
    EXPECT_TRUE(seen->destroyed);  // the end closed the player
}

TEST(SoundThread, MakesThePlayerOnlyWhenAsked) {
    auto seen = std::make_shared<Seen>();
    {
        SoundThread sound(MakePlayer(seen), SoundThread::Start::WhenAsked);
        sound.LoadArchive("pelo.cwv");
        sound.KBGMOpen(10, -1);
        EXPECT_FALSE(sound.WaitIdle(100ms));
        EXPECT_EQ(seen->madeOn, std::thread::id());
        sound.StartPlayer();
        ASSERT_TRUE(sound.WaitIdle(5s));
    }
    EXPECT_EQ(seen->Calls(), (Calls{"Archive(pelo.cwv)", "Open(10,-1)"}));

    // A game that ends before its first frame never opens the device.
    auto never = std::make_shared<Seen>();
    {
        SoundThread sound(MakePlayer(never), SoundThread::Start::WhenAsked);
        sound.KBGMOpen(10, -1);
    }
    EXPECT_EQ(never->madeOn, std::thread::id());
}

TEST(SoundThread, ThePlayerRestsWhenTheCallsPauseAndWakesForTheNext) {
    auto seen = std::make_shared<Seen>();
    seen->noteRests = true;
    seen->soundingFor = 1;  // the effect still sounds at the first asking
    {
        SoundThread sound(MakePlayer(seen));
        sound.PlayEffect(1);
        while (seen->Calls().size() < 3) std::this_thread::sleep_for(5ms);
        std::this_thread::sleep_for(2 * SoundThread::kRestAfter);  // rested: not asked again
        sound.KBGMPause();
        sound.KBGMStop();
        ASSERT_TRUE(sound.WaitIdle(5s));
        std::this_thread::sleep_for(2 * SoundThread::kRestAfter);
    }
    // Rested at the end too, and woken before the player closes.
    EXPECT_EQ(seen->Calls(), (Calls{"Effect(1)", "Rest", "Rest", "Wake", "Pause", "Stop", "Rest", "Wake"}));
}

TEST(SoundThread, AWaitingEffectIsReplacedByTheNext) {
    auto seen = std::make_shared<Seen>();
    seen->stallAt = "Effect(1)";
    {
        SoundThread sound(MakePlayer(seen));
        sound.PlayEffect(1);
        while (seen->Calls().empty()) std::this_thread::sleep_for(1ms);
        for (int n = 2; n <= 5; ++n) sound.PlayEffect(n);
        sound.KBGMPause();
        for (int n = 6; n <= 9; ++n) sound.PlayEffect(n);
        seen->Release();
        ASSERT_TRUE(sound.WaitIdle(5s));
    }
    // Each would have been cut off at once by the next; the music call keeps its place.
    EXPECT_EQ(seen->Calls(), (Calls{"Effect(1)", "Effect(5)", "Pause", "Effect(9)"}));
}

TEST(SoundThread, AStalledPlayerNeverHoldsTheCaller) {
    constexpr auto quitWait = 200ms;
    auto seen = std::make_shared<Seen>();
    seen->stallAt = "Play(41,1)";  // as a synthesiser spinning in the device's lock would
    auto sound = std::make_unique<SoundThread>(MakePlayer(seen), SoundThread::Start::Now, quitWait);
    int32_t song = 0;
    sound->KBGMOpen(10, -1);
    sound->KBGMLoadFile(song, "sati.mid");
    sound->KBGMPlay(song, 1);
    while (seen->Calls().size() < 3) std::this_thread::sleep_for(1ms);

    // A long game's worth of effects and music calls while it hangs.
    const auto start = Clock::now();
    for (int i = 0; i < 20000; ++i) {
        sound->PlayEffect(i % 10 + 1);
        sound->KBGMPause();
        sound->KBGMResume(song);
    }
    sound->KBGMStop();
    sound->KBGMClose();
    EXPECT_LT(Clock::now() - start, 2s);
    EXPECT_FALSE(sound->WaitIdle(50ms));

    // The end waits its moment and leaves the worker behind.
    const auto quit = Clock::now();
    sound.reset();
    EXPECT_LT(Clock::now() - quit, quitWait + 1s);
    EXPECT_FALSE(seen->destroyed);

    // Released, the worker gets through what was kept, no more, and ends.
    seen->Release();
    ASSERT_TRUE(seen->WaitDestroyed(5s));
    EXPECT_EQ(seen->Calls().size(), 3 + SoundThread::kMaxWaiting);
}

TEST(SoundThread, NoPlayerTakesEveryCall) {
    for (SoundThread::Maker make :
         {SoundThread::Maker{}, SoundThread::Maker{[] { return std::unique_ptr<SoundBackend>(); }},
          SoundThread::Maker{[]() -> std::unique_ptr<SoundBackend> { throw std::runtime_error("no device"); }}}) {
        SoundThread sound(make);
        int32_t song = 0;
        sound.LoadArchive("pelo.cwv");
        sound.KBGMOpen(10, -1);
        sound.KBGMLoadFile(song, "sati.mid");
        sound.KBGMPlay(song, 1);
        sound.PlayEffect(1);
        EXPECT_TRUE(sound.WaitIdle(5s));
    }
}

}  // namespace
