#pragma once
// The game's sounds, made from oscillators and noise when the game starts rather than loaded
// from files. The same name always gives the same samples (every noise has a fixed seed).
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace fw::audio {

class SoundBank {
public:
    static constexpr int kSampleRate = 44100;  ///< mono

    /// Every sound the bank can make; "bgMusic" is the music loop, the rest are effects.
    static const std::vector<std::string>& Names();
    /// The samples of `name`, in [-1, 1]; empty for a name the bank does not know.
    static std::vector<float> Make(std::string_view name);

    /// The clip asset `name` with the bank's sound: made if missing, filled if it has no samples
    /// yet (a silent stand-in of the same name), left alone if it already has some.
    static AudioClip* Clip(const std::string& name);
    /// Clip() for every name.
    static void Fill();
};

}  // namespace fw::audio
