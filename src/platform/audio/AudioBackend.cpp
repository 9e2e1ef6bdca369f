/*
 * Keeps time for sounds without a device, and owns the one back end the program plays through,
 * along with the records of plays and stops. A silent voice has no timer: whether it is still
 * going is worked out from the unscaled clock whenever someone asks. The module creates a silent
 * back end on first use, and its hooks sync the sources each frame and clear everything on an
 * engine reset. Whenever voices are dropped wholesale, the sources forget their ids first.
 */
#include "platform/audio/AudioBackend.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Asset.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace fw {

// ---------------------------------------------------------------------------------------------
// The silent back end

double SilentAudioBackend::Heard(const Voice& v) {
    // With 2 s played up to time 10, a running voice has heard 5.5 s at time 13.5; a paused one
    // stays at 2 s.
    return v.info.paused ? v.played : v.played + (Time::unscaledTimeAsDouble() - v.since);
}

// The loop test must come first: a length of kLengthUnknown is negative, so the comparison alone
// would call such a voice finished at once.
bool SilentAudioBackend::Live(const Voice& v) { return v.info.loop || Heard(v) < v.length; }

// A finished voice may still be in the list but reads as absent, so the setters leave it alone.
SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId id) {
    for (auto& v : voices_)
        if (v.info.id == id) return Live(v) ? &v : nullptr;
    return nullptr;
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId id) const {
    return const_cast<SilentAudioBackend*>(this)->Find(id);
}

VoiceId SilentAudioBackend::Start(const AudioClip& clip, float volume, bool loop) {
    // Finished voices go here rather than on every query, which must stay const.
    std::erase_if(voices_, [](const Voice& v) { return !Live(v); });
    // Counting starts at 1, so kNoVoice is not handed out.
    const VoiceId id = next_++;
    // A loop never ends by itself: a clip still to be made need not be made to learn its length.
    const float length = loop && clip.pending() ? kLengthUnknown : clip.length();
    voices_.push_back({{id, clip.Name(), volume, loop, false}, length, 0.0, Time::unscaledTimeAsDouble()});
    return id;
}

void SilentAudioBackend::Stop(VoiceId voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.info.id == voice; });
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = Find(voice)) v->info.volume = volume;
}

void SilentAudioBackend::SetLoop(VoiceId voice, bool loop) {
    Voice* v = Find(voice);
    if (!v || v->info.loop == loop) return;
    double heard = Heard(*v);
    // The voice began as a loop of a clip not yet made. Only the clip's name was kept, so it is
    // looked up again; if it is gone, the length of 0 ends the voice as looping stops.
    if (v->length == kLengthUnknown) {
        const AudioClip* clip = Assets::Find<AudioClip>(v->info.clip);
        v->length = clip ? clip->length() : 0.0f;
    }
    // Leaving a loop: what is left is the rest of the current pass.
    if (!loop && v->length > 0.0f) heard = std::fmod(heard, double(v->length));
    v->played = heard;
    v->since = Time::unscaledTimeAsDouble();
    v->info.loop = loop;
}

void SilentAudioBackend::SetPaused(VoiceId voice, bool paused) {
    Voice* v = Find(voice);
    if (!v || v->info.paused == paused) return;
    // Read before the flag changes, because Heard depends on it. Started at 10 and paused at 12,
    // the voice banks 2 s; resumed at 20, it has heard 3 s at 21, since the restarted clock leaves
    // the pause out.
    v->played = Heard(*v);
    v->since = Time::unscaledTimeAsDouble();
    v->info.paused = paused;
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const { return Find(voice) != nullptr; }

void SilentAudioBackend::StopAll() { voices_.clear(); }

std::vector<SilentAudioBackend::VoiceInfo> SilentAudioBackend::Voices() const {
    std::vector<VoiceInfo> out;
    for (auto& v : voices_)
        if (Live(v)) out.push_back(v.info);
    return out;
}

// ---------------------------------------------------------------------------------------------
// The module

namespace audio {
namespace {

struct State {
    std::unique_ptr<AudioBackend> backend;
    std::vector<std::string> played;
    int stopped = 0;
};

// A local static is built on first use, so it works whatever order other globals are initialised
// in.
State& S() {
    static State s;
    return s;
}

}  // namespace

void SetBackend(std::unique_ptr<AudioBackend> backend) {
    // Must come before the swap: each silent back end counts its ids from 1, so a source keeping
    // an old id could steer another source's voice on the new one.
    AudioSource::ForgetAllVoices();
    if (S().backend) S().backend->StopAll();
    S().backend = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

AudioBackend& Backend() {
    if (!S().backend) S().backend = std::make_unique<SilentAudioBackend>();
    return *S().backend;
}

void Install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // After LateUpdate, so that this frame's volume changes are heard this frame.
    Engine::Get().AddHook(HookPhase::Render, [] { AudioSource::SyncAll(); });
    Engine::Get().AddHook(HookPhase::Reset, [] {
        AudioSource::ForgetAllVoices();
        Backend().StopAll();
        S().played.clear();
        S().stopped = 0;
        // Changing the volume syncs all sounding sources, and by now there are none left.
        AudioListener::SetVolume(1.0f);
    });
}

std::vector<std::string> TakePlayed() { return std::exchange(S().played, {}); }
int TakeStopped() { return std::exchange(S().stopped, 0); }

namespace detail {
void RecordPlayed(const std::string& clip) { S().played.push_back(clip); }
void RecordStopped() { ++S().stopped; }
}  // namespace detail

}  // namespace audio
}  // namespace fw
