// Effects and the MIDI stand-in on the real mixer, under SDL's dummy driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>
#include <unistd.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include "core/effects.h"
#include "music/music.h"
#include "songs.h"
#include "sound/audio.h"
#include "sound/midi_library.h"
#include "sound/sound_archive.h"
#include "sound/sound_thread.h"

namespace fs = std::filesystem;
using namespace pelo::sound;
using namespace std::chrono_literals;

namespace {

// A fresh folder for one test, removed afterwards.
struct TempDir {
    fs::path path;
    // The tag and process id keep folders apart. Whatever an earlier run left under the same name
    // is removed first, so the test starts from an empty folder.
    explicit TempDir(const char* tag)
        : path(fs::temp_directory_path() / (std::string("pelo-") + tag + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
};

// Runs the test body from another current folder.
struct InFolder {
    // Taken before the constructor body changes folder. Declare an InFolder after the TempDir it
    // enters: it is then destroyed first, and the process has left the folder by the time that is
    // removed.
    fs::path saved = fs::current_path();
    explicit InFolder(const fs::path& p) { fs::current_path(p); }
    ~InFolder() { fs::current_path(saved); }
};

// The temporary stream is closed at the end of the statement, so the bytes are written out when
// this returns and can be loaded at once.
void WriteBytes(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// Every call in the order the game can never make, and then some.
void CallEverythingOutOfOrder(Audio& audio, int32_t& handle) {
    // Starts with calls made before this function has opened anything, and closes twice in a row.
    audio.KBGMStop();
    audio.KBGMPause();
    audio.KBGMResume(handle);
    audio.KBGMPlay(handle, 1);
    audio.KBGMClose();
    audio.KBGMClose();
    // A load straight after the closes, with no open in between.
    audio.KBGMLoadFile(handle, pelo::kSongName);
    audio.KBGMOpen(10, -1);
    // A second open with no close before it, followed by loads with a null and an empty name.
    audio.KBGMOpen(10, -1);
    audio.KBGMLoadFile(handle, nullptr);
    audio.KBGMLoadFile(handle, "");
    audio.KBGMResume(handle);
    // A number other than the current handle, to see that a wrong one does no harm.
    audio.KBGMPlay(handle + 1, 1);
    audio.KBGMStop();
    audio.KBGMClose();
    audio.KBGMClose();
}

TEST(Effects, OurEffectsPlayAndEachCutsOffTheLast) {
    SoundBank bank;
    ASSERT_EQ(LoadSoundArchive(PELO_PROGRAM_DIR "/pelo.cwv", bank), 0);
    Audio audio;
    ASSERT_TRUE(audio.HasDevice());

    Mix_Chunk* before = nullptr;
    for (int n = 1; n <= 10; ++n) {
        EXPECT_EQ(audio.PlayEffect(bank, n), AudioOk) << n;
        EXPECT_TRUE(audio.EffectPlaying()) << n;
        // A different chunk on channel 0 shows that the new effect took the place of the last one
        // instead of being mixed in on another channel. As before starts out null, the first round
        // checks that there is a chunk at all.
        EXPECT_NE(Mix_GetChunk(0), before) << n;
        before = Mix_GetChunk(0);
    }
    // The death tune is long enough to be cut off by the warning pip.
    audio.PlayEffect(bank, pelo::kDeathSound);
    // Long enough for the tune to be under way when the pip arrives. The silence checked 300 ms
    // later then means the pip has ended and the tune did not carry on.
    std::this_thread::sleep_for(100ms);
    audio.PlayEffect(bank, pelo::kSummonWarning);
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(audio.EffectPlaying());

    // Numbers that name no sound are silent and leave the playing one alone.
    audio.PlayEffect(bank, pelo::kDeathSound);
    // The bank holds ten sounds, so 11 is the first number past its end; the extreme values would
    // show up a missing range check before indexing.
    for (int n : {0, 11, 99, 100, -1, INT_MIN, INT_MAX}) EXPECT_NE(audio.PlayEffect(bank, n), AudioOk) << n;
    EXPECT_TRUE(audio.EffectPlaying());

    // Pushing is requested every frame: each request must return at once, far
    // sooner than its 110 ms sound lasts.
    const auto start = std::chrono::steady_clock::now();
    // If each call waited for its sound, 200 of them would take 200 x 110 ms = 22 s, and the
    // average would be far over the 25 ms allowed below.
    for (int i = 0; i < 200; ++i) audio.PlayEffect(bank, pelo::kPushSound);
    const auto perCall = (std::chrono::steady_clock::now() - start) / 200;
    EXPECT_LT(perCall, 25ms);
    std::printf("PlayEffect: %lld us a call\n", static_cast<long long>(perCall / 1us));
}

TEST(Effects, AWaveWeDidNotMakePlaysFromAnArchiveOfOurTool) {
    const char* wave = "/usr/share/sounds/alsa/Front_Center.wav";
    if (!fs::exists(wave)) GTEST_SKIP() << wave << " is not installed";
    TempDir dir("alsa");
    const fs::path archive = dir.path / "pelo.cwv";
    // The archive is written by the packing tool itself, so this also checks that tool and loader
    // agree on the format.
    const std::string pack = std::string(PELO_SOUNDGEN) + " pack " + archive.string() + " " + wave;
    ASSERT_EQ(std::system(pack.c_str()), 0);

    SoundBank bank;
    ASSERT_EQ(LoadSoundArchive(archive.string(), bank), 0);
    ASSERT_EQ(bank.SoundCount, 1);
    // The wave is stored whole, header included, so the stored length equals the size of the file.
    EXPECT_EQ(bank.SoundLength[1], int32_t(fs::file_size(wave)));
    Audio audio;
    EXPECT_EQ(audio.PlayEffect(bank, 1), AudioOk);
    // Checking after a pause shows that the sound is really being played and was not just accepted
    // and dropped.
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(audio.EffectPlaying());  // about 1.4 s of speech
}

TEST(Effects, BrokenOrMissingSoundsAreSilent) {
    SoundBank empty;
    SoundBank broken;
    // Filled in by hand instead of by the loader, so that lengths and data can disagree in ways a
    // failed load may leave behind.
    broken.SoundCount = 4;
    broken.SoundLength[1] = 5;
    broken.SoundData[1] = {'h', 'e', 'l', 'l', 'o'};
    broken.SoundLength[2] = 64;
    broken.SoundData[2].assign(64, 0);  // a column a failed load left as zeros
    broken.SoundLength[3] = 1000;       // announced, never read
    // Carries the RIFF and WAVE tags but no format or sample chunk, so there is nothing to play.
    // The explicit 24 is needed because the literal contains zero bytes, and the string would
    // otherwise stop at the first of them.
    const std::string riffJunk("RIFF\x14\0\0\0WAVEjunk\x04\0\0\0abcd", 24);
    broken.SoundData[4].assign(riffJunk.begin(), riffJunk.end());
    broken.SoundLength[4] = int32_t(riffJunk.size());
    Audio audio;
    for (int n = 0; n <= 4; ++n) {
        EXPECT_NE(audio.PlayEffect(empty, n), AudioOk) << n;
        EXPECT_NE(audio.PlayEffect(broken, n), AudioOk) << n;
    }
    EXPECT_FALSE(audio.EffectPlaying());
}

TEST(Effects, NoDeviceMeansSilenceNotFailure) {
    // Copied into a string because a later setenv may invalidate the pointer that getenv returned.
    const std::string saved = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        // The inner scope destroys the Audio before the driver variable is put back.
        SoundBank bank;
        ASSERT_EQ(LoadSoundArchive(PELO_PROGRAM_DIR "/pelo.cwv", bank), 0);
        Audio audio(PELO_PROGRAM_DIR);
        EXPECT_FALSE(audio.HasDevice());
        // Sound 3 exists in this bank, so the missing device is the only reason left for refusing
        // it.
        EXPECT_EQ(audio.PlayEffect(bank, 3), AudioNoDevice);
        int32_t handle = 0;
        audio.KBGMStop();
        audio.KBGMOpen(10, -1);
        audio.KBGMLoadFile(handle, pelo::kSongName);
        audio.KBGMPlay(handle, 1);
        CallEverythingOutOfOrder(audio, handle);
        audio.KBGMStop();
        audio.KBGMClose();
        audio.KBGMClose();
    }
    ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
}

TEST(Music, PlaysPausesResumesAndStopsTheSong) {
    TempDir elsewhere("cwd");
    InFolder cwd(elsewhere.path);  // the song is found in the program folder
    Audio audio(PELO_PROGRAM_DIR);
    int32_t handle = 0;

    audio.KBGMStop();  // before the library is open
    audio.KBGMOpen(10, -1);
    audio.KBGMLoadFile(handle, pelo::kSongName);
    ASSERT_TRUE(audio.SongLoaded());
    // Loading alone must not start the song.
    EXPECT_EQ(Mix_PlayingMusic(), 0);

    audio.KBGMPlay(handle, 1);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    audio.KBGMPause();
    // The second pause must change nothing; treated as a toggle, it would set the song going
    // again.
    audio.KBGMPause();
    EXPECT_EQ(Mix_PausedMusic(), 1);
    audio.KBGMResume(handle);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_EQ(audio.MusicState(), Audio::Music::Playing);

    // Paused, then back to the title, then a new game: playing, not paused.
    audio.KBGMPause();
    audio.KBGMStop();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    audio.KBGMResume(handle);  // nothing to resume
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    audio.KBGMPlay(handle, 1);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    // The pause taken before the stop must not carry over into the new playback.
    EXPECT_EQ(Mix_PausedMusic(), 0);

    audio.KBGMClose();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    audio.KBGMStop();
    audio.KBGMClose();
    audio.KBGMClose();
    audio.KBGMPlay(handle, 1);  // closed: nothing sounds
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST(Music, StandInSurvivesAnyOrderOfCalls) {
    TempDir elsewhere("cwd");
    InFolder cwd(elsewhere.path);
    Audio audio(PELO_PROGRAM_DIR);
    int32_t handle = 0;
    CallEverythingOutOfOrder(audio, handle);

    // The seed is fixed and the standard defines the sequence of mt19937, so a failure at a given
    // call number can be repeated.
    std::mt19937 pick(20240613);
    for (int i = 0; i < 400; ++i) {
        // Out of twenty, open, load and close get one chance each; play, pause, resume and stop
        // get three each; the remaining five go to play with random arguments.
        switch (pick() % 20) {
            case 0: audio.KBGMOpen(10, -1); break;
            case 1: audio.KBGMLoadFile(handle, pelo::kSongName); break;  // slow: rare
            case 2:
            case 3:
            case 4: audio.KBGMPlay(handle, 1); break;
            case 5:
            case 6:
            case 7: audio.KBGMPause(); break;
            case 8:
            case 9:
            case 10: audio.KBGMResume(handle); break;
            case 11:
            case 12:
            case 13: audio.KBGMStop(); break;
            case 14: audio.KBGMClose(); break;
            default: audio.KBGMPlay(int32_t(pick()), int32_t(pick())); break;
        }
        // SDL_mixer reports paused music as still playing, so Paused has to count as sounding
        // here.
        const bool sounding = audio.MusicState() == Audio::Music::Playing || audio.MusicState() == Audio::Music::Paused;
        // Compared after each call, not once at the end, so the message names the first call after
        // which the player's state and the mixer disagree.
        ASSERT_EQ(Mix_PlayingMusic() != 0, sounding) << "call " << i;
        ASSERT_EQ(Mix_PausedMusic() != 0, audio.MusicState() == Audio::Music::Paused) << "call " << i;
    }
    audio.KBGMStop();
    audio.KBGMClose();
    audio.KBGMClose();
}

TEST(Music, BareNameIsLookedForHereFirstThenInTheProgramFolder) {
    TempDir here("here"), program("program");
    InFolder cwd(here.path);
    Audio audio(program.path.string());
    int32_t handle = 0;
    audio.KBGMOpen(10, -1);

    // Nowhere: no song, no crash, the handle untouched.
    EXPECT_NE(audio.KBGMLoadFile(handle, pelo::kSongName), AudioOk);
    EXPECT_EQ(handle, 0);
    audio.KBGMPlay(handle, 1);
    EXPECT_EQ(Mix_PlayingMusic(), 0);

    // Only in the program folder.
    fs::copy_file(PELO_PROGRAM_DIR "/sati.mid", program.path / pelo::kSongName);
    EXPECT_EQ(audio.KBGMLoadFile(handle, pelo::kSongName), AudioOk);
    EXPECT_NE(handle, 0);

    // A file of that name here wins, even when it is no song at all.
    WriteBytes(here.path / pelo::kSongName, "not a song");
    // A fresh variable, since handle is nonzero by now and could not show that the failed load
    // left its argument alone.
    int32_t second = 0;
    // The program folder still holds a good copy, so this failure proves that a bad file found
    // first ends the search.
    EXPECT_NE(audio.KBGMLoadFile(second, pelo::kSongName), AudioOk);
    EXPECT_EQ(second, 0);
    audio.KBGMStop();
    audio.KBGMClose();
    audio.KBGMClose();
}

// A standard MIDI file with one 0.3 s note.
std::string ShortSong() {
    // The division in the header is F0, 240 ticks to a quarter note. With no tempo event the MIDI
    // default of 0.5 s a quarter applies, so 144 ticks last 144 / 240 x 0.5 = 0.3 s.
    const char track[] =
        "\x00\xC0\x00"          // piano
        "\x00\x90\x3C\x60"      // note on
        "\x81\x10\x80\x3C\x00"  // 144 ticks later: off
        "\x00\xFF\x2F\x00";
    // The length of 21 is given because of the embedded zeros: 14 bytes of header chunk, 4 of
    // track tag and the upper 3 bytes of the big-endian track length. The next line adds the low
    // byte, here 16; both uses of sizeof leave out the literal's terminator.
    std::string s("MThd\0\0\0\x06\0\0\0\x01\x00\xF0MTrk\0\0\0", 21);
    s += char(sizeof track - 1);
    s.append(track, sizeof track - 1);
    return s;
}

TEST(Music, TheSongRepeatsAtItsEnd) {
    TempDir dir("loop");
    WriteBytes(dir.path / "short.mid", ShortSong());
    Audio audio;
    int32_t handle = 0;
    audio.KBGMOpen(10, -1);
    ASSERT_EQ(audio.KBGMLoadFile(handle, (dir.path / "short.mid").c_str()), AudioOk);
    audio.KBGMPlay(handle, 1);
    // Played once, it stops sounding about 3.3 s in (the synthesiser lets the
    // last note ring out); a repeating song is still going well after that.
    std::this_thread::sleep_for(5s);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    audio.KBGMStop();
    audio.KBGMClose();
    audio.KBGMClose();
}

TEST(Music, RestsOnlyInSilenceAndWakesToSound) {
    SoundBank bank;
    ASSERT_EQ(LoadSoundArchive(PELO_PROGRAM_DIR "/pelo.cwv", bank), 0);
    Audio audio(PELO_PROGRAM_DIR);
    int32_t handle = 0;
    audio.KBGMOpen(10, -1);
    ASSERT_EQ(audio.KBGMLoadFile(handle, pelo::kSongName), AudioOk);
    EXPECT_TRUE(audio.Rest());
    EXPECT_TRUE(audio.Resting());
    // In this test each successful Rest is followed by Wake before the next sound is asked for,
    // except the last one, which is there to check closing while at rest.
    audio.Wake();

    audio.KBGMPlay(handle, 1);
    EXPECT_FALSE(audio.Rest());  // the song sounds
    audio.KBGMPause();
    // A paused song counts as silence, so the player may rest without the song being stopped.
    EXPECT_TRUE(audio.Rest());
    audio.Wake();
    audio.PlayEffect(bank, pelo::kDeathSound);
    EXPECT_FALSE(audio.Rest());  // the effect sounds
    std::this_thread::sleep_for(100ms);
    EXPECT_TRUE(audio.EffectPlaying());
    audio.KBGMResume(handle);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    audio.KBGMStop();
    // The generated tests hold every built effect to 1.0 s at most, so 1.5 s is enough for it to
    // end.
    std::this_thread::sleep_for(1500ms);  // the effect ends
    EXPECT_TRUE(audio.Rest());            // and closed while resting
}

TEST(Music, NoSoundfontMeansNoMusicAndNoFailure) {
    TempDir elsewhere("cwd");
    InFolder cwd(elsewhere.path);
    Audio audio(PELO_PROGRAM_DIR);
    Mix_SetSoundFonts("/nonexistent/none.sf2");
    int32_t handle = 0;
    audio.KBGMStop();
    audio.KBGMOpen(10, -1);
    audio.KBGMLoadFile(handle, pelo::kSongName);
    EXPECT_FALSE(audio.SongLoaded());
    audio.KBGMPlay(handle, 1);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    CallEverythingOutOfOrder(audio, handle);
    audio.KBGMStop();
    audio.KBGMClose();
    audio.KBGMClose();
    // The soundfont path is global to SDL_mixer, and later tests in this process would inherit the
    // bad one.
    Mix_SetSoundFonts(nullptr);
}

// The real player on its thread, as the game runs it; the player stays
// reachable for a look once the thread is idle.
struct ThreadedAudio {
    // Declared ahead of sound because members are initialised in order: the null is written before
    // the factory can store its pointer, and so cannot overwrite it.
    Audio* audio = nullptr;
    SoundThread sound{[this] {
        auto made = std::make_unique<Audio>(PELO_PROGRAM_DIR);
        // Only borrowed, as ownership moves on with the return value. Read it after WaitIdle and
        // while sound is alive.
        audio = made.get();
        return made;
    }};
};

// Counts newline characters, so text after the last newline is not counted.
size_t Lines(const std::string& text) { return size_t(std::count(text.begin(), text.end(), '\n')); }

class DamagedSong : public testing::TestWithParam<pelo::test::songs::SongCase> {};

// The way the hang was met: start-up, the start command, a jump, then quit.
TEST_P(DamagedSong, IsNoSongAndNeverHoldsTheGame) {
    TempDir dir("damaged");
    InFolder cwd(dir.path);
    const auto& song = GetParam().file;
    std::ofstream(dir.path / pelo::kSongName, std::ios::binary)
        .write(reinterpret_cast<const char*>(song.data()), long(song.size()));
    // Capture begins before the player exists and is read after the inner scope has destroyed it,
    // so messages from the whole life of the sound thread are included.
    testing::internal::CaptureStderr();
    {
        ThreadedAudio player;
        int32_t handle = 0;
        player.sound.LoadArchive(PELO_PROGRAM_DIR "/pelo.cwv");
        player.sound.KBGMOpen(10, -1);
        player.sound.KBGMLoadFile(handle, pelo::kSongName);
        player.sound.KBGMPlay(handle, 1);
        player.sound.PlayEffect(pelo::kJumpSound);
        std::this_thread::sleep_for(300ms);
        player.sound.PlayEffect(pelo::kLandingSound);
        player.sound.KBGMLoadFile(handle, pelo::kSongName);  // a failed restart loads it again
        player.sound.KBGMStop();
        player.sound.KBGMClose();
        player.sound.KBGMClose();
        // Bounds the time for all the queued calls; a load that never returned would fail here
        // instead of blocking the test.
        ASSERT_TRUE(player.sound.WaitIdle(5s));
        EXPECT_FALSE(player.audio->SongLoaded());
    }
    const std::string said = testing::internal::GetCapturedStderr();
    // The song was asked for twice, yet one line is expected: the complaint must not be repeated
    // for each attempt.
    EXPECT_EQ(Lines(said), 1u) << said;
    EXPECT_NE(said.find("sati.mid: not a usable song"), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(Songs, DamagedSong, testing::ValuesIn(pelo::test::songs::DamagedSongs()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Music, AHugeSongIsRefusedUnread) {
    TempDir dir("huge");
    InFolder cwd(dir.path);
    { std::ofstream(dir.path / pelo::kSongName) << "MThd"; }
    // Growing the file this way gives it a size of 104857600 bytes without the test writing them.
    // The real MThd tag at the front leaves the size, not the first bytes, as the ground for
    // refusal.
    fs::resize_file(dir.path / pelo::kSongName, 100u << 20);
    testing::internal::CaptureStderr();
    Audio audio;
    int32_t handle = 0;
    audio.KBGMOpen(10, -1);
    EXPECT_EQ(audio.KBGMLoadFile(handle, pelo::kSongName), AudioNoSong);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("larger than"), std::string::npos) << said;
    audio.KBGMClose();
}

TEST(Music, ATimidityConfigurationInTheCurrentFolderIsNeverRead) {
    TempDir dir("timidity");
    InFolder cwd(dir.path);
    // Followed, this line reads for ever.
    WriteBytes(dir.path / "timidity.cfg", "source /dev/zero\n");
    fs::copy_file(PELO_PROGRAM_DIR "/sati.mid", dir.path / pelo::kSongName);
    ThreadedAudio player;
    int32_t handle = 0;
    player.sound.KBGMOpen(10, -1);
    player.sound.KBGMLoadFile(handle, pelo::kSongName);
    // An endless read of the configuration would show up here as a wait that runs out.
    ASSERT_TRUE(player.sound.WaitIdle(10s));
    EXPECT_TRUE(player.audio->HasDevice());
    // The song must still load, so ignoring the local configuration may not cost the music.
    EXPECT_TRUE(player.audio->SongLoaded());
}

}  // namespace
