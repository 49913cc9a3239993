/*
 * Builds a standard MIDI file in memory from short text tables of tune and chords. SongFile walks
 * the sections of Form in order: each chord name becomes one bar of harp, bass and strings, then
 * WriteMelody turns the matching tune into flute notes, doubled by the celesta where asked. Notes
 * gather in the tracks as events with absolute ticks, not yet in time order. Only at the end are
 * they sorted, turned into delta times and packed into chunks. An unreadable chord or a bar of the
 * wrong length throws, so no file is returned.
 */
#include "song.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <sstream>
#include <stdexcept>
#include <string>

namespace pelo::midigen {
namespace {

// With 480 ticks to a quarter, an eighth is 240 ticks and a bar 1440, or six eighths.
// TicksPerQuarter must stay even, or the division loses half a tick.
constexpr int Eighth = TicksPerQuarter / 2;
constexpr int BarTicks = BeatsPerBar * TicksPerQuarter;
constexpr int EighthsPerBar = BeatsPerBar * 2;

// The tune, in eighth notes: "A4.2" is A4 for two eighths, "R.2" a rest;
// "|" ends a bar, and every bar must fill three beats.
struct Section {
    const char* melody;
    // The number of names here sets the section's length; WriteMelody throws if the tune has a
    // different number of bars.
    const char* chords;  // one chord per bar
    bool sparkle;        // celesta doubles the tune an octave up
};

// Ends with a bar mark and a space, so the two closing bars can be appended directly.
constexpr const char* PhraseOpen =
    "A4.2 C5.2 F5.2 | F5.3 E5.1 D5.2 | D5.3 C5.1 Bb4.2 | C5.6 | "
    "A4.2 C5.2 E5.2 | F5.3 E5.1 D5.2 | ";

// Form keeps pointers into these strings, so they must be defined above it and stay unchanged.
const std::string ThemeA = std::string(PhraseOpen) + "Bb4.2 D5.2 G5.2 | E5.4 C5.2";
const std::string ThemeA2 = std::string(PhraseOpen) + "Bb4.2 D5.2 E5.2 | F5.6";
constexpr const char* ChordsA = "F Dm Bb C Am Dm Gm C";
constexpr const char* ChordsA2 = "F Dm Bb C Am Dm C7 F";

constexpr const char* ThemeB =
    "D5.2 F5.3 D5.1 | E5.2 G5.3 E5.1 | C5.2 E5.2 A5.2 | A5.3 G5.1 F5.2 | "
    "G5.2 F5.2 D5.2 | E5.2 D5.2 C5.2 | A4.2 C5.2 F5.2 | E5.4 G4.2";
constexpr const char* ThemeB2 =
    "D5.2 F5.3 D5.1 | E5.2 G5.3 E5.1 | C5.2 E5.2 A5.2 | A5.3 Bb5.1 A5.2 | "
    "G5.3 A5.1 Bb5.2 | A5.2 G5.2 E5.2 | F5.3 E5.1 D5.2 | C5.2 Bb4.2 G4.2";
constexpr const char* ChordsB = "Bb C Am Dm Gm C F C7";
constexpr const char* ChordsB2 = "Bb C Am Dm Gm C Dm C7";

// A A' B B' A A': 48 bars, about 86 seconds, ending on the tonic so the
// repeat flows straight back into the opening.
const std::array<Section, 6> Form = {{
    {ThemeA.c_str(), ChordsA, false},
    {ThemeA2.c_str(), ChordsA2, false},
    {ThemeB, ChordsB, true},
    {ThemeB2, ChordsB2, true},
    {ThemeA.c_str(), ChordsA, false},
    {ThemeA2.c_str(), ChordsA2, false},
}};

// General MIDI programs (0-based) and channels.
struct Voice {
    // The channel is ORed into status bytes and must be 0 to 15; the rest are MIDI data bytes, 0
    // to 127.
    int channel, program, volume, pan, reverb;
};
constexpr Voice Flute = {0, 73, 100, 64, 60};
constexpr Voice Harp = {1, 46, 90, 48, 60};
constexpr Voice Bass = {2, 32, 96, 64, 30};
constexpr Voice Strings = {3, 49, 70, 80, 70};
constexpr Voice Celesta = {4, 8, 72, 90, 70};

int PitchClass(char letter) {
    switch (letter) {
        case 'C': return 0;
        case 'D': return 2;
        case 'E': return 4;
        case 'F': return 5;
        case 'G': return 7;
        case 'A': return 9;
        case 'B': return 11;
    }
    throw std::invalid_argument(std::string("bad note letter ") + letter);
}

struct Event {
    int tick;
    int order;  // note-offs sort before note-ons at the same tick
    std::vector<uint8_t> bytes;
};

struct Track {
    std::vector<Event> events;
    void Raw(int tick, std::vector<uint8_t> bytes, int order = 1) { events.push_back({tick, order, std::move(bytes)}); }
    // Adds both ends of the note at once, which is why the events need sorting later. The release
    // has order 0, so a key struck again on the tick where it ends is released first and the new
    // note is not cut off.
    void NoteOn(const Voice& v, int tick, int len, int key, int velocity) {
        Raw(tick, {uint8_t(0x90 | v.channel), uint8_t(key), uint8_t(velocity)}, 1);
        Raw(tick + len, {uint8_t(0x80 | v.channel), uint8_t(key), 0}, 0);
    }
    // Call this before adding notes: its events share tick 0 and order 1 with a note-on at the
    // start, and only insertion order keeps them ahead in the stable sort.
    void Setup(const Voice& v) {
        Raw(0, {uint8_t(0xC0 | v.channel), uint8_t(v.program)});
        Raw(0, {uint8_t(0xB0 | v.channel), 7, uint8_t(v.volume)});
        Raw(0, {uint8_t(0xB0 | v.channel), 10, uint8_t(v.pan)});
        Raw(0, {uint8_t(0xB0 | v.channel), 91, uint8_t(v.reverb)});
    }
};

struct Chord {
    int root;  // pitch class
    bool minor;
    bool seventh;
};

// Takes a letter, then optional b, m and 7 in that order; anything left over throws, so "C7m" is
// refused.
Chord ParseChord(const std::string& name) {
    Chord c{PitchClass(name.at(0)), false, false};
    size_t i = 1;
    if (i < name.size() && name[i] == 'b') {
        // Adding 11 modulo 12 goes down a semitone without turning negative: Bb is (11 + 11) % 12
        // = 10.
        c.root = (c.root + 11) % 12;
        ++i;
    }
    if (i < name.size() && name[i] == 'm') {
        c.minor = true;
        ++i;
    }
    if (i < name.size() && name[i] == '7') {
        c.seventh = true;
        ++i;
    }
    if (i != name.size()) throw std::invalid_argument("bad chord " + name);
    return c;
}

// Here barStart is the section's first bar counted from the start of the song, and bars is the
// chord count the tune must match. Tokens are split at white space, so a bar mark needs a space on
// both sides.
void WriteMelody(const char* text, int barStart, int bars, bool sparkle, Track& flute, Track& celesta) {
    std::istringstream in(text);
    std::string token;
    int pos = 0;  // eighths since the section began
    int barFill = 0, barCount = 0;
    auto closeBar = [&] {
        if (barFill != EighthsPerBar) throw std::invalid_argument("a bar of the tune does not fill three beats");
        barFill = 0;
        ++barCount;
    };
    while (in >> token) {
        if (token == "|") {
            closeBar();
            continue;
        }
        const size_t dot = token.find('.');
        const int len = std::stoi(token.substr(dot + 1));
        if (token[0] != 'R') {
            int key = PitchClass(token[0]);
            size_t i = 1;
            if (token[i] == 'b') {
                --key;
                ++i;
            }
            if (token[i] == '#') {
                ++key;
                ++i;
            }
            // MIDI key 60 is C4, hence the + 1: Bb4 is 11 - 1 + 12 * 5 = 70.
            key += 12 * (std::stoi(token.substr(i, dot - i)) + 1);
            const int tick = barStart * BarTicks + pos * Eighth;
            const bool downbeat = (pos % EighthsPerBar) == 0;
            // Slightly detached, a little louder on the downbeat.
            flute.NoteOn(Flute, tick, len * Eighth - 24, key, downbeat ? 84 : 74);
            if (sparkle) celesta.NoteOn(Celesta, tick, len * Eighth, key + 12, downbeat ? 46 : 38);
        }
        // Rests advance the position too, and count towards filling the bar.
        pos += len;
        barFill += len;
    }
    // The last bar has no "|" after it, so it is checked and counted here.
    closeBar();
    if (barCount != bars) throw std::invalid_argument("tune and chords differ in length");
}

}  // namespace

std::vector<uint8_t> SongFile() {
    Track conductor, flute, harp, bass, strings, celesta;
    const int usPerQuarter = 60'000'000 / BeatsPerMinute;
    conductor.Raw(0, {0xFF, 0x03, 4, 's', 'a', 't', 'i'});
    // The tempo is a three-byte big-endian number: 600000 microseconds go out as 09 27 C0.
    conductor.Raw(0, {0xFF, 0x51, 3, uint8_t(usPerQuarter >> 16), uint8_t(usPerQuarter >> 8), uint8_t(usPerQuarter)});
    conductor.Raw(0, {0xFF, 0x58, 4, uint8_t(BeatsPerBar), 2, 24, 8});  // 3/4
    conductor.Raw(0, {0xFF, 0x59, 2, 0xFF, 0});                         // one flat: F major
    flute.Setup(Flute);
    harp.Setup(Harp);
    bass.Setup(Bass);
    strings.Setup(Strings);
    celesta.Setup(Celesta);

    int bar = 0;
    for (const Section& s : Form) {
        std::istringstream chords(s.chords);
        std::string name;
        int bars = 0;
        while (chords >> name) {
            const Chord c = ParseChord(name);
            const int t = (bar + bars) * BarTicks;
            // For F the harp plays 53 60 65 69 65 60; a minor chord lowers only the fourth note by
            // a semitone.
            const int root3 = 48 + c.root, third = c.minor ? 3 : 4;
            // Harp: a rolling 1-5-8-10-8-5 waltz figure, each note left to ring.
            const int figure[EighthsPerBar] = {root3, root3 + 7, root3 + 12, root3 + 12 + third, root3 + 12, root3 + 7};
            // Each note lasts two eighths and overlaps the next. The third and fifth share a key,
            // one ending just as the other starts, so this figure relies on releases sorting
            // first.
            for (int i = 0; i < EighthsPerBar; ++i)
                harp.NoteOn(Harp, t + i * Eighth, 2 * Eighth, figure[i], i == 0 ? 58 : 46);
            // Bass: the root on the downbeat, held through the bar.
            bass.NoteOn(Bass, t, BarTicks - 30, 36 + c.root, 64);
            // Strings: a soft held chord around middle C, with the seventh when asked for.
            const int low = 60 + c.root - (c.root > 4 ? 12 : 0);
            // Roots above E drop an octave, which keeps low between 53 and 64: C gives 60, F gives
            // 53.
            strings.NoteOn(Strings, t, BarTicks, low, 34);
            strings.NoteOn(Strings, t, BarTicks, low + third, 32);
            // The seventh replaces the fifth, so C7 is 60 64 70 here; the harp still plays the
            // fifth.
            strings.NoteOn(Strings, t, BarTicks, low + (c.seventh ? 10 : 7), 32);
            ++bars;
        }
        WriteMelody(s.melody, bar, bars, s.sparkle, flute, celesta);
        bar += bars;
    }
    const int end = bar * BarTicks;

    auto chunk = [](std::vector<uint8_t>& out, const char* tag, const std::vector<uint8_t>& body) {
        out.insert(out.end(), tag, tag + 4);
        const auto n = static_cast<uint32_t>(body.size());
        out.insert(out.end(), {uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)});
        out.insert(out.end(), body.begin(), body.end());
    };

    std::vector<Track*> tracks = {&conductor, &flute, &harp, &bass, &strings, &celesta};
    std::vector<uint8_t> file;
    chunk(file, "MThd",
          {0, 1, 0, uint8_t(tracks.size()), uint8_t(TicksPerQuarter >> 8), uint8_t(TicksPerQuarter & 0xff)});
    for (Track* tr : tracks) {
        // Every track ends exactly at the last bar line, so the repeat keeps time.
        tr->Raw(end, {0xFF, 0x2F, 0}, 2);
        // Deltas are taken between neighbours, so ticks must not run backwards. Stability matters
        // for the events that tie on both tick and order.
        std::stable_sort(tr->events.begin(), tr->events.end(), [](const Event& a, const Event& b) {
            return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
        });
        std::vector<uint8_t> body;
        int last = 0;
        for (const Event& e : tr->events) {
            uint32_t delta = static_cast<uint32_t>(e.tick - last);
            last = e.tick;
            // Seven bits go in each byte, so 32 bits need at most five.
            uint8_t buf[5];
            int n = 0;
            // The groups are collected lowest first and written in reverse, with the top bit set
            // on all but the last byte: a delta of 1440 is 11 * 128 + 32 and becomes 8B 20.
            buf[n++] = delta & 0x7f;
            while (delta >>= 7) buf[n++] = uint8_t(0x80 | (delta & 0x7f));
            while (n > 0) body.push_back(buf[--n]);
            body.insert(body.end(), e.bytes.begin(), e.bytes.end());
        }
        chunk(file, "MTrk", body);
    }
    return file;
}

}  // namespace pelo::midigen
