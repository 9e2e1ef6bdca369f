/*
 * Renders notes, bells and noise bursts by adding samples into a Mix, then scales the finished
 * buffer to a chosen peak. Notes and bells go through PlayChord, which reads one-period tables
 * built on the first TableFor call; noise runs seeded random samples through a filter and an
 * envelope. Voices sum into the buffer, so they may overlap. Finish comes last, because it moves
 * the samples out of the mix.
 */
#include "platform/audio/Synth.h"

#include <initializer_list>
#include <utility>

namespace fw::audio::synth {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Sums sine partials given as harmonic number and level, then divides by the largest sample, so
// that tables with different partials all peak at 1.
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
    // Lookup also reads entry i + 1, so the interval after entry 2047 needs this copy of entry 0
    // to close the period.
    t.v[kTableSize] = t.v[0];
    return t;
}

}  // namespace

const Table& TableFor(Wave w) {
    // In the order of the Wave enumerators, which index this array.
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

float Midi(int note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

void Play(Mix& m, const Note& n) { PlayChord(m, n, std::array{n.freq}); }

// A struck bell: the partials of a small chime, the high ones dying first.
void Bell(Mix& m, double at, float freq, float amp, float decay) {
    const std::array<std::array<float, 3>, 4> partials = {{
        {1.0f, 1.0f, 1.0f}, {2.0f, 0.45f, 0.6f}, {3.01f, 0.22f, 0.4f}, {4.2f, 0.1f, 0.25f}}};
    for (auto [ratio, level, life] : partials) {
        // At 4000 Hz the 4.2 partial would lie at 16800 Hz and is left out; the other three still
        // sound.
        if (freq * ratio > 16000.0f) continue;
        Play(m, {.at = at, .freq = freq * ratio, .amp = amp * level, .attack = 0.0015f, .decay = decay * life,
                 .hold = decay * life * 4.0f, .release = decay * life});
    }
}

[[gnu::flatten]] void Play(Mix& m, const Noise& n) {
    const long start = std::lround(n.at * kRate);
    const long total = std::max(1L, std::lround(n.length * kRate));
    const float attN = std::max(1.0f, n.attack * kRate);
    const float decayK = std::exp(-1.0f / (std::max(n.decay, 0.0005f) * kRate));
    // Per-sample factor that multiplies up to cutoffTo / cutoff over the whole length; 1 keeps the
    // cutoff fixed.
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
            // t runs from 0 through 0.25 at the peak towards 0.5, half a sine period, so s goes
            // from 0 to 1 and back.
            const float s = Lookup(sine, t);
            env = s * s;
        }
        if (total - i < fadeN) env *= float(total - i) / float(fadeN);
        return n.amp * env * x;
    });
}

std::vector<float> Finish(Mix&& m, float peak) {
    std::vector<float>& s = m.s;
    float top = 0.0f;
    for (float x : s) top = std::max(top, std::abs(x));
    // A silent mix gets gain 0 instead of a division by zero.
    const float g = top > 0.0f ? peak / top : 0.0f;
    for (float& x : s) x = std::clamp(x * g, -1.0f, 1.0f);
    if (!m.wrap) {
        const size_t fade = std::min(s.size(), size_t(0.01 * kRate));
        // i counts back from the end, so the final sample is multiplied by 0. A looping mix skips
        // this, as a fade would open a gap at its seam.
        for (size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= float(i) / float(fade);
    }
    return std::move(s);
}
}  // namespace fw::audio::synth
