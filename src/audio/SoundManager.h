#pragma once
// The one sound player of the whole run: every sound effect of the game goes through it.
// The first one made (in the menu) survives scene loads; later copies remove themselves.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

class SoundManager : public fw::Behaviour {
    FW_COMPONENT(SoundManager, fw::Behaviour)

    static fw::Ref<SoundManager> instance;

    fw::Ref<fw::AudioSource> bgAudioSource;      ///< music; its clip and start are scene data
    fw::Ref<fw::AudioSource> soundsAudioSource;  ///< every one-shot effect plays here

    fw::AudioClip* buttonClickClip = nullptr;
    fw::AudioClip* coinPopClip = nullptr;
    fw::AudioClip* coinPickClip = nullptr;
    fw::AudioClip* levelCompleteClip = nullptr;
    fw::AudioClip* coinsCounting = nullptr;
    fw::AudioClip* bipClip = nullptr;
    fw::AudioClip* beepClip = nullptr;
    fw::AudioClip* nitroSound = nullptr;
    fw::AudioClip* waterSplashSound = nullptr;
    fw::AudioClip* checkPointClip = nullptr;
    fw::AudioClip* three = nullptr;
    fw::AudioClip* two = nullptr;
    fw::AudioClip* one = nullptr;
    fw::AudioClip* go = nullptr;

    void Awake() override;

    void PlayOneShotClip(fw::AudioClip* clip);
    void StopOneShotClip();
    void SetSoundFx(float volume);
    void SetMusicFx(float volume);
};
