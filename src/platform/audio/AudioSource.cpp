/*
 * Turns a component's clip, volume, loop and pause settings into back-end voices and keeps the two
 * in step. Play and PlayOneShot start voices through StartVoice, which enters the source in a
 * shared list of sounding sources. SyncAll walks that list, sends on changed volumes and loop
 * flags, and lets go of voices that have ended. Writing a field therefore reaches a playing voice
 * only at the next sync. A source leaves the list when it is stopped, destroyed or found to have
 * no voice left.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Reflect.h"
#include "platform/math/Mathf.h"

namespace fw {

FW_REFLECT(AudioSource) {
    d.Field("clip", &AudioSource::clip);
    d.Field("volume", &AudioSource::volume);
    d.Field("mute", &AudioSource::mute);
    d.Field("loop", &AudioSource::loop);
    d.Field("playOnAwake", &AudioSource::playOnAwake);
    d.Property("playing", [](const AudioSource& s) { return s.isPlaying(); }, nullptr);
    d.Op("Play", &AudioSource::Play);
    d.Op("Stop", &AudioSource::Stop);
    d.Op("Pause", &AudioSource::Pause);
    d.Op("UnPause", &AudioSource::UnPause);
    // PlayOneShot is overloaded, so the cast is needed to pick the version without a volume scale.
    d.Op("PlayOneShot", static_cast<void (AudioSource::*)(AudioClip*)>(&AudioSource::PlayOneShot));
}

namespace {
// Sources with voices: the only ones the per-frame sync has to look at.
std::vector<AudioSource*>& Sounding() {
    static std::vector<AudioSource*> list;
    return list;
}
}  // namespace

// The list holds raw pointers; one left behind would have the next SyncAll call into a destroyed
// source.
AudioSource::~AudioSource() { Untrack(); }

// The flag mirrors membership in the list, so a source with many voices is still entered once.
void AudioSource::Track() {
    if (tracked_) return;
    tracked_ = true;
    Sounding().push_back(this);
}

void AudioSource::Untrack() {
    if (!tracked_) return;
    tracked_ = false;
    std::erase(Sounding(), this);
}

// Volume 0.5, listener 0.8 and scale 0.5 give 0.2. A negative scale counts as 0.
float AudioSource::EffectiveVolume(float scale) const {
    if (mute) return 0.0f;
    return mathf::Clamp01(volume) * AudioListener::volume() * std::max(scale, 0.0f);
}

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    log::Warning("AudioSource on \"{}\": {} ignored, the source is disabled or inactive", name(), what);
    return false;
}

AudioSource::Voice AudioSource::StartVoice(AudioClip& c, float scale, bool looping) {
    // Recorded before the back end is asked, so the play counts even if no voice can be had.
    audio::detail::RecordPlayed(c.Name());
    Voice v;
    v.scale = scale;
    // Remembered so that Sync sends a volume only when it differs from the last one sent.
    v.sentVolume = EffectiveVolume(scale);
    v.id = audio::Backend().Start(c, v.sentVolume, looping);
    if (v.id != kNoVoice) Track();
    return v;
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    if (!clip) {
        log::Warning("AudioSource on \"{}\": Play with no clip", name());
        return;
    }
    AudioBackend& backend = audio::Backend();
    // Stopping first frees the old voice before a new one is requested, which matters to a back
    // end with a fixed number of channels. One-shots play on.
    if (main_.id != kNoVoice) backend.Stop(main_.id);
    // Playing again also ends a pause for the one-shots.
    if (paused_)
        for (auto& s : shots_) backend.SetPaused(s.id, false);
    paused_ = false;
    main_ = StartVoice(*clip, 1.0f, loop);
    sentLoop_ = loop;
}

void AudioSource::PlayOneShot(AudioClip* c, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (!c) {
        log::Warning("AudioSource on \"{}\": PlayOneShot with no clip", name());
        return;
    }
    Voice v = StartVoice(*c, volumeScale, false);
    if (v.id == kNoVoice) return;
    // A pause covers the whole source, so a one-shot started during it waits for UnPause or the
    // next Play.
    if (paused_) audio::Backend().SetPaused(v.id, true);
    shots_.push_back(v);
}

void AudioSource::PlayOneShot(AudioClip* c) { PlayOneShot(c, 1.0f); }

// Only explicit stops are counted; disabling the source goes straight to StopVoices and leaves the
// count alone.
void AudioSource::Stop() {
    audio::detail::RecordStopped();
    StopVoices();
}

void AudioSource::StopVoices() {
    AudioBackend& backend = audio::Backend();
    if (main_.id != kNoVoice) backend.Stop(main_.id);
    for (auto& s : shots_) backend.Stop(s.id);
    main_ = {};
    shots_.clear();
    paused_ = false;
    Untrack();
}

void AudioSource::Pause() {
    // An untracked source has no voices. Marking it paused would make its next one-shot start on
    // hold.
    if (paused_ || !tracked_) return;
    paused_ = true;
    AudioBackend& backend = audio::Backend();
    if (main_.id != kNoVoice) backend.SetPaused(main_.id, true);
    for (auto& s : shots_) backend.SetPaused(s.id, true);
}

void AudioSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    AudioBackend& backend = audio::Backend();
    if (main_.id != kNoVoice) backend.SetPaused(main_.id, false);
    for (auto& s : shots_) backend.SetPaused(s.id, false);
}

bool AudioSource::isPlaying() const {
    return main_.id != kNoVoice && !paused_ && audio::Backend().IsPlaying(main_.id);
}

void AudioSource::OnEnable() {
    // Set on the first enabling even if nothing plays then, so giving the source a clip later and
    // enabling it again does not start it.
    if (enabledOnce_) return;
    enabledOnce_ = true;
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { StopVoices(); }

void AudioSource::Sync() {
    AudioBackend& backend = audio::Backend();
    auto update = [&](Voice& v) {
        // False tells the caller to drop the voice. A paused voice still counts as playing and
        // keeps its place.
        if (!backend.IsPlaying(v.id)) return false;
        const float want = EffectiveVolume(v.scale);
        if (want != v.sentVolume) {
            backend.SetVolume(v.id, want);
            v.sentVolume = want;
        }
        return true;
    };
    if (main_.id != kNoVoice) {
        if (!update(main_)) {
            main_ = {};
        } else if (loop != sentLoop_) {
            backend.SetLoop(main_.id, loop);
            sentLoop_ = loop;
        }
    }
    std::erase_if(shots_, [&](Voice& v) { return !update(v); });
    // With the last voice gone the pause ends too, so that it does not carry over to a later
    // one-shot.
    if (main_.id == kNoVoice && shots_.empty()) {
        paused_ = false;
        Untrack();
    }
}

void AudioSource::SyncAll() {
    // Sync may untrack its source; walk a copy.
    std::vector<AudioSource*> list = Sounding();
    for (AudioSource* s : list) s->Sync();
}

// The loops must be gathered before replace runs, because swapping the back end empties the list
// and the voice ids. They start again from the beginning, and paused loops are not carried over. A
// source may disappear or be disabled meanwhile, hence the checks on each reference.
void AudioSource::CarryLoopsOver(const std::function<void()>& replace) {
    std::vector<Ref<AudioSource>> loops;
    for (AudioSource* s : Sounding())
        if (s->main_.id != kNoVoice && s->sentLoop_ && !s->paused_ && s->isPlaying()) loops.emplace_back(s);
    replace();
    for (const Ref<AudioSource>& r : loops)
        if (AudioSource* s = r.Get(); s && s->isActiveAndEnabled()) s->Play();
}

void AudioSource::ForgetAllVoices() {
    for (AudioSource* s : Sounding()) {
        s->main_ = {};
        s->shots_.clear();
        s->paused_ = false;
        // Cleared directly, because Untrack would erase from the list while it is being walked.
        s->tracked_ = false;
    }
    Sounding().clear();
}

}  // namespace fw
