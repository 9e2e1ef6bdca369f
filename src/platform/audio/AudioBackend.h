#pragma once
// Where sounds go. Audio sources start, stop and adjust voices here; a back end decides what a
// voice is. The default one is silent; the device mixer plugs in behind the same interface.
//
// A voice id stays unique for the whole run, so a mixer with a fixed set of channels can put
// the channel in its low bits and a generation count above it: a voice whose channel was taken
// for another sound then simply reads as no longer playing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace fw {

using VoiceId = uint64_t;
inline constexpr VoiceId kNoVoice = 0;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Starts `clip` from its beginning at `volume` (0..1, already including every factor);
    /// kNoVoice if it cannot, say when every channel is busy.
    virtual VoiceId Start(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    /// Turning looping off lets the voice finish its current pass.
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    /// A paused voice holds its place until it is resumed.
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    /// Neither finished nor stopped; a paused voice still is. False for ids it does not know.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void StopAll() = 0;
};

/// Plays nothing, but keeps each voice going for its clip's length in unscaled time (looping
/// ones until stopped), so that everything above it behaves as with a device.
class SilentAudioBackend : public AudioBackend {
public:
    struct VoiceInfo {
        VoiceId id;
        std::string clip;
        float volume;
        bool loop;
        bool paused;
    };

    VoiceId Start(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void SetPaused(VoiceId voice, bool paused) override;
    bool IsPlaying(VoiceId voice) const override;
    void StopAll() override;

    /// The voices still playing (or paused), oldest first.
    std::vector<VoiceInfo> Voices() const;

private:
    static constexpr float kLengthUnknown = -1.0f;  // a loop's clip, not asked yet
    struct Voice {
        VoiceInfo info;
        float length;  // seconds, or kLengthUnknown
        double played;  // seconds heard up to `since`
        double since;   // unscaled time of the last pause, resume or loop change
    };
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    static double Heard(const Voice& v);
    static bool Live(const Voice& v);

    std::vector<Voice> voices_;
    VoiceId next_ = 1;
};

namespace audio {

/// Replaces the back end (null: the silent one). Whatever was playing stops.
void SetBackend(std::unique_ptr<AudioBackend> backend);
AudioBackend& Backend();

/// Hooks audio into the frame: live voices follow volume changes each frame, and an engine
/// reset silences everything and clears the records below. Safe to call again.
void Install();

/// Names of the clips sources started since the last call, in order, one-shots included.
std::vector<std::string> TakePlayed();
/// How many times AudioSource::Stop was called since the last call.
int TakeStopped();

namespace detail {
void RecordPlayed(const std::string& clip);
void RecordStopped();
}  // namespace detail

}  // namespace audio
}  // namespace fw
