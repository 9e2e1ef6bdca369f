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

/// Starts opening the sound device on a thread of its own: with no sound server or card that
/// takes 100 ms, none of which the first frame should wait for. The game stays on the silent
/// back end until AdoptDevice finds the device open. Call after the video is started.
void OpenDeviceInBackground();
/// On the main thread, once a frame: when the device opened in the background is ready, plays
/// through it from now on (InstallDevice's warning if it failed). Looping main clips playing on
/// the silent back end (the music) start again on the device; one-shots under way are dropped.
/// True once nothing is left to wait for.
bool AdoptDevice();
/// Waits for a device still opening and closes it (before the sound library is shut down).
void AbandonDeviceInBackground();

}  // namespace audio
}  // namespace fw
