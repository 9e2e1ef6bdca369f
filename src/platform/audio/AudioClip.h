#pragma once
// A sound: its length and, once something has made them, its mono samples in [-1, 1].
#include <string>
#include <vector>

#include "platform/core/Asset.h"

namespace fw {

class AudioClip : public Asset {
public:
    AudioClip(std::string name, float lengthSeconds, std::vector<float> samples = {}, int sampleRate = 44100);

    float length() const { return length_; }  ///< seconds
    const std::vector<float>& samples() const { return samples_; }
    int sampleRate() const { return sampleRate_; }
    /// Bumped by every SetSamples, so players holding a converted copy know to redo it.
    int revision() const { return revision_; }

    /// Gives the clip its sound; its length becomes that of the samples.
    void SetSamples(std::vector<float> samples, int sampleRate);

private:
    float length_;
    std::vector<float> samples_;
    int sampleRate_;
    int revision_ = 0;
};

}  // namespace fw
