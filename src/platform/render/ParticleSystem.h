#pragma once
// ParticleSystem: an effect that emits billboard particles (dust, boost sparks, splashes).
// This is the model the game drives: play, stop, is-playing, and the emission settings; the
// renderer draws what it holds.
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/math/Types.h"

namespace fw {

class ParticleSystem : public Behaviour {
    FW_COMPONENT(ParticleSystem, Behaviour)

    bool loop = true;             ///< keeps emitting until stopped
    bool playOnAwake = false;
    float duration = 1.0f;        ///< seconds of emission for a one-off effect; of one cycle of a looping one
    float rateOverTime = 20.0f;   ///< particles per second while emitting
    int burstCount = 0;           ///< particles emitted at once when played
    float startLifetime = 0.8f;   ///< seconds
    float startSpeed = 2.0f;      ///< metres per second
    float startSize = 0.2f;       ///< metres
    Color startColor = Color::White();
    bool simulateInWorld = true;  ///< false: particles move along with the emitter's position

    void Play();
    /// Stops emitting; particles already out live their time.
    void Stop();
    bool isPlaying() const;
    /// Still letting out new particles (played, not stopped, within its duration).
    bool isEmitting() const { return emitting_; }
    /// Seconds since the effect was last played.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool emitting_ = false;
    float age_ = 0.0f;       // seconds since Play
    float lastEmit_ = -1.0f; // age at which the last particle left, -1: none yet
};

}  // namespace fw
