#pragma once
// A sound: its length and, once something has made them, its mono samples in [-1, 1].
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Asset.h"

namespace fw {

class AudioClip : public Asset {
public:
    /// Makes a clip's samples; the same every call.
    using Maker = std::function<std::vector<float>()>;

    AudioClip(std::string name, float lengthSeconds, std::vector<float> samples = {}, int sampleRate = 44100);

    /// Seconds; a clip still to be made is made to know it.
    float length() const {
        MakeIfPending();
        return length_;
    }
    const std::vector<float>& samples() const {
        MakeIfPending();
        return samples_;
    }
    int sampleRate() const { return sampleRate_; }
    /// Whether the samples wait for their first use (see MakeLater).
    bool pending() const { return static_cast<bool>(maker_); }
    /// Bumped by every SetSamples, so players holding a converted copy know to redo it.
    int revision() const { return revision_; }

    /// Gives the clip its sound; its length becomes that of the samples.
    void SetSamples(std::vector<float> samples, int sampleRate);
    /// The samples are made by `maker` when first asked for (their length included): most
    /// sounds are never played in a run, and a headless run plays none for real.
    void MakeLater(Maker maker, int sampleRate);

private:
    void MakeIfPending() const {
        if (maker_) const_cast<AudioClip*>(this)->MakeNow();
    }
    void MakeNow();

    float length_;
    std::vector<float> samples_;
    int sampleRate_;
    int revision_ = 0;
    Maker maker_;
};

}  // namespace fw
