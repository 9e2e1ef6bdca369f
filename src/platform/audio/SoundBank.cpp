#include "platform/audio/SoundBank.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/core/Asset.h"

namespace fw::audio {
namespace {

constexpr int kRate = SoundBank::kSampleRate;
constexpr double kPi = 3.14159265358979323846;

// ---------------------------------------------------------------------------------------------
// Oscillators: one period per table, looked up with linear interpolation. Tables keep the
// harmonics few enough that notes up to the top of the lead's range do not alias.

constexpr int kTableSize = 2048;

enum class Wave { Sine, Hollow, Warm, Brass, Flute };

struct Table {
    std::array<float, kTableSize + 1> v{};
};

Table Additive(std::initializer_list<std::pair<int, float>> partials) {
    Table t;
    float peak = 0.0f;
    for (int i = 0; i < kTableSize; ++i) {
        double x = 0.0;
        for (auto [n, a] : partials) x += a * std::sin(2.0 * kPi * n * i / kTableSize);
        t.v[i] = float(x);
        peak = std::max(peak, std::abs(t.v[i]));
    }
    for (int i = 0; i < kTableSize; ++i) t.v[i] /= peak;
    t.v[kTableSize] = t.v[0];
    return t;
}

const Table& TableFor(Wave w) {
    static const std::array<Table, 5> tables = {
        Additive({{1, 1.0f}}),
        // Odd harmonics: the hollow, square-ish voice of bleeps and stabs.
        Additive({{1, 1.0f}, {3, 0.33f}, {5, 0.18f}, {7, 0.1f}}),
        // Falling harmonics, for the bass.
        Additive({{1, 1.0f}, {2, 0.45f}, {3, 0.25f}, {4, 0.12f}}),
        // A soft saw for the fanfare.
        Additive({{1, 1.0f}, {2, 0.5f}, {3, 0.33f}, {4, 0.25f}, {5, 0.2f}, {6, 0.15f}, {7, 0.1f}, {8, 0.07f}}),
        // Mostly the fundamental with a little edge: the tune.
        Additive({{1, 1.0f}, {2, 0.15f}, {3, 0.2f}, {5, 0.05f}}),
    };
    return tables[size_t(w)];
}

inline float Lookup(const Table& t, float phase) {
    const float x = phase * kTableSize;
    const int i = int(x);
    const float f = x - float(i);
    return t.v[i] + (t.v[i + 1] - t.v[i]) * f;
}

// Phase as a 32-bit fraction of a period: it wraps by itself, and the top bits index the table.
constexpr int kIndexShift = 32 - 11;
static_assert(kTableSize == 1 << 11);
inline float Lookup(const Table& t, uint32_t phase) {
    const uint32_t i = phase >> kIndexShift;
    const float f = float(phase & ((1u << kIndexShift) - 1)) * (1.0f / float(1u << kIndexShift));
    return t.v[i] + (t.v[i + 1] - t.v[i]) * f;
}
inline float PhaseStep(float freq) { return freq / kRate * 4294967296.0f; }

float Midi(int note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

// Noise from a fixed seed, so that every run hears the same splash.
struct Rng {
    uint32_t s;
    float Next() {  // [-1, 1)
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return float(s >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }
    float Range(float lo, float hi) { return lo + (Next() * 0.5f + 0.5f) * (hi - lo); }
};

// A mix being built. A looping one wraps what runs past its end back to its start, so tails
// that ring over the loop point are heard at the top of the next pass: the loop has no seam.
struct Mix {
    std::vector<float> s;
    bool wrap = false;

    Mix(double seconds, bool loop) : s(size_t(std::lround(seconds * kRate)), 0.0f), wrap(loop) {}

    // Adds `n` samples made by `gen(i)` starting at sample `start`.
    template <typename Gen>
    void Add(long start, long n, Gen&& gen) {
        const long size = long(s.size());
        if (!wrap) n = std::min(n, size - start);
        long at = start % size;
        for (long i = 0; i < n; ++i) {
            s[size_t(at)] += gen(i);
            if (++at == size) at = 0;
        }
    }
};

// ---------------------------------------------------------------------------------------------
// Voices

struct Note {
    double at = 0.0;        // seconds
    float freq = 440.0f;
    float amp = 0.5f;
    Wave wave = Wave::Sine;
    float attack = 0.005f;  // linear rise, so that no note starts with a click
    float decay = 0.0f;     // time constant from the peak toward `sustain`; 0 holds the peak
    float sustain = 0.0f;
    float hold = 0.1f;      // seconds from the start to the release
    float release = 0.05f;  // time constant of the fade after `hold`
    float glideTo = 0.0f;   // pitch slides exponentially to this over `glideTime`
    float glideTime = 0.0f;
    float vibrato = 0.0f;   // depth as a fraction of the pitch, at 5.5 Hz
};

// Plays `n` at each of `freqs` under one envelope: a chord costs little more than a note.
template <size_t N>
void PlayChord(Mix& m, const Note& n, const std::array<float, N>& freqs) {
    const long start = std::lround(n.at * kRate);
    const long holdN = std::max(1L, std::lround(n.hold * kRate));
    const float decayK = n.decay > 0.0f ? std::exp(-1.0f / (n.decay * kRate)) : 1.0f;
    const float releaseK = std::exp(-1.0f / (std::max(n.release, 0.0005f) * kRate));
    // The release lasts until the note is 60 dB below its peak: a decayed note needs less.
    const float atHold = n.sustain + (1.0f - n.sustain) * std::pow(decayK, float(holdN));
    const long total = holdN + std::lround(std::max(0.0f, std::log(atHold * 1000.0f)) * n.release * kRate);
    const float attStep = 1.0f / std::max(1.0f, n.attack * kRate);
    const long glideN = n.glideTo > 0.0f && n.glideTime > 0.0f ? std::lround(n.glideTime * kRate) : 0;
    const float glideK = glideN > 0 ? std::pow(n.glideTo / n.freq, 1.0f / float(glideN)) : 1.0f;
    const Table& table = TableFor(n.wave);
    const Table& sine = TableFor(Wave::Sine);
    const float sustain = n.sustain, amp = n.amp, depth = n.vibrato;
    const uint32_t lfoStep = uint32_t(PhaseStep(5.5f));

    std::array<uint32_t, N> phase{};
    std::array<float, N> step{};
    for (size_t k = 0; k < N; ++k) step[k] = PhaseStep(freqs[k]);
    uint32_t lfo = 0;
    float bend = 1.0f, a = 0.0f, d = 1.0f, r = 1.0f;
    m.Add(start, total, [&](long i) {
        float wave = 0.0f;
        for (size_t k = 0; k < N; ++k) wave += Lookup(table, phase[k]);
        const float out = amp * a * (sustain + (1.0f - sustain) * d) * r * wave;
        a = std::min(1.0f, a + attStep);
        d *= decayK;
        if (i >= holdN) r *= releaseK;
        float s = bend;
        if (depth > 0.0f) {
            s *= 1.0f + depth * Lookup(sine, lfo);
            lfo += lfoStep;
        }
        if (i < glideN) bend *= glideK;
        for (size_t k = 0; k < N; ++k) phase[k] += uint32_t(step[k] * s);
        return out;
    });
}

void Play(Mix& m, const Note& n) { PlayChord(m, n, std::array{n.freq}); }

// A struck bell: the partials of a small chime, the high ones dying first.
void Bell(Mix& m, double at, float freq, float amp, float decay) {
    const std::array<std::array<float, 3>, 4> partials = {{
        {1.0f, 1.0f, 1.0f}, {2.0f, 0.45f, 0.6f}, {3.01f, 0.22f, 0.4f}, {4.2f, 0.1f, 0.25f}}};
    for (auto [ratio, level, life] : partials) {
        if (freq * ratio > 16000.0f) continue;
        Play(m, {.at = at, .freq = freq * ratio, .amp = amp * level, .attack = 0.0015f, .decay = decay * life,
                 .hold = decay * life * 4.0f, .release = decay * life});
    }
}

enum class Filter { Low, Band, High };
enum class Shape { Hit, Swell };

struct Noise {
    double at = 0.0;
    float length = 0.2f;
    float amp = 0.5f;
    uint32_t seed = 1;
    Filter filter = Filter::Low;
    float cutoff = 2000.0f;  // Hz at the start...
    float cutoffTo = 0.0f;   // ...sliding exponentially to this over the length (0: fixed)
    float damping = 1.0f;    // lower rings more
    Shape shape = Shape::Hit;
    float attack = 0.002f;   // Hit: linear rise, then decay
    float decay = 0.05f;
    float peakAt = 0.4f;     // Swell: where the hump peaks, as a fraction of the length
};

void Play(Mix& m, const Noise& n) {
    const long start = std::lround(n.at * kRate);
    const long total = std::max(1L, std::lround(n.length * kRate));
    const float attN = std::max(1.0f, n.attack * kRate);
    const float decayK = std::exp(-1.0f / (std::max(n.decay, 0.0005f) * kRate));
    const float sweepK = n.cutoffTo > 0.0f ? std::pow(n.cutoffTo / n.cutoff, 1.0f / float(total)) : 1.0f;
    const long fadeN = std::min(total, long(0.005 * kRate));
    const long peakN = std::max(1L, long(n.peakAt * total));
    const Table& sine = TableFor(Wave::Sine);
    Rng rng{n.seed};
    float cutoff = n.cutoff, f = 0.0f, low = 0.0f, band = 0.0f, d = 1.0f;

    m.Add(start, total, [&](long i) {
        // A state-variable filter; its coefficient is refreshed every few samples of the sweep.
        if ((i & 15) == 0) f = 2.0f * std::sin(float(kPi) * std::min(cutoff, 9000.0f) / kRate);
        cutoff *= sweepK;
        const float in = rng.Next();
        low += f * band;
        const float high = in - low - n.damping * band;
        band += f * high;
        const float x = n.filter == Filter::Low ? low : n.filter == Filter::Band ? band : high;

        float env;
        if (n.shape == Shape::Hit) {
            env = (float(i) < attN ? float(i) / attN : 1.0f) * d;
            d *= decayK;
        } else {
            // sin^2 up to the peak, cos^2 down to the end: smooth at both ends.
            const float t = i < peakN ? 0.25f * float(i) / float(peakN)
                                      : 0.25f + 0.25f * float(i - peakN) / float(total - peakN);
            const float s = Lookup(sine, t);
            env = s * s;
        }
        if (total - i < fadeN) env *= float(total - i) / float(fadeN);
        return n.amp * env * x;
    });
}

// Scales to `peak` and, for a one-shot, fades the last few milliseconds so that the clip ends
// at rest wherever its voices were cut.
std::vector<float> Finish(Mix&& m, float peak) {
    std::vector<float>& s = m.s;
    float top = 0.0f;
    for (float x : s) top = std::max(top, std::abs(x));
    const float g = top > 0.0f ? peak / top : 0.0f;
    for (float& x : s) x = std::clamp(x * g, -1.0f, 1.0f);
    if (!m.wrap) {
        const size_t fade = std::min(s.size(), size_t(0.01 * kRate));
        for (size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= float(i) / float(fade);
    }
    return std::move(s);
}

// ---------------------------------------------------------------------------------------------
// The sounds

std::vector<float> ButtonClick() {
    Mix m(0.08, false);
    Play(m, {.freq = 1700.0f, .amp = 0.8f, .attack = 0.0008f, .decay = 0.012f, .hold = 0.05f, .release = 0.006f,
             .glideTo = 1100.0f, .glideTime = 0.02f});
    Play(m, {.length = 0.012f, .amp = 0.25f, .seed = 11, .filter = Filter::Band, .cutoff = 3500.0f, .attack = 0.0005f,
             .decay = 0.003f});
    return Finish(std::move(m), 0.45f);
}

std::vector<float> CoinPop() {
    Mix m(0.35, false);
    // A quick upward bloop, then the chime it pops into.
    Play(m, {.freq = 520.0f, .amp = 0.7f, .attack = 0.001f, .decay = 0.04f, .hold = 0.045f, .release = 0.012f,
             .glideTo = 1568.0f, .glideTime = 0.035f});
    Bell(m, 0.045, 1568.0f, 0.55f, 0.08f);
    Bell(m, 0.09, 2093.0f, 0.3f, 0.07f);
    return Finish(std::move(m), 0.7f);
}

std::vector<float> CoinPick() {
    Mix m(0.3, false);
    Play(m, {.freq = 987.8f, .amp = 0.5f, .wave = Wave::Hollow, .attack = 0.002f, .decay = 0.05f, .sustain = 0.6f,
             .hold = 0.065f, .release = 0.006f});
    Play(m, {.at = 0.07, .freq = 1318.5f, .amp = 0.5f, .wave = Wave::Hollow, .attack = 0.002f, .decay = 0.1f,
             .hold = 0.16f, .release = 0.025f});
    Play(m, {.at = 0.07, .freq = 2637.0f, .amp = 0.15f, .attack = 0.002f, .decay = 0.05f, .hold = 0.15f,
             .release = 0.02f});
    return Finish(std::move(m), 0.7f);
}

std::vector<float> LevelComplete() {
    Mix m(2.5, false);
    // Up the arpeggio, then the whole chord held with a little vibrato and sparkle on top.
    const int arp[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        Play(m, {.at = 0.11 * i, .freq = Midi(arp[i]), .amp = 0.45f, .wave = Wave::Brass, .attack = 0.006f,
                 .decay = 0.12f, .sustain = 0.45f, .hold = 0.1f, .release = 0.05f});
    const Note chord{.at = 0.46, .amp = 0.28f, .wave = Wave::Brass, .attack = 0.02f, .decay = 0.5f, .sustain = 0.5f,
                     .hold = 1.45f, .release = 0.14f, .vibrato = 0.004f};
    PlayChord(m, chord, std::array{Midi(60), Midi(72), Midi(76), Midi(79), Midi(84)});
    Bell(m, 0.46, Midi(96), 0.18f, 0.25f);
    Bell(m, 0.62, Midi(100), 0.14f, 0.2f);
    Bell(m, 0.78, Midi(103), 0.12f, 0.2f);
    Bell(m, 0.94, Midi(108), 0.1f, 0.3f);
    return Finish(std::move(m), 0.8f);
}

std::vector<float> CoinsCounting() {
    Mix m(2.0, false);
    // A quick run of ticks, two pitches in turn, creeping upward as the count rolls on.
    const int ticks = 36;
    for (int i = 0; i < ticks; ++i) {
        const float rise = std::pow(2.0f, (5.0f * i / ticks) / 12.0f);
        const float f = (i % 2 ? 2300.0f : 1900.0f) * rise;
        const double at = i * (1.95 / ticks);
        Play(m, {.at = at, .freq = f, .amp = 0.5f, .wave = Wave::Hollow, .attack = 0.0008f, .decay = 0.012f,
                 .hold = 0.03f, .release = 0.006f});
        Play(m, {.at = at, .length = 0.006f, .amp = 0.12f, .seed = 100u + uint32_t(i), .filter = Filter::High,
                 .cutoff = 6000.0f, .attack = 0.0003f, .decay = 0.0015f});
    }
    return Finish(std::move(m), 0.5f);
}

std::vector<float> Bip() {
    Mix m(0.12, false);
    Play(m, {.freq = 1046.5f, .amp = 0.5f, .wave = Wave::Hollow, .attack = 0.002f, .hold = 0.08f, .release = 0.008f});
    return Finish(std::move(m), 0.45f);
}

std::vector<float> Beep() {
    Mix m(0.2, false);
    Play(m, {.freq = 784.0f, .amp = 0.5f, .wave = Wave::Hollow, .attack = 0.003f, .hold = 0.15f, .release = 0.01f});
    return Finish(std::move(m), 0.45f);
}

std::vector<float> Countdown(float freq, double seconds, float hold, float peak) {
    Mix m(seconds, false);
    Play(m, {.freq = freq, .amp = 0.5f, .wave = Wave::Hollow, .attack = 0.004f, .decay = 0.3f, .sustain = 0.5f,
             .hold = hold, .release = 0.04f});
    Play(m, {.freq = freq * 2.0f, .amp = 0.15f, .attack = 0.004f, .decay = 0.15f, .hold = hold, .release = 0.03f});
    return Finish(std::move(m), peak);
}

std::vector<float> Nitro() {
    Mix m(1.0, false);
    // Air rushing past: band-passed noise swept up and back down, over a rising rumble.
    Play(m, {.length = 1.0f, .amp = 1.0f, .seed = 7, .filter = Filter::Band, .cutoff = 350.0f, .cutoffTo = 3200.0f,
             .damping = 0.5f, .shape = Shape::Swell, .peakAt = 0.3f});
    Play(m, {.length = 1.0f, .amp = 0.5f, .seed = 8, .filter = Filter::Low, .cutoff = 500.0f, .cutoffTo = 150.0f,
             .shape = Shape::Swell, .peakAt = 0.2f});
    Play(m, {.freq = 65.0f, .amp = 0.25f, .wave = Wave::Warm, .attack = 0.08f, .decay = 0.5f, .sustain = 0.3f,
             .hold = 0.75f, .release = 0.05f, .glideTo = 130.0f, .glideTime = 0.6f});
    return Finish(std::move(m), 0.7f);
}

std::vector<float> WaterSplash() {
    Mix m(1.2, false);
    // The hit: bright noise closing down fast, a low plunge under it, a spray, then bubbles.
    Play(m, {.length = 1.0f, .amp = 1.0f, .seed = 21, .filter = Filter::Low, .cutoff = 7000.0f, .cutoffTo = 350.0f,
             .damping = 0.8f, .attack = 0.004f, .decay = 0.22f});
    Play(m, {.at = 0.02, .length = 0.5f, .amp = 0.35f, .seed = 22, .filter = Filter::Band, .cutoff = 2200.0f,
             .cutoffTo = 1200.0f, .attack = 0.01f, .decay = 0.1f});
    Play(m, {.freq = 220.0f, .amp = 0.45f, .attack = 0.002f, .decay = 0.08f, .hold = 0.2f, .release = 0.03f,
             .glideTo = 70.0f, .glideTime = 0.15f});
    Rng rng{23};
    for (int i = 0; i < 9; ++i) {
        const double at = 0.15 + 0.08 * i + rng.Range(0.0f, 0.05f);
        const float f = rng.Range(500.0f, 1300.0f);
        Play(m, {.at = at, .freq = f, .amp = rng.Range(0.08f, 0.18f) * (1.0f - i / 12.0f), .attack = 0.002f,
                 .decay = 0.025f, .hold = 0.05f, .release = 0.01f, .glideTo = f * 1.6f, .glideTime = 0.04f});
    }
    return Finish(std::move(m), 0.8f);
}

std::vector<float> CheckPoint() {
    Mix m(0.6, false);
    Bell(m, 0.0, 1046.5f, 0.5f, 0.18f);
    Bell(m, 0.09, 1568.0f, 0.45f, 0.2f);
    return Finish(std::move(m), 0.7f);
}

// Sixteen seconds at 120 beats a minute: four chords of two bars each (I-V-vi-IV in C), a
// tune over them, bass, off-beat stabs, a soft pad and drums.
std::vector<float> Music() {
    constexpr double kBeat = 0.5, kStep = kBeat / 2;  // steps are eighths
    Mix m(16.0, true);

    const int roots[4] = {36, 43, 45, 41};
    const int chords[4][3] = {{60, 64, 67}, {59, 62, 67}, {57, 60, 64}, {57, 60, 65}};
    for (int block = 0; block < 4; ++block) {
        const double at = block * 16 * kStep;
        const int* c = chords[block];
        PlayChord(m, {.at = at, .amp = 0.06f, .attack = 0.25f, .hold = 3.9f, .release = 0.2f, .vibrato = 0.002f},
                  std::array{Midi(c[0]), Midi(c[1]), Midi(c[2])});
        for (int s = 0; s < 16; ++s) {
            const double t = at + s * kStep;
            // Bass: root, octave and fifth in a bouncing eighth pattern.
            const int offsets[8] = {0, 0, 12, 0, 7, 0, 12, 7};
            Play(m, {.at = t, .freq = Midi(roots[block] + offsets[s % 8]), .amp = 0.32f, .wave = Wave::Warm,
                     .attack = 0.004f, .decay = 0.12f, .sustain = 0.5f, .hold = 0.2f, .release = 0.025f});
            if (s % 2 == 1)
                PlayChord(m, {.at = t, .amp = 0.055f, .wave = Wave::Hollow, .attack = 0.003f, .decay = 0.06f,
                              .sustain = 0.3f, .hold = 0.11f, .release = 0.03f},
                          std::array{Midi(c[0] + 12), Midi(c[1] + 12), Midi(c[2] + 12)});
        }
    }

    for (int beat = 0; beat < 32; ++beat) {
        const double t = beat * kBeat;
        Play(m, {.at = t, .freq = 140.0f, .amp = 0.85f, .attack = 0.001f, .decay = 0.12f, .hold = 0.2f,
                 .release = 0.04f, .glideTo = 45.0f, .glideTime = 0.07f});
        if (beat % 2 == 1) {
            Play(m, {.at = t, .length = 0.25f, .amp = 0.45f, .seed = 300u + uint32_t(beat), .filter = Filter::Band,
                     .cutoff = 1900.0f, .damping = 0.8f, .attack = 0.001f, .decay = 0.08f});
            Play(m, {.at = t, .freq = 190.0f, .amp = 0.25f, .attack = 0.001f, .decay = 0.05f, .hold = 0.08f,
                     .release = 0.02f, .glideTo = 160.0f, .glideTime = 0.05f});
        }
        for (int half = 0; half < 2; ++half)
            Play(m, {.at = t + half * kStep, .length = half ? 0.12f : 0.05f, .amp = half ? 0.14f : 0.1f,
                     .seed = 500u + uint32_t(beat * 2 + half), .filter = Filter::High, .cutoff = 7000.0f,
                     .attack = 0.0005f, .decay = half ? 0.04f : 0.015f});
    }

    // The tune, in eighths; 0 rests. It ends on D to lead back into the E it starts on.
    const std::pair<int, int> tune[] = {
        {76, 2}, {79, 2}, {84, 2}, {79, 2}, {81, 1}, {79, 1}, {76, 2}, {74, 2}, {76, 2},
        {74, 2}, {79, 2}, {83, 2}, {79, 2}, {81, 1}, {83, 1}, {81, 2}, {79, 2}, {74, 2},
        {72, 2}, {76, 2}, {81, 2}, {76, 2}, {79, 1}, {81, 1}, {79, 2}, {76, 2}, {72, 2},
        {77, 2}, {81, 2}, {84, 2}, {81, 2}, {79, 2}, {77, 1}, {76, 1}, {74, 3}, {0, 1},
    };
    int step = 0;
    for (auto [note, len] : tune) {
        if (note)
            Play(m, {.at = step * kStep, .freq = Midi(note), .amp = 0.22f, .wave = Wave::Flute, .attack = 0.01f,
                     .decay = 0.25f, .sustain = 0.55f, .hold = float(len * kStep * 0.85), .release = 0.05f,
                     .vibrato = 0.005f});
        step += len;
    }
    return Finish(std::move(m), 0.85f);
}

struct Entry {
    const char* name;
    std::function<std::vector<float>()> make;
};

const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {"buttonClickClip", ButtonClick},
        {"coinPopClip", CoinPop},
        {"coinPickClip", CoinPick},
        {"levelCompleteClip", LevelComplete},
        {"coinsCounting", CoinsCounting},
        {"bipClip", Bip},
        {"beepClip", Beep},
        {"nitroSound", Nitro},
        {"waterSplashSound", WaterSplash},
        {"checkPointClip", CheckPoint},
        // Three, two, one low and short; go an octave up and held longer.
        {"three", [] { return Countdown(440.0f, 0.5, 0.3f, 0.55f); }},
        {"two", [] { return Countdown(440.0f, 0.5, 0.3f, 0.55f); }},
        {"one", [] { return Countdown(440.0f, 0.5, 0.3f, 0.55f); }},
        {"go", [] { return Countdown(880.0f, 0.8, 0.55f, 0.65f); }},
        {"bgMusic", Music},
    };
    return entries;
}

}  // namespace

const std::vector<std::string>& SoundBank::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (auto& e : Entries()) out.emplace_back(e.name);
        return out;
    }();
    return names;
}

std::vector<float> SoundBank::Make(std::string_view name) {
    for (auto& e : Entries())
        if (name == e.name) return e.make();
    return {};
}

AudioClip* SoundBank::Clip(const std::string& name) {
    AudioClip* clip = Assets::Find<AudioClip>(name);
    if (clip && !clip->samples().empty()) return clip;
    std::vector<float> samples = Make(name);
    if (!clip) {
        const float seconds = float(double(samples.size()) / kSampleRate);
        return Assets::GetOrCreate<AudioClip>(name, seconds, std::move(samples), kSampleRate);
    }
    if (!samples.empty()) clip->SetSamples(std::move(samples), kSampleRate);
    return clip;
}

void SoundBank::Fill() {
    for (auto& name : Names()) Clip(name);
}

}  // namespace fw::audio
