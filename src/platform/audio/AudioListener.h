#pragma once
// The one listener's volume: it scales every sound, and stays as set across scene loads.
namespace fw {

class AudioListener {
public:
    static float volume();  ///< 0..1, 1 at start and after an engine reset
    /// Clamped to [0, 1]; sounds already playing follow at once.
    static void SetVolume(float volume);
};

}  // namespace fw
