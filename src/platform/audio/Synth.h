#pragma once
// A small synthesiser for sounds made in code: wavetable voices with envelopes, glides and
// vibrato, filtered noise, and a mix buffer that can loop without a seam. Every noise has a
// fixed seed, so the same recipe always gives the same samples.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace fw::audio::synth {

constexpr int kRate = 44100;  ///< samples a second, mono

// ---------------------------------------------------------------------------------------------
// Oscillators: one period per table, looked up with linear interpolation. Tables keep the
// harmonics few enough that notes up to the top of a lead voice's range do not alias.

constexpr int kTableSize = 2048;

enum class Wave { Sine, Hollow, Warm, Brass, Flute };

struct Table {
    std::array<float, kTableSize + 1> v{};
};

/// The table of one period of `w`.
const Table& TableFor(Wave w);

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

/// The frequency of a MIDI note number, in Hz (69 is A at 440 Hz).
float Midi(int note);

// Noise from a fixed seed, so that every run hears the same sound.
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
// Flattened: the per-sample loop and its voice must be one piece of code to run at speed, and
// the compiler would not otherwise inline a voice into a mix shared between files.
template <size_t N>
[[gnu::flatten]] void PlayChord(Mix& m, const Note& n, const std::array<float, N>& freqs) {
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

void Play(Mix& m, const Note& n);

// A struck bell: the partials of a small chime, the high ones dying first.
void Bell(Mix& m, double at, float freq, float amp, float decay);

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

void Play(Mix& m, const Noise& n);

// Scales to `peak` and, for a one-shot, fades the last few milliseconds so that the clip ends
// at rest wherever its voices were cut.
std::vector<float> Finish(Mix&& m, float peak);

}  // namespace fw::audio::synth
