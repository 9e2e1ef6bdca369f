#pragma once
// Small helpers the ride controller and the trigger handler share: showing and hiding linked
// objects, writing linked texts and playing the sound service's clips, each a no-op when the
// link is empty (a scene may leave a panel out; the sound service may be missing in a test).
#include <string>

#include "audio/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace ride {

inline void SetShown(const fw::Ref<fw::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

inline void SetText(const fw::Ref<fw::Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

/// Plays one of the sound service's clips, named by its field.
inline void Play(fw::AudioClip* SoundManager::*clip) {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->PlayOneShotClip(sound->*clip);
}

inline void StopOneShot() {
    if (SoundManager* sound = SoundManager::instance.Get()) sound->StopOneShotClip();
}

}  // namespace ride
