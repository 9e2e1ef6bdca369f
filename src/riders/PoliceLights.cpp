/*
 * Runs a flashing light pattern and its siren from one switch, activeLight. While on, a countdown
 * advances the step number, and the step decides which colour is lit. While off, the lights are
 * held dark and the siren is muted.
 */
#include "riders/PoliceLights.h"

#include "platform/core/Random.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

FW_REFLECT(PoliceLights) {
    d.Field("activeLight", &PoliceLights::activeLight);
    d.Field("time", &PoliceLights::time);
    d.Field("policeAudioSource", &PoliceLights::policeAudioSource);
    d.Field("policeAudioClips", &PoliceLights::policeAudioClips);
    d.Field("RedLights", &PoliceLights::RedLights);
    d.Field("BlueLights", &PoliceLights::BlueLights);
    d.Field("timer", &PoliceLights::timer);
    d.Field("lightNum", &PoliceLights::lightNum);
}

fw::AudioClip* PoliceLights::RandomClip() const {
    if (policeAudioClips.empty()) return nullptr;
    return policeAudioClips[static_cast<size_t>(fw::Random::Range(0, static_cast<int>(policeAudioClips.size())))];
}

void PoliceLights::Switch(std::vector<fw::Ref<fw::Light>>& lights, bool on) {
    for (auto& l : lights)
        if (l) l->SetEnabled(on);
}

void PoliceLights::Awake() {
    if (policeAudioClips.empty() || !policeAudioSource) return;
    policeAudioSource->clip = RandomClip();
    policeAudioSource->Play();
}

void PoliceLights::Update() {
    if (!activeLight) {
        // The mute flag also marks that switching off was already handled, so a new clip is drawn
        // once, not every frame.
        if (policeAudioSource && !policeAudioSource->mute) {
            if (fw::AudioClip* c = RandomClip()) policeAudioSource->clip = c;
            policeAudioSource->mute = true;
        }
        Switch(RedLights, false);
        Switch(BlueLights, false);
        return;
    }
    // MoveTowards stops exactly on 0, which makes the equality test reliable. At 20 steps a second
    // a step lasts about 0.05 s, and a frame advances one step at most.
    timer = fw::mathf::MoveTowards(timer, 0.0f, fw::Time::deltaTime() * time);
    if (timer == 0.0f) {
        timer = 1.0f;
        lightNum = lightNum >= 1 && lightNum < 12 ? lightNum + 1 : 1;  // also a count a script set outside 1..12
    }
    if (policeAudioSource) {
        policeAudioSource->mute = false;
        if (policeAudioSource->clip && !policeAudioSource->isPlaying()) policeAudioSource->Play();
    }
    // Step 8 leaves both colours off, so steps 9 to 12 hold a dark gap of about 0.2 s at 20 steps
    // a second.
    switch (lightNum) {
        case 1: case 3: Switch(RedLights, true); Switch(BlueLights, false); break;
        case 5: case 7: Switch(BlueLights, true); Switch(RedLights, false); break;
        case 2: case 4: case 6: case 8: Switch(RedLights, false); Switch(BlueLights, false); break;
        default: break;  // 9..12: they stay as they are
    }
}
