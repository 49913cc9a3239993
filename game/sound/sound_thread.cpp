#include "sound/sound_thread.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>

namespace pelo::sound {

struct SoundThread::Call {
    enum Kind { Archive, Effect, Open, Load, Play, Pause, Resume, Stop, Close, Quit };
    Call() = default;
    Call(Kind k, int32_t a_ = 0, int32_t b_ = 0, std::optional<std::string> text_ = {})
        : kind(k), a(a_), b(b_), text(std::move(text_)) {}

    Kind kind = Quit;
    int32_t a = 0, b = 0;
    std::optional<std::string> text;  // the archive's path, the song's name (none: a null name)
};

// Everything the two threads share; the worker holds it too, so a worker left
// behind at the end never touches freed memory.
struct SoundThread::Shared {
    std::mutex lock;
    std::condition_variable wake;     // the worker: a call is waiting
    std::condition_variable settled;  // the main thread: the worker is idle or gone
    std::deque<Call> waiting;
    bool started = false;   // the player may be made
    bool quitting = false;  // the end is queued
    bool busy = true;       // making a call, or the player, right now
    bool gone = false;
    Maker make;
};

namespace {

template <class Call>
void Make(SoundBackend& player, const Call& call, std::map<int32_t, int32_t>& handles) {
    // Our handles stand for the player's; one it never gave names no song.
    auto theirs = [&](int32_t ours) {
        const auto it = handles.find(ours);
        return it == handles.end() ? 0 : it->second;
    };
    using C = Call;
    switch (call.kind) {
        case C::Archive: player.LoadArchive(*call.text); break;
        case C::Effect: player.PlayEffect(call.a); break;
        case C::Open: player.KBGMOpen(call.a, call.b); break;
        case C::Load: {
            int32_t handle = 0;  // stays 0, no song, when the load fails
            player.KBGMLoadFile(handle, call.text ? call.text->c_str() : nullptr);
            handles[call.a] = handle;
            break;
        }
        case C::Play: player.KBGMPlay(theirs(call.a), call.b); break;
        case C::Pause: player.KBGMPause(); break;
        case C::Resume: player.KBGMResume(theirs(call.a)); break;
        case C::Stop: player.KBGMStop(); break;
        case C::Close: player.KBGMClose(); break;
        case C::Quit: break;
    }
}

// A call that throws is dropped: a fault in the sound never stops the game.
template <class F>
void Quietly(F&& f) {
    try {
        f();
    } catch (...) {}
}

}  // namespace

void SoundThread::Work(const std::shared_ptr<Shared>& shared) {
    std::unique_ptr<SoundBackend> player;
    bool make;
    {
        std::unique_lock lock(shared->lock);
        shared->wake.wait(lock, [&] { return shared->started || shared->quitting; });
        make = shared->started && shared->make;
    }
    if (make) Quietly([&] { player = shared->make(); });
    std::map<int32_t, int32_t> handles;
    bool resting = false;
    for (;;) {
        Call call;
        bool askRest = false;
        {
            std::unique_lock lock(shared->lock);
            shared->busy = false;
            if (shared->waiting.empty()) shared->settled.notify_all();
            auto more = [&] { return !shared->waiting.empty(); };
            if (resting || !player)
                shared->wake.wait(lock, more);
            else
                askRest = !shared->wake.wait_for(lock, kRestAfter, more);
            if (!askRest) {
                call = std::move(shared->waiting.front());
                shared->waiting.pop_front();
                shared->busy = true;
            }
        }
        if (askRest) {
            Quietly([&] { resting = player->Rest(); });
            continue;
        }
        if (call.kind == Call::Quit) break;
        if (!player) continue;
        if (resting) Quietly([&] { player->Wake(); });
        resting = false;
        Quietly([&] { Make(*player, call, handles); });
    }
    if (resting && player) Quietly([&] { player->Wake(); });
    Quietly([&] { player.reset(); });  // closes the device
    std::lock_guard lock(shared->lock);
    shared->gone = true;
    shared->settled.notify_all();
}

SoundThread::SoundThread(Maker make, Start start, std::chrono::milliseconds quitWait)
    : shared_(std::make_shared<Shared>()), quitWait_(quitWait) {
    shared_->make = std::move(make);
    shared_->started = start == Start::Now;
    worker_ = std::thread(Work, shared_);
}

void SoundThread::StartPlayer() {
    std::lock_guard lock(shared_->lock);
    shared_->started = true;
    shared_->wake.notify_one();
}

SoundThread::~SoundThread() {
    bool gone;
    {
        std::unique_lock lock(shared_->lock);
        shared_->quitting = true;
        shared_->waiting.push_back({Call::Quit});
        shared_->wake.notify_all();
        gone = shared_->settled.wait_for(lock, quitWait_, [&] { return shared_->gone; });
    }
    if (gone)
        worker_.join();
    else
        worker_.detach();  // stuck in the player: the process ends around it
}

void SoundThread::Post(Call call) {
    std::lock_guard lock(shared_->lock);
    auto& waiting = shared_->waiting;
    if (call.kind == Call::Effect && !waiting.empty() && waiting.back().kind == Call::Effect) {
        waiting.back() = std::move(call);
        return;
    }
    if (waiting.size() >= kMaxWaiting) return;
    waiting.push_back(std::move(call));
    shared_->wake.notify_one();
}

bool SoundThread::WaitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(shared_->lock);
    return shared_->settled.wait_for(lock, timeout,
                                     [&] { return shared_->gone || (shared_->waiting.empty() && !shared_->busy); });
}

void SoundThread::LoadArchive(std::string path) { Post({Call::Archive, 0, 0, std::move(path)}); }
void SoundThread::PlayEffect(int32_t n) { Post({Call::Effect, n}); }

int32_t SoundThread::KBGMOpen(int32_t a, int32_t b) {
    Post({Call::Open, a, b});
    return 0;
}

int32_t SoundThread::KBGMLoadFile(int32_t& handle, const char* name) {
    // Never 0, and wrapping after 2^32 loads rather than overflowing.
    lastHandle_ = static_cast<int32_t>(static_cast<uint32_t>(lastHandle_) + 1);
    if (lastHandle_ == 0) lastHandle_ = 1;
    handle = lastHandle_;
    Post({Call::Load, handle, 0, name ? std::optional<std::string>(name) : std::nullopt});
    return 0;
}

int32_t SoundThread::KBGMPlay(int32_t handle, int32_t mode) {
    Post({Call::Play, handle, mode});
    return 0;
}

int32_t SoundThread::KBGMPause() {
    Post({Call::Pause});
    return 0;
}

int32_t SoundThread::KBGMResume(int32_t handle) {
    Post({Call::Resume, handle});
    return 0;
}

int32_t SoundThread::KBGMStop() {
    Post({Call::Stop});
    return 0;
}

int32_t SoundThread::KBGMClose() {
    Post({Call::Close});
    return 0;
}

}  // namespace pelo::sound
