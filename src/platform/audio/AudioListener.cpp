#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSource.h"
#include "platform/math/Mathf.h"

namespace fw {
namespace {
float g_volume = 1.0f;
}  // namespace

float AudioListener::volume() { return g_volume; }

void AudioListener::SetVolume(float volume) {
    // NaN would silence everything for good; treat it as "no change".
    if (volume != volume) return;
    const float v = mathf::Clamp01(volume);
    if (v == g_volume) return;
    g_volume = v;
    AudioSource::SyncAll();
}

}  // namespace fw
