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

private:
    float length_;
    std::vector<float> samples_;
    int sampleRate_;
};

}  // namespace fw
