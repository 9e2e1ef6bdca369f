#pragma once
// The sound device, through the mixer library: a fixed set of channels, one voice on each.
// A clip is converted to the device's format once, the first time it plays.
#include <array>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace fw {

class SdlAudioBackend : public AudioBackend {
public:
    static constexpr int kChannels = 24;
    static constexpr int kRate = 44100;

    /// Opens the default output device (44.1 kHz stereo); null, with the reason in `error`, if
    /// there is none or one is already open.
    static std::unique_ptr<SdlAudioBackend> Open(std::string* error = nullptr);
    ~SdlAudioBackend() override;

    VoiceId Start(const AudioClip& clip, float volume, bool loop) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void SetPaused(VoiceId voice, bool paused) override;
    bool IsPlaying(VoiceId voice) const override;
    void StopAll() override;

    struct Channel;  // shared with the mixing thread

private:
    struct Sound {
        std::unique_ptr<unsigned char[]> bytes;
        Mix_Chunk* chunk = nullptr;
        int revision = 0;
    };

    SdlAudioBackend();
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    int Find(VoiceId voice) const;  // channel, or -1
    void Halt(int channel);

    std::array<std::unique_ptr<Channel>, kChannels> channels_;
    std::unordered_map<const AudioClip*, Sound> sounds_;
    uint64_t generation_ = 0;
    int format_ = 0;
    int deviceChannels_ = 0;
    int deviceRate_ = 0;
};

namespace audio {

/// Plays through the sound device from now on. If it can't be opened, says so once and
/// carries on silent. True if the device is in use.
bool InstallDevice();

}  // namespace audio
}  // namespace fw
