// The game's sounds: clicks, coins, the countdown, splash, fanfare and the music loop, made
// with the engine's synthesiser when the game starts rather than loaded from files.
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/audio/SoundBank.h"
#include "platform/audio/Synth.h"

namespace fw::audio {
namespace {

using namespace synth;


// A tone dropping from 1700 to 1100 within 0.02 s gives the body, and a 0.012 s burst of
// band-filtered noise gives the tap at its front.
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
    // The bloop glides up to 1568, the pitch of this bell, and its hold ends at 0.045, just as the
    // bell enters, so the two join into one sound. The next bell sits a fourth higher.
    Bell(m, 0.045, 1568.0f, 0.55f, 0.08f);
    Bell(m, 0.09, 2093.0f, 0.3f, 0.07f);
    return Finish(std::move(m), 0.7f);
}

// Two notes a fourth apart, the second entering at 0.07 as the first lets go at 0.065. The third
// tone starts with the second at twice its frequency (2637 against 1318.5) and only brightens it,
// so the two should move together.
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
    // The notes start at 0, 0.11, 0.22 and 0.33 s; the chord below waits until 0.46 so that the
    // run is heard out first.
    for (int i = 0; i < 4; ++i)
        Play(m, {.at = 0.11 * i, .freq = Midi(arp[i]), .amp = 0.45f, .wave = Wave::Brass, .attack = 0.006f,
                 .decay = 0.12f, .sustain = 0.45f, .hold = 0.1f, .release = 0.05f});
    const Note chord{.at = 0.46, .amp = 0.28f, .wave = Wave::Brass, .attack = 0.02f, .decay = 0.5f, .sustain = 0.5f,
                     .hold = 1.45f, .release = 0.14f, .vibrato = 0.004f};
    // The four arpeggio notes again, with a C an octave below the lowest (60 under 72) to give the
    // chord weight.
    PlayChord(m, chord, std::array{Midi(60), Midi(72), Midi(76), Midi(79), Midi(84)});
    // The sparkle repeats the arpeggio two octaves up (72 + 24 = 96, and so on to 108), one bell
    // every 0.16 s from the start of the chord.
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
        // The exponent is in semitones over 12, so the run climbs almost five semitones. At tick
        // 18 the rise is 2.5 semitones, a factor of about 1.155, which lifts 1900 to about 2195.
        // The 5.0f keeps the division in floating point; whole numbers would climb in steps.
        const float rise = std::pow(2.0f, (5.0f * i / ticks) / 12.0f);
        const float f = (i % 2 ? 2300.0f : 1900.0f) * rise;
        // Spacing the ticks over 1.95 s, about 0.054 s apart, puts the last one near 1.9 s and
        // leaves it room to die away before the mix ends at 2.0.
        const double at = i * (1.95 / ticks);
        Play(m, {.at = at, .freq = f, .amp = 0.5f, .wave = Wave::Hollow, .attack = 0.0008f, .decay = 0.012f,
                 .hold = 0.03f, .release = 0.006f});
        // Each tick has its own seed, 100 to 135, so the noise bursts are not copies of one
        // another.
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

// A fourth below Bip and held nearly twice as long, 0.15 s against 0.08, so the two can be told
// apart.
std::vector<float> Beep() {
    Mix m(0.2, false);
    Play(m, {.freq = 784.0f, .amp = 0.5f, .wave = Wave::Hollow, .attack = 0.003f, .hold = 0.15f, .release = 0.01f});
    return Finish(std::move(m), 0.45f);
}

// Shared by the four countdown sounds. The second tone follows freq an octave up, so a caller sets
// one pitch and the colour stays the same. Callers keep hold plus release inside seconds: for
// "go", 0.55 + 0.04 ends well before 0.8.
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
    // The rumble climbs an octave, 65 to 130, over 0.6 s, so it is still rising after the two
    // noise layers have peaked at 0.2 and 0.3.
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
    // The fixed seed gives the same bubbles on every run. All of them draw from this one sequence,
    // so an added, removed or reordered draw changes each bubble after it.
    Rng rng{23};
    for (int i = 0; i < 9; ++i) {
        const double at = 0.15 + 0.08 * i + rng.Range(0.0f, 0.05f);
        const float f = rng.Range(500.0f, 1300.0f);
        // Later bubbles are fainter: the factor falls from 1 for the first to about 0.33 for the
        // ninth. Each one slides up to 1.6 times its own pitch, for example 1000 to 1600. The last
        // starts no later than 0.84 s, inside the 1.2 s mix.
        Play(m, {.at = at, .freq = f, .amp = rng.Range(0.08f, 0.18f) * (1.0f - i / 12.0f), .attack = 0.002f,
                 .decay = 0.025f, .hold = 0.05f, .release = 0.01f, .glideTo = f * 1.6f, .glideTime = 0.04f});
    }
    return Finish(std::move(m), 0.8f);
}

std::vector<float> Crash() {
    Mix m(0.7, false);
    // A dull thump, the frame's metal clatter over it, then a scrape dying away.
    Play(m, {.freq = 110.0f, .amp = 0.9f, .attack = 0.002f, .decay = 0.09f, .hold = 0.12f, .release = 0.04f,
             .glideTo = 45.0f, .glideTime = 0.1f});
    Play(m, {.length = 0.6f, .amp = 0.8f, .seed = 31, .filter = Filter::Low, .cutoff = 5000.0f, .cutoffTo = 500.0f,
             .damping = 0.7f, .attack = 0.002f, .decay = 0.15f});
    Rng rng{32};
    // The random shift of at most 0.03 s is smaller than the 0.05 s step, so the clangs stay in
    // order while sounding uneven. Their level falls from 0.2 to 0.08; a seventh pass would bring
    // it to about 0.02 and an eighth below zero.
    for (int i = 0; i < 5; ++i)
        Bell(m, 0.02 + 0.05 * i + rng.Range(0.0f, 0.03f), rng.Range(1800.0f, 3200.0f), 0.2f - 0.03f * i, 0.05f);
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

    // Entry n of roots goes with entry n of chords. The chords are inverted to stay between 57 and
    // 67, so that each voice moves only a little from one to the next: 60, 64, 67 becomes 59, 62,
    // 67.
    const int roots[4] = {36, 43, 45, 41};
    const int chords[4][3] = {{60, 64, 67}, {59, 62, 67}, {57, 60, 64}, {57, 60, 65}};
    for (int block = 0; block < 4; ++block) {
        // A block is 16 steps of 0.25 s, so the blocks start at 0, 4, 8 and 12 s and exactly fill
        // the 16 s mix.
        const double at = block * 16 * kStep;
        const int* c = chords[block];
        PlayChord(m, {.at = at, .amp = 0.06f, .attack = 0.25f, .hold = 3.9f, .release = 0.2f, .vibrato = 0.002f},
                  std::array{Midi(c[0]), Midi(c[1]), Midi(c[2])});
        for (int s = 0; s < 16; ++s) {
            const double t = at + s * kStep;
            // Bass: root, octave and fifth in a bouncing eighth pattern.
            const int offsets[8] = {0, 0, 12, 0, 7, 0, 12, 7};
            // The eight offsets run twice in each block. In the second block, step 4 gives 43 + 7
            // = 50, the fifth above its root.
            Play(m, {.at = t, .freq = Midi(roots[block] + offsets[s % 8]), .amp = 0.32f, .wave = Wave::Warm,
                     .attack = 0.004f, .decay = 0.12f, .sustain = 0.5f, .hold = 0.2f, .release = 0.025f});
            // Odd steps fall halfway between beats. The stabs reuse the pad's chord an octave up,
            // which keeps them clear of it.
            if (s % 2 == 1)
                PlayChord(m, {.at = t, .amp = 0.055f, .wave = Wave::Hollow, .attack = 0.003f, .decay = 0.06f,
                              .sustain = 0.3f, .hold = 0.11f, .release = 0.03f},
                          std::array{Midi(c[0] + 12), Midi(c[1] + 12), Midi(c[2] + 12)});
        }
    }

    // The drums ignore the chord blocks: 32 beats of 0.5 s cover the same 16 s, so changing the
    // length means changing both loops, the tune and the mix.
    for (int beat = 0; beat < 32; ++beat) {
        const double t = beat * kBeat;
        Play(m, {.at = t, .freq = 140.0f, .amp = 0.85f, .attack = 0.001f, .decay = 0.12f, .hold = 0.2f,
                 .release = 0.04f, .glideTo = 45.0f, .glideTime = 0.07f});
        // Beats count from 0, so the odd ones are the second and fourth of each bar. The backbeat
        // is a noise burst with a short falling tone under it.
        if (beat % 2 == 1) {
            Play(m, {.at = t, .length = 0.25f, .amp = 0.45f, .seed = 300u + uint32_t(beat), .filter = Filter::Band,
                     .cutoff = 1900.0f, .damping = 0.8f, .attack = 0.001f, .decay = 0.08f});
            Play(m, {.at = t, .freq = 190.0f, .amp = 0.25f, .attack = 0.001f, .decay = 0.05f, .hold = 0.08f,
                     .release = 0.02f, .glideTo = 160.0f, .glideTime = 0.05f});
        }
        // One tick on the beat and one between beats, the latter longer and louder. The seeds run
        // from 500 to 563, apart from the backbeat's 301 to 331.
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
    // Counts eighths from the start of the piece. Each row of the tune adds up to 16, one chord
    // block, and the whole to 64, or 16 s; a row with another total would push the rest of the
    // tune off its chords.
    int step = 0;
    for (auto [note, len] : tune) {
        // A rest plays nothing but still moves step on below. A note sounds for 85 per cent of its
        // length, so a two-step note is held 0.425 s of its 0.5 and repeated notes stay separate.
        if (note)
            Play(m, {.at = step * kStep, .freq = Midi(note), .amp = 0.22f, .wave = Wave::Flute, .attack = 0.01f,
                     .decay = 0.25f, .sustain = 0.55f, .hold = float(len * kStep * 0.85), .release = 0.05f,
                     .vibrato = 0.005f});
        step += len;
    }
    return Finish(std::move(m), 0.85f);
}

// Initialising this constant runs the lambda during static initialisation, so no code has to call
// it, and Register must already work then. The names are keys: apart from "crashSound" and
// "bgMusic" they match SoundManager's clip fields, so a rename has to be made on both sides.
[[maybe_unused]] const bool kRegistered = [] {
    SoundBank::Register("buttonClickClip", ButtonClick);
    SoundBank::Register("coinPopClip", CoinPop);
    SoundBank::Register("coinPickClip", CoinPick);
    SoundBank::Register("levelCompleteClip", LevelComplete);
    SoundBank::Register("coinsCounting", CoinsCounting);
    SoundBank::Register("bipClip", Bip);
    SoundBank::Register("beepClip", Beep);
    SoundBank::Register("nitroSound", Nitro);
    SoundBank::Register("waterSplashSound", WaterSplash);
    SoundBank::Register("checkPointClip", CheckPoint);
    SoundBank::Register("crashSound", Crash);
    // Three, two, one low and short; go an octave up and held longer.
    SoundBank::Register("three", [] { return Countdown(440.0f, 0.5, 0.3f, 0.55f); });
    SoundBank::Register("two", [] { return Countdown(440.0f, 0.5, 0.3f, 0.55f); });
    SoundBank::Register("one", [] { return Countdown(440.0f, 0.5, 0.3f, 0.55f); });
    SoundBank::Register("go", [] { return Countdown(880.0f, 0.8, 0.55f, 0.65f); });
    SoundBank::Register("bgMusic", Music);
    return true;
}();

}  // namespace
}  // namespace fw::audio
