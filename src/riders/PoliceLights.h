#pragma once
// PoliceLights: an optional flashing-lights accessory on a vehicle: red and blue lights in a
// twelve-step pattern with a siren while switched on.
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/render/Light.h"

class PoliceLights : public fw::Behaviour {
    FW_COMPONENT(PoliceLights, fw::Behaviour)

    bool activeLight = true;
    float time = 20.0f;  ///< pattern steps per second
    fw::Ref<fw::AudioSource> policeAudioSource;
    std::vector<fw::AudioClip*> policeAudioClips;
    std::vector<fw::Ref<fw::Light>> RedLights;
    std::vector<fw::Ref<fw::Light>> BlueLights;
    float timer = 0.0f;
    int lightNum = 0;

    void Awake() override;
    void Update() override;

private:
    fw::AudioClip* RandomClip() const;
    static void Switch(std::vector<fw::Ref<fw::Light>>& lights, bool on);
};
