/*
 * Keeps the clock of an effect rather than its particles: Play starts it, Update advances it, and
 * Stop or the end of the duration ends emission. isPlaying compares the age with the last emission
 * plus one lifetime, so the state outlasts emission by as long as particles can live.
 */
#include "platform/render/ParticleSystem.h"

#include <cmath>

#include "platform/core/Reflect.h"
#include "platform/core/Time.h"

namespace fw {

FW_REFLECT(ParticleSystem) {
    d.Field("loop", &ParticleSystem::loop);
    d.Field("playOnAwake", &ParticleSystem::playOnAwake);
    d.Field("duration", &ParticleSystem::duration);
    d.Field("rateOverTime", &ParticleSystem::rateOverTime);
    d.Field("burstCount", &ParticleSystem::burstCount);
    d.Field("startLifetime", &ParticleSystem::startLifetime);
    d.Field("startSpeed", &ParticleSystem::startSpeed);
    d.Field("startSize", &ParticleSystem::startSize);
    d.Field("startColor", &ParticleSystem::startColor);
    d.Field("simulateInWorld", &ParticleSystem::simulateInWorld);
    d.Property("isPlaying", [](const ParticleSystem& p) { return p.isPlaying(); }, nullptr);
    d.Op("Play", &ParticleSystem::Play);
    d.Op("Stop", &ParticleSystem::Stop);
}

void ParticleSystem::Play() {
    emitting_ = true;
    age_ = 0.0f;
    lastEmit_ = (burstCount > 0) ? 0.0f : -1.0f;
}

void ParticleSystem::Stop() {
    // With a rate, particles left until this moment; with a burst alone the time set by Play
    // stands, so stopping at age 0.5 with a 0.8 s lifetime ends the effect at 0.8, not 1.3.
    if (emitting_ && rateOverTime > 0.0f) lastEmit_ = age_;
    emitting_ = false;
}

// Playing while it emits, or while particles it emitted are still alive.
bool ParticleSystem::isPlaying() const {
    if (emitting_) return true;
    return lastEmit_ >= 0.0f && age_ < lastEmit_ + startLifetime;
}

float ParticleSystem::time() const { return age_; }

void ParticleSystem::OnEnable() {
    if (playOnAwake && !emitting_) Play();
}

void ParticleSystem::OnDisable() {
    emitting_ = false;
    // Forgetting the last emission makes isPlaying false at once, unlike Stop.
    lastEmit_ = -1.0f;
}

void ParticleSystem::Update() {
    if (!emitting_ && lastEmit_ < 0.0f) return;
    age_ += Time::deltaTime();
    if (emitting_ && !loop && age_ >= duration) {
        lastEmit_ = duration;
        emitting_ = false;
    } else if (emitting_ && loop && duration > 0.0f && age_ >= duration) {
        // A looping effect starts its cycle again, bursts included: fireworks keep going.
        age_ = std::fmod(age_, duration);
        if (burstCount > 0) lastEmit_ = 0.0f;
    }
}

}  // namespace fw
