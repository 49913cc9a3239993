#pragma once
// The player as the game's main thread sees it. Every call is queued and
// returns at once; one worker thread makes the calls, in order, on the real
// player (or a test double). Whatever the player then does (open a device,
// read a soundfont, hang inside a synthesiser), the main thread waits for it
// only when it ends, and then for a moment at most.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "sound/midi_library.h"

namespace pelo::sound {

// What the sound thread drives: effects and music, any call of which may block.
class SoundBackend : public MidiLibrary {
public:
    virtual void LoadArchive(const std::string& path) = 0;
    virtual void PlayEffect(int32_t n) = 0;

    // Asked once the calls have paused for a while: the player may stop its
    // device's work while nothing sounds and say so (true), or say that
    // something still sounds (false: it is asked again later). Wake comes
    // before the next call after a rest.
    virtual bool Rest() { return true; }
    virtual void Wake() {}
};

class SoundThread final : public MidiLibrary {
public:
    using Maker = std::function<std::unique_ptr<SoundBackend>()>;

    // How long the end waits for the worker to close the player.
    static constexpr std::chrono::milliseconds kQuitWait{500};
    // Calls held back while the worker is busy; past this the worker is stuck
    // and further calls are dropped rather than piled up.
    static constexpr size_t kMaxWaiting = 256;
    // How long the calls pause before the player is asked to rest, and then
    // how often while something still sounds.
    static constexpr std::chrono::milliseconds kRestAfter{250};

    // When the worker makes the player: at once, or when StartPlayer is
    // called (the game asks once its first frame is up). Calls made before
    // then wait for it in order.
    enum class Start { Now, WhenAsked };

    // make runs on the worker (opening a device is slow too); a null player
    // takes every call and does nothing.
    explicit SoundThread(Maker make, Start start = Start::Now, std::chrono::milliseconds quitWait = kQuitWait);
    // Queues the end and waits up to quitWait for it; a worker that is still
    // busy then is left behind with its player, never freed under it. A
    // player never started is never made.
    ~SoundThread() override;
    SoundThread(const SoundThread&) = delete;
    SoundThread& operator=(const SoundThread&) = delete;

    void StartPlayer();

    void LoadArchive(std::string path);
    // An effect still waiting when the next one comes is replaced by it: it
    // would have been cut off the moment it started.
    void PlayEffect(int32_t n);

    // Every status is AudioOk: the outcome comes later, on the worker. The
    // handle is ours, filled at once; a song that then fails to load makes
    // it a handle of no song.
    int32_t KBGMOpen(int32_t a, int32_t b) override;
    int32_t KBGMLoadFile(int32_t& handle, const char* name) override;
    int32_t KBGMPlay(int32_t handle, int32_t mode) override;
    int32_t KBGMPause() override;
    int32_t KBGMResume(int32_t handle) override;
    int32_t KBGMStop() override;
    int32_t KBGMClose() override;

    // Waits until every call queued so far has been made; false when timeout
    // passed first. For tests and measurements, never for the game.
    bool WaitIdle(std::chrono::milliseconds timeout);

private:
    struct Call;
    struct Shared;
    static void Work(const std::shared_ptr<Shared>& shared);
    void Post(Call call);

    std::shared_ptr<Shared> shared_;
    std::thread worker_;
    std::chrono::milliseconds quitWait_;
    int32_t lastHandle_ = 0;
};

}  // namespace pelo::sound
