#pragma once
// A component that plays sounds: its main clip (which can loop, pause and be asked whether it
// is playing) and any number of fire-and-forget one-shots on top.
#include <functional>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace fw {

class AudioSource : public Behaviour {
    FW_COMPONENT(AudioSource, Behaviour)

    AudioClip* clip = nullptr;
    float volume = 1.0f;  ///< 0..1
    bool mute = false;
    bool loop = false;
    bool playOnAwake = false;  ///< play `clip` when the component is first enabled

    ~AudioSource() override;

    /// Starts `clip` from the beginning, cutting off an earlier play of it.
    void Play();
    /// Stops the main clip and every one-shot.
    void Stop();
    /// Holds the main clip and the one-shots where they are.
    void Pause();
    void UnPause();
    /// Plays `clip` once at volume x volumeScale over whatever is playing.
    void PlayOneShot(AudioClip* clip, float volumeScale);
    void PlayOneShot(AudioClip* clip);
    /// The main clip is playing (not paused); one-shots do not count.
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;

    /// Brings every sounding source's voices up to date with its volume, mute, loop and the
    /// listener volume, and lets go of finished ones.
    static void SyncAll();
    /// Forgets every voice without stopping it (the back end is being replaced or cleared).
    static void ForgetAllVoices();
    /// Runs `replace` (which replaces the back end), then starts again on the new one every
    /// looping main clip that was playing: music keeps going, one-shots under way are let go.
    static void CarryLoopsOver(const std::function<void()>& replace);

private:
    struct Voice {
        VoiceId id = kNoVoice;
        float scale = 1.0f;
        float sentVolume = 0.0f;
    };

    float EffectiveVolume(float scale) const;
    bool CanPlay(const char* what) const;
    Voice StartVoice(AudioClip& c, float scale, bool looping);
    void StopVoices();
    void Sync();
    void Track();
    void Untrack();

    Voice main_;
    bool sentLoop_ = false;
    std::vector<Voice> shots_;
    bool paused_ = false;
    bool enabledOnce_ = false;
    bool tracked_ = false;
};

}  // namespace fw
