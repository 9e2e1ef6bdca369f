#pragma once
// Sounds made in code when the game starts rather than loaded from files: the game registers a
// recipe under each clip name, and the bank fills the clip assets of those names from them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Synth.h"

namespace fw::audio {

class SoundBank {
public:
    static constexpr int kSampleRate = synth::kRate;  ///< mono

    /// Makes the samples of one sound, in [-1, 1]; the same every call.
    using Recipe = std::function<std::vector<float>()>;

    /// Gives `name` its recipe (replacing an earlier one of the name).
    static void Register(std::string name, Recipe recipe);

    /// Every sound the bank can make, in the order they were registered.
    static const std::vector<std::string>& Names();
    /// The samples of `name`, in [-1, 1]; empty for a name the bank does not know. A sound made
    /// ahead is handed over (waited for if it is being made); any other is made here.
    static std::vector<float> Make(std::string_view name);
    /// Starts making every sound on a thread of its own, in the order registered, so that the
    /// first play of each (the menu's music at start-up: 20 ms) finds it made. Each sound made
    /// ahead is handed over once; later calls make it again. Call after every Register.
    static void MakeAhead();

    /// The clip asset `name` with the bank's sound: made if missing, filled if it has no samples
    /// yet (a silent stand-in of the same name), left alone if it already has some. The sound
    /// itself is made when the clip's samples or length are first asked for.
    static AudioClip* Clip(const std::string& name);
    /// Clip() for every name.
    static void Fill();
};

}  // namespace fw::audio
