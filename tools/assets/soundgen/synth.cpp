#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace pelo::soundgen {
namespace {

constexpr double Rate = EffectRate;
constexpr double TwoPi = 2.0 * std::numbers::pi;

double NoteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A buffer with a phase-accumulating voice written into it, so pitch sweeps
// stay continuous and click-free.
struct Track {
    std::vector<double> s;

    explicit Track(double seconds) : s(static_cast<size_t>(seconds * Rate), 0.0) {}
    size_t At(double seconds) const { return std::min(s.size(), static_cast<size_t>(std::max(0.0, seconds) * Rate)); }
};

enum class Wave { Square, Triangle, Sine };

// Softens a step of the square wave over one sample either side (PolyBLEP),
// so high notes do not fold back into harsh inharmonic tones.
double Blep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// phase in cycles, dt the phase step per sample.
double Shape(Wave w, double phase, double duty, double dt) {
    const double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Square: {
            double v = p < duty ? 1.0 : -1.0;
            v += Blep(p, dt);
            const double q = p - duty + (p < duty ? 1.0 : 0.0);
            v -= Blep(q, dt);
            return v;
        }
        case Wave::Triangle: return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
        case Wave::Sine: return std::sin(TwoPi * p);
    }
    return 0.0;
}

// One note from t0 for len seconds: frequency glides from f0 to f1
// (exponentially), with vibrato, a short attack and an exponential decay.
struct Note {
    Wave wave = Wave::Square;
    double t0 = 0, len = 0.1;
    double f0 = 440, f1 = 440;
    double amp = 0.5;
    double duty = 0.5;
    double attack = 0.004;           // seconds
    double decay = 1e9;              // time constant in seconds
    double release = 0.012;          // fade at the end
    double vibHz = 0, vibDepth = 0;  // depth in semitones
};

void Add(Track& tr, const Note& n) {
    const size_t a = tr.At(n.t0), b = tr.At(n.t0 + n.len);
    double phase = 0.0;
    for (size_t i = a; i < b; ++i) {
        const double t = (i - a) / Rate;
        const double x = t / n.len;
        double f = n.f0 * std::pow(n.f1 / n.f0, x);
        if (n.vibDepth > 0) f *= std::pow(2.0, n.vibDepth / 12.0 * std::sin(TwoPi * n.vibHz * t));
        phase += f / Rate;
        double env = std::exp(-t / n.decay);
        env *= std::min(1.0, t / n.attack);
        env *= std::min(1.0, (n.len - t) / n.release);
        tr.s[i] += n.amp * env * Shape(n.wave, phase, n.duty, f / Rate);
    }
}

// Deterministic white noise, shaped by a one-pole low-pass at cutoffHz.
void AddNoise(Track& tr, double t0, double len, double amp, double cutoffHz, double decay, double rumbleHz = 0) {
    uint32_t seed = 0x1234567u;
    const double k = 1.0 - std::exp(-TwoPi * cutoffHz / Rate);
    double lp = 0.0;
    const size_t a = tr.At(t0), b = tr.At(t0 + len);
    for (size_t i = a; i < b; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const double white = (seed >> 8) / double(1u << 24) * 2.0 - 1.0;
        lp += k * (white - lp);
        const double t = (i - a) / Rate;
        double env = std::exp(-t / decay) * std::min(1.0, t / 0.004) * std::min(1.0, (len - t) / 0.015);
        if (rumbleHz > 0) env *= 0.6 + 0.4 * std::sin(TwoPi * rumbleHz * t);
        tr.s[i] += amp * env * lp;
    }
}

// Softens the square waves' edges: a gentle one-pole low-pass.
void Soften(Track& tr, double cutoffHz) {
    const double k = 1.0 - std::exp(-TwoPi * cutoffHz / Rate);
    double lp = 0.0;
    for (double& v : tr.s) {
        lp += k * (v - lp);
        v = lp;
    }
}

// Scales to the given peak and fades the very ends so nothing clicks.
std::vector<float> Finish(Track tr, double peak) {
    double m = 0.0;
    for (double v : tr.s) m = std::max(m, std::fabs(v));
    const double gain = m > 0 ? peak / m : 0.0;
    const size_t fade = static_cast<size_t>(0.003 * Rate);
    std::vector<float> out(tr.s.size());
    for (size_t i = 0; i < out.size(); ++i) {
        double g = gain;
        if (i < fade) g *= double(i) / fade;
        if (out.size() - i <= fade) g *= double(out.size() - 1 - i) / fade;
        out[i] = static_cast<float>(tr.s[i] * g);
    }
    return out;
}

// 1: a soft low thump with a touch of grit underneath.
std::vector<float> Landing() {
    Track tr(0.09);
    Add(tr, {.wave = Wave::Triangle,
             .t0 = 0,
             .len = 0.09,
             .f0 = 190,
             .f1 = 70,
             .amp = 0.9,
             .attack = 0.002,
             .decay = 0.03});
    AddNoise(tr, 0, 0.04, 0.5, 1800, 0.01);
    return Finish(tr, 0.45);
}

// 2: a quick rising chirp.
std::vector<float> Jump() {
    Track tr(0.17);
    Add(tr, {.wave = Wave::Square,
             .t0 = 0,
             .len = 0.17,
             .f0 = 280,
             .f1 = 840,
             .amp = 0.6,
             .duty = 0.25,
             .attack = 0.003,
             .decay = 0.12});
    Soften(tr, 4500);
    return Finish(tr, 0.4);
}

// 3: a bright climbing fanfare ending on a held, wavering top note.
std::vector<float> ExtraLife() {
    Track tr(0.78);
    const int notes[] = {72, 76, 79, 84, 79, 84};  // C E G C' G C'
    const double start[] = {0.00, 0.07, 0.14, 0.21, 0.30, 0.38};
    const double len[] = {0.08, 0.08, 0.08, 0.10, 0.09, 0.40};
    for (int i = 0; i < 6; ++i) {
        const bool last = i == 5;
        Add(tr, {.wave = Wave::Square,
                 .t0 = start[i],
                 .len = len[i],
                 .f0 = NoteHz(notes[i]),
                 .f1 = NoteHz(notes[i]),
                 .amp = 0.5,
                 .duty = 0.5,
                 .decay = last ? 0.25 : 0.2,
                 .release = last ? 0.12 : 0.015,
                 .vibHz = last ? 6.0 : 0.0,
                 .vibDepth = last ? 0.15 : 0.0});
        Add(tr, {.wave = Wave::Triangle,
                 .t0 = start[i],
                 .len = len[i],
                 .f0 = NoteHz(notes[i] - 12),
                 .f1 = NoteHz(notes[i] - 12),
                 .amp = 0.4,
                 .decay = 0.3,
                 .release = last ? 0.12 : 0.015});
    }
    Soften(tr, 5000);
    return Finish(tr, 0.5);
}

// 4: two sparkling pings, the second ringing out.
std::vector<float> Donut() {
    Track tr(0.28);
    Add(tr, {.wave = Wave::Square,
             .t0 = 0,
             .len = 0.055,
             .f0 = NoteHz(83),
             .f1 = NoteHz(83),
             .amp = 0.5,
             .duty = 0.5,
             .decay = 0.2});
    Add(tr, {.wave = Wave::Square,
             .t0 = 0.055,
             .len = 0.225,
             .f0 = NoteHz(88),
             .f1 = NoteHz(88),
             .amp = 0.5,
             .duty = 0.5,
             .decay = 0.08,
             .release = 0.05});
    Add(tr, {.wave = Wave::Sine,
             .t0 = 0.055,
             .len = 0.225,
             .f0 = NoteHz(100),
             .f1 = NoteHz(100),
             .amp = 0.15,
             .decay = 0.05,
             .release = 0.05});
    Soften(tr, 6000);
    return Finish(tr, 0.42);
}

// 5: a springy "boing": a rising sine that wobbles and dies away.
std::vector<float> Spring() {
    Track tr(0.4);
    Add(tr, {.wave = Wave::Sine,
             .t0 = 0,
             .len = 0.4,
             .f0 = 180,
             .f1 = 520,
             .amp = 0.8,
             .attack = 0.003,
             .decay = 0.16,
             .release = 0.05,
             .vibHz = 16,
             .vibDepth = 1.2});
    Add(tr, {.wave = Wave::Triangle,
             .t0 = 0,
             .len = 0.4,
             .f0 = 360,
             .f1 = 1040,
             .amp = 0.2,
             .attack = 0.003,
             .decay = 0.12,
             .release = 0.05,
             .vibHz = 16,
             .vibDepth = 1.2});
    return Finish(tr, 0.5);
}

// 6: a shimmering run up two octaves with a soft echo: off to elsewhere.
std::vector<float> Warp() {
    Track tr(0.56);
    const int scale[] = {67, 69, 71, 74, 76, 79, 81, 83, 86, 88, 91};
    for (int i = 0; i < 11; ++i) {
        const double t = i * 0.032;
        const double f = NoteHz(scale[i]);
        Add(tr, {.wave = Wave::Triangle,
                 .t0 = t,
                 .len = 0.09,
                 .f0 = f,
                 .f1 = f,
                 .amp = 0.5,
                 .decay = 0.05,
                 .release = 0.02});
        Add(tr, {.wave = Wave::Triangle,
                 .t0 = t + 0.16,
                 .len = 0.09,
                 .f0 = f,
                 .f1 = f,
                 .amp = 0.18,
                 .decay = 0.05,
                 .release = 0.02});
    }
    return Finish(tr, 0.45);
}

// 7: three bubbly gulps, then a sparkling rise: the power-up.
std::vector<float> Drink() {
    Track tr(0.52);
    for (int i = 0; i < 3; ++i)
        Add(tr, {.wave = Wave::Sine,
                 .t0 = i * 0.07,
                 .len = 0.06,
                 .f0 = 300 + 60.0 * i,
                 .f1 = 760 + 90.0 * i,
                 .amp = 0.8,
                 .attack = 0.004,
                 .decay = 0.05,
                 .release = 0.015});
    const int arp[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        const double f = NoteHz(arp[i]);
        Add(tr, {.wave = Wave::Square,
                 .t0 = 0.22 + i * 0.05,
                 .len = i == 3 ? 0.14 : 0.06,
                 .f0 = f,
                 .f1 = f,
                 .amp = 0.35,
                 .duty = 0.125,
                 .decay = 0.1,
                 .release = 0.03});
    }
    Soften(tr, 5000);
    return Finish(tr, 0.45);
}

// 8: a low rumbling scrape. Restarted every frame while she pushes, so it
// starts softly and stays low in level.
std::vector<float> Pushing() {
    Track tr(0.11);
    AddNoise(tr, 0, 0.11, 1.0, 500, 0.2, 45);
    Add(tr, {.wave = Wave::Triangle,
             .t0 = 0,
             .len = 0.11,
             .f0 = 65,
             .f1 = 60,
             .amp = 0.3,
             .attack = 0.01,
             .release = 0.03});
    return Finish(tr, 0.3);
}

// 9: a sad falling figure: three sighing slides, the last one long.
std::vector<float> Death() {
    Track tr(0.95);
    Add(tr, {.wave = Wave::Square,
             .t0 = 0.0,
             .len = 0.16,
             .f0 = NoteHz(79),
             .f1 = NoteHz(75),
             .amp = 0.5,
             .duty = 0.5,
             .decay = 0.3});
    Add(tr, {.wave = Wave::Square,
             .t0 = 0.18,
             .len = 0.16,
             .f0 = NoteHz(77),
             .f1 = NoteHz(73),
             .amp = 0.5,
             .duty = 0.5,
             .decay = 0.3});
    Add(tr, {.wave = Wave::Square,
             .t0 = 0.36,
             .len = 0.59,
             .f0 = NoteHz(75),
             .f1 = NoteHz(60),
             .amp = 0.5,
             .duty = 0.5,
             .decay = 0.45,
             .release = 0.15,
             .vibHz = 7,
             .vibDepth = 0.3});
    Add(tr, {.wave = Wave::Triangle,
             .t0 = 0.36,
             .len = 0.59,
             .f0 = NoteHz(63),
             .f1 = NoteHz(48),
             .amp = 0.35,
             .decay = 0.5,
             .release = 0.15});
    Soften(tr, 3500);
    return Finish(tr, 0.5);
}

// 10: a two-tone alarm pip; repeated every 240 ms it reads as a warning.
std::vector<float> SummonWarning() {
    Track tr(0.13);
    Add(tr, {.wave = Wave::Square, .t0 = 0, .len = 0.06, .f0 = 1175, .f1 = 1175, .amp = 0.5, .release = 0.006});
    Add(tr, {.wave = Wave::Square, .t0 = 0.065, .len = 0.065, .f0 = 880, .f1 = 880, .amp = 0.5, .release = 0.012});
    Soften(tr, 4000);
    return Finish(tr, 0.38);
}

}  // namespace

std::vector<EffectSound> SynthesiseEffects() {
    return {
        {"landing", Landing()},      {"jump", Jump()},
        {"extra-life", ExtraLife()}, {"donut", Donut()},
        {"spring", Spring()},        {"warp", Warp()},
        {"drink", Drink()},          {"pushing", Pushing()},
        {"death", Death()},          {"summon-warning", SummonWarning()},
    };
}

}  // namespace pelo::soundgen
