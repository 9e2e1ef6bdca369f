/*
 * Stores a clip's samples, given outright or made on first use, and keeps length and revision in
 * step with them.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <utility>

namespace fw {

AudioClip::AudioClip(std::string name, float lengthSeconds, std::vector<float> samples, int sampleRate)
    : Asset(std::move(name)),
      length_(std::max(lengthSeconds, 0.0f)),
      samples_(std::move(samples)),
      sampleRate_(std::max(sampleRate, 1)) {}

void AudioClip::SetSamples(std::vector<float> samples, int sampleRate) {
    maker_ = nullptr;
    samples_ = std::move(samples);
    sampleRate_ = std::max(sampleRate, 1);
    // 66150 samples at 44100 give 1.5 s; the rate is at least 1, so the division holds.
    length_ = float(double(samples_.size()) / sampleRate_);
    ++revision_;
}

void AudioClip::MakeLater(Maker maker, int sampleRate) {
    maker_ = std::move(maker);
    sampleRate_ = std::max(sampleRate, 1);
}

void AudioClip::MakeNow() {
    // Taken out before it runs, so a maker that asks this clip for its length does not start
    // itself again.
    Maker maker = std::move(maker_);
    maker_ = nullptr;
    SetSamples(maker(), sampleRate_);
}

}  // namespace fw
