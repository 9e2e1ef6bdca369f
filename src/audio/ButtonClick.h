#pragma once
// The click every menu and pause control makes, through the one sound player.
#include "audio/SoundManager.h"

inline void PlayButtonClick() {
    if (SoundManager* s = SoundManager::instance.Get()) s->PlayOneShotClip(s->buttonClickClip);
}
