/*
 * Plays the sound effects through one shared source and sets the volume of effects and music
 * separately. The first Awake publishes itself in instance, through which other code finds both
 * the player and its clips, as in PlayOneShotClip(instance->buttonClickClip). The operations do
 * nothing when their audio source is not set.
 */
#include "audio/SoundManager.h"

#include "platform/core/Lifetime.h"
#include "platform/core/Reflect.h"

fw::Ref<SoundManager> SoundManager::instance;

FW_REFLECT(SoundManager) {
    d.Static("instance", &SoundManager::instance);
    d.Field("bgAudioSource", &SoundManager::bgAudioSource);
    d.Field("soundsAudioSource", &SoundManager::soundsAudioSource);
    d.Field("buttonClickClip", &SoundManager::buttonClickClip);
    d.Field("coinPopClip", &SoundManager::coinPopClip);
    d.Field("coinPickClip", &SoundManager::coinPickClip);
    d.Field("levelCompleteClip", &SoundManager::levelCompleteClip);
    d.Field("coinsCounting", &SoundManager::coinsCounting);
    d.Field("bipClip", &SoundManager::bipClip);
    d.Field("beepClip", &SoundManager::beepClip);
    d.Field("nitroSound", &SoundManager::nitroSound);
    d.Field("waterSplashSound", &SoundManager::waterSplashSound);
    d.Field("checkPointClip", &SoundManager::checkPointClip);
    d.Field("three", &SoundManager::three);
    d.Field("two", &SoundManager::two);
    d.Field("one", &SoundManager::one);
    d.Field("go", &SoundManager::go);
    d.Op("PlayOneShotClip", &SoundManager::PlayOneShotClip);
    d.Op("StopOneShotClip", &SoundManager::StopOneShotClip);
    d.Op("SetSoundFx", &SoundManager::SetSoundFx);
    d.Op("SetMusicFx", &SoundManager::SetMusicFx);
}

void SoundManager::Awake() {
    if (!instance) {
        instance = this;
    } else {
        // A copy brought by a later scene: switched off at once so that its own music source
        // never starts over the music already playing, then removed at the end of the frame.
        gameObject().SetActive(false);
        fw::Destroy(&gameObject());
    }
    fw::DontDestroyOnLoad(&gameObject());
}

// Clip fields start out null, so a clip that was not assigned is skipped quietly and callers need
// not test for it.
void SoundManager::PlayOneShotClip(fw::AudioClip* clip) {
    if (soundsAudioSource && clip) soundsAudioSource->PlayOneShot(clip, 1.0f);
}

// Takes no clip because it stops the whole source: whatever effects are playing there end
// together.
void SoundManager::StopOneShotClip() {
    if (soundsAudioSource) soundsAudioSource->Stop();
}

// Changes this source only and saves nothing; the sound switch in Settings works on the listener's
// volume instead, so neither overwrites the other.
void SoundManager::SetSoundFx(float volume) {
    if (soundsAudioSource) soundsAudioSource->volume = volume;
}

void SoundManager::SetMusicFx(float volume) {
    if (bgAudioSource) bgAudioSource->volume = volume;
}
