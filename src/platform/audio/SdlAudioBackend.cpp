#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <future>
#include <vector>

#include "platform/audio/AudioSource.h"

#include "platform/core/Log.h"

namespace fw {

// Every voice plays its chunk on an endless loop, and this per-channel filter, run by the mixing
// thread on each piece it mixes, follows the play position. At the end of a pass it either lets
// the next one through or silences the rest and marks the voice done. That way looping can be
// turned off (or back on) mid-pass, and a one-shot ends on the exact sample.
struct SdlAudioBackend::Channel {
    // Main thread only.
    VoiceId voice = kNoVoice;
    Mix_Chunk* chunk = nullptr;
    // Set while the channel is halted, read by the mixing thread afterwards.
    uint32_t passBytes = 0;
    uint8_t silence = 0;
    uint32_t pos = 0;  // mixing thread, once started
    std::atomic<bool> loop{false};
    std::atomic<bool> done{true};
};

namespace {

constexpr int kChannelBits = 8;
static_assert(SdlAudioBackend::kChannels <= 1 << kChannelBits);

bool g_open = false;  // the mixer library has one device

void FollowPass(int, void* stream, int len, void* data) {
    auto& c = *static_cast<SdlAudioBackend::Channel*>(data);
    auto* bytes = static_cast<uint8_t*>(stream);
    const uint32_t n = uint32_t(len);
    if (c.done.load(std::memory_order_acquire)) {
        std::memset(bytes, c.silence, n);
        return;
    }
    const uint32_t left = c.passBytes - c.pos;
    if (n < left) {
        c.pos += n;
        return;
    }
    if (c.loop.load(std::memory_order_acquire)) {
        c.pos = (n - left) % c.passBytes;
        return;
    }
    std::memset(bytes + left, c.silence, n - left);
    c.done.store(true, std::memory_order_release);
}

int MixVolume(float volume) {
    if (!(volume > 0.0f)) return 0;
    return int(std::lround(std::min(volume, 1.0f) * MIX_MAX_VOLUME));
}

int ChannelOf(VoiceId voice) { return int(voice & ((VoiceId(1) << kChannelBits) - 1)); }

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// The sound library's ALSA back end prints a screenful of its own errors on a machine with no
// sound card before SDL reports the one failure we log. ALSA's error hook is process-wide, so
// it is set on the same shared library SDL loads (kept loaded from here on).
void QuietAlsaErrors() {
    static bool done = false;
    if (done) return;
    done = true;
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return;  // no ALSA: nothing to quieten
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(IgnoreAlsaError);
}

}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return nullptr;
    };
    if (g_open) return fail("the audio device is already open");
    QuietAlsaErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(SDL_GetError());
    // No format changes allowed: the library converts for the hardware, and our chunks and
    // silence bytes can rely on what was asked for.
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        std::string why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(why);
    }
    Mix_AllocateChannels(kChannels);
    std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend());
    Uint16 format = 0;
    Mix_QuerySpec(&b->deviceRate_, &format, &b->deviceChannels_);
    b->format_ = format;
    g_open = true;
    return b;
}

SdlAudioBackend::SdlAudioBackend() {
    for (auto& c : channels_) c = std::make_unique<Channel>();
}

SdlAudioBackend::~SdlAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [clip, sound] : sounds_) Mix_FreeChunk(sound.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip) {
    auto it = sounds_.find(&clip);
    if (it != sounds_.end()) {
        if (it->second.revision == clip.revision()) return it->second.chunk;
        // The clip got new samples: nothing may go on reading the old copy.
        for (int i = 0; i < kChannels; ++i)
            if (channels_[size_t(i)]->chunk == it->second.chunk) Halt(i);
        Mix_FreeChunk(it->second.chunk);
        sounds_.erase(it);
    }

    const int frameBytes = SDL_AUDIO_BITSIZE(format_) / 8 * deviceChannels_;
    const uint8_t silence = SDL_AUDIO_ISSIGNED(format_) ? 0 : 0x80;
    Sound sound;
    sound.revision = clip.revision();
    size_t len = 0;
    const std::vector<float>& samples = clip.samples();
    if (samples.empty()) {
        // A clip with no sound yet still lasts its length, as with the silent back end.
        const size_t frames = std::max<size_t>(256, size_t(std::lround(double(clip.length()) * deviceRate_)));
        len = frames * size_t(frameBytes);
        sound.bytes.reset(new unsigned char[len]);
        std::memset(sound.bytes.get(), silence, len);
    } else {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, clip.sampleRate(), SDL_AudioFormat(format_),
                              Uint8(deviceChannels_), deviceRate_) < 0) {
            log::Warning("audio: can't convert \"{}\": {}", clip.Name(), SDL_GetError());
            return nullptr;
        }
        cvt.len = int(samples.size() * sizeof(float));
        sound.bytes.reset(new unsigned char[size_t(cvt.len) * size_t(std::max(cvt.len_mult, 1))]);
        auto* f = reinterpret_cast<float*>(sound.bytes.get());
        for (size_t i = 0; i < samples.size(); ++i) f[i] = std::clamp(samples[i], -1.0f, 1.0f);
        cvt.buf = sound.bytes.get();
        if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
            log::Warning("audio: can't convert \"{}\": {}", clip.Name(), SDL_GetError());
            return nullptr;
        }
        len = size_t(cvt.needed ? cvt.len_cvt : cvt.len);
        // The mixer refuses chunks that end inside a frame.
        len -= len % size_t(frameBytes);
        if (len == 0) return nullptr;
    }
    sound.chunk = Mix_QuickLoad_RAW(sound.bytes.get(), Uint32(len));
    if (!sound.chunk) return nullptr;
    Mix_Chunk* chunk = sound.chunk;
    sounds_.emplace(&clip, std::move(sound));
    return chunk;
}

void SdlAudioBackend::Halt(int channel) {
    Mix_HaltChannel(channel);
    // Halting drops a playing channel's filter; one never started keeps it, so clear it too.
    Mix_UnregisterAllEffects(channel);
    Channel& c = *channels_[size_t(channel)];
    c.done.store(true);
    c.chunk = nullptr;
}

int SdlAudioBackend::Find(VoiceId voice) const {
    if (voice == kNoVoice) return -1;
    const int ch = ChannelOf(voice);
    if (ch >= kChannels) return -1;
    const Channel& c = *channels_[size_t(ch)];
    if (c.voice != voice || c.done.load(std::memory_order_acquire) || !Mix_Playing(ch)) return -1;
    return ch;
}

VoiceId SdlAudioBackend::Start(const AudioClip& clip, float volume, bool loop) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return kNoVoice;
    int ch = -1;
    for (int i = 0; i < kChannels && ch < 0; ++i)
        if (Find(channels_[size_t(i)]->voice) < 0) ch = i;
    if (ch < 0) return kNoVoice;

    Halt(ch);
    Channel& c = *channels_[size_t(ch)];
    c.passBytes = chunk->alen;
    c.silence = SDL_AUDIO_ISSIGNED(format_) ? 0 : 0x80;
    c.pos = 0;
    c.loop.store(loop);
    c.done.store(false);
    c.voice = kNoVoice;
    if (!Mix_RegisterEffect(ch, FollowPass, nullptr, &c)) {
        c.done.store(true);
        return kNoVoice;
    }
    Mix_Volume(ch, MixVolume(volume));
    if (Mix_PlayChannel(ch, chunk, -1) < 0) {
        Halt(ch);
        return kNoVoice;
    }
    c.chunk = chunk;
    c.voice = (++generation_ << kChannelBits) | VoiceId(ch);
    return c.voice;
}

void SdlAudioBackend::Stop(VoiceId voice) {
    if (int ch = Find(voice); ch >= 0) Halt(ch);
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (int ch = Find(voice); ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

void SdlAudioBackend::SetLoop(VoiceId voice, bool loop) {
    if (int ch = Find(voice); ch >= 0) channels_[size_t(ch)]->loop.store(loop, std::memory_order_release);
}

void SdlAudioBackend::SetPaused(VoiceId voice, bool paused) {
    const int ch = Find(voice);
    if (ch < 0) return;
    if (paused)
        Mix_Pause(ch);
    else
        Mix_Resume(ch);
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const { return Find(voice) >= 0; }

void SdlAudioBackend::StopAll() {
    for (int i = 0; i < kChannels; ++i) Halt(i);
}

namespace audio {

namespace {

void WarnNoDevice(const std::string& why) {
    static bool warned = false;
    if (!warned) log::Warning("audio: no sound device ({}); the game goes on silent", why);
    warned = true;
}

struct Opened {
    std::unique_ptr<SdlAudioBackend> device;
    std::string why;  // when there is none
};

std::future<Opened>& Opening() {
    static std::future<Opened> f;
    return f;
}

}  // namespace

bool InstallDevice() {
    if (dynamic_cast<SdlAudioBackend*>(&Backend())) return true;
    SetBackend(nullptr);
    std::string why;
    std::unique_ptr<SdlAudioBackend> device = SdlAudioBackend::Open(&why);
    if (!device) {
        WarnNoDevice(why);
        return false;
    }
    SetBackend(std::move(device));
    return true;
}

void OpenDeviceInBackground() {
    if (Opening().valid() || dynamic_cast<SdlAudioBackend*>(&Backend())) return;
    // The worker only opens the device and hands it over: it logs nothing and touches no source.
    Opening() = std::async(std::launch::async, [] {
        Opened o;
        o.device = SdlAudioBackend::Open(&o.why);
        return o;
    });
}

bool AdoptDevice() {
    std::future<Opened>& f = Opening();
    if (!f.valid()) return true;
    if (f.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    Opened o = f.get();
    if (!o.device) {
        WarnNoDevice(o.why);
        return true;
    }
    AudioSource::CarryLoopsOver([&] { SetBackend(std::move(o.device)); });
    return true;
}

void AbandonDeviceInBackground() {
    if (Opening().valid()) Opening().get();  // the device, if any, closes here
}

}  // namespace audio
}  // namespace fw
