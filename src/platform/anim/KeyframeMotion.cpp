/*
 * Plays keyed local poses on a set of transforms, once for each trigger taken from an animator.
 * Update either waits for the trigger or advances the clock, then Apply samples every track that
 * has keys at that time. The motion ends when the clock reaches the latest last key, and the final
 * pose is left in place.
 */
#include "platform/anim/KeyframeMotion.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace fw {

FW_REFLECT_RECORD(MotionKey) {
    d.Field("time", &MotionKey::time);
    d.Field("position", &MotionKey::position);
    d.Field("eulerAngles", &MotionKey::eulerAngles);
}

FW_REFLECT_RECORD(MotionTrack) {
    d.Field("target", &MotionTrack::target);
    d.Field("keys", &MotionTrack::keys);
}

FW_REFLECT(KeyframeMotion) {
    d.Field("animator", &KeyframeMotion::animator);
    d.Field("trigger", &KeyframeMotion::trigger);
    d.Field("tracks", &KeyframeMotion::tracks);
    d.Field("playing", &KeyframeMotion::playing);
    d.Field("time", &KeyframeMotion::time);
}

namespace {

// Catmull-Rom through b and c, with a and d the keys either side; uneven key spacing is
// evened out by the tangents' scale, so a long hold next to a quick move does not overshoot.
Vec3 Through(Vec3 a, Vec3 b, Vec3 c, Vec3 d, float ta, float tb, float tc, float td, float u) {
    const float span = tc - tb;
    // The neighbours' slope is scaled to this span: with a, b, c at 0, 1, 3 s and values 0, 1, 2,
    // m1 is 2 * (2 / 3) = 1.33. Where a repeats b at the end of the track, the plain difference is
    // used, which avoids dividing by a zero interval.
    const Vec3 m1 = tb > ta ? (c - a) * (span / (tc - ta)) : c - b;
    const Vec3 m2 = td > tc ? (d - b) * (span / (td - tb)) : c - b;
    const float u2 = u * u, u3 = u2 * u;
    // Cubic Hermite form: u = 0 gives exactly b and u = 1 exactly c.
    return (2 * u3 - 3 * u2 + 1) * b + (u3 - 2 * u2 + u) * m1 + (-2 * u3 + 3 * u2) * c + (u3 - u2) * m2;
}

}  // namespace

void KeyframeMotion::Start() {
    if (!animator.Get()) animator = GetComponentInParent<Animator>();
}

float KeyframeMotion::Duration() const {
    float d = 0.0f;
    for (const MotionTrack& track : tracks)
        if (!track.keys.empty()) d = std::max(d, track.keys.back().time);
    return d;
}

void KeyframeMotion::Sample(const std::vector<MotionKey>& keys, float t, Vec3& position, Vec3& eulerAngles) {
    if (keys.empty()) return;
    if (t <= keys.front().time || keys.size() == 1) {
        position = keys.front().position;
        eulerAngles = keys.front().eulerAngles;
        return;
    }
    if (t >= keys.back().time) {
        position = keys.back().position;
        eulerAngles = keys.back().eulerAngles;
        return;
    }
    // The early returns leave t strictly before the last key, so the search stops inside the
    // array.
    size_t i = 1;
    while (keys[i].time < t) ++i;  // keys[i - 1].time < t <= keys[i].time
    const MotionKey& b = keys[i - 1];
    const MotionKey& c = keys[i];
    const MotionKey& a = i >= 2 ? keys[i - 2] : b;
    const MotionKey& d = i + 1 < keys.size() ? keys[i + 1] : c;
    // For keys at 1 and 3 s, t = 1.5 gives u = 0.25.
    const float u = c.time > b.time ? (t - b.time) / (c.time - b.time) : 1.0f;
    position = Through(a.position, b.position, c.position, d.position, a.time, b.time, c.time, d.time, u);
    eulerAngles = Through(a.eulerAngles, b.eulerAngles, c.eulerAngles, d.eulerAngles, a.time, b.time, c.time, d.time, u);
}

void KeyframeMotion::Apply(float t) {
    for (const MotionTrack& track : tracks) {
        // Without this skip, a track with no keys would send its target to the zero pose, as
        // Sample leaves p and e untouched.
        if (track.keys.empty()) continue;
        Transform* target = track.target.Get() ? track.target.Get() : &transform();
        Vec3 p{0.0f}, e{0.0f};
        Sample(track.keys, t, p, e);
        target->SetLocalPosition(p);
        target->SetLocalEulerAngles(e);
    }
}

void KeyframeMotion::Update() {
    // A trigger that comes while a motion plays waits for it to end, then starts it again.
    if (!playing) {
        Animator* a = animator.Get();
        // Taking the trigger clears it, so one set starts one play.
        if (!a || !a->isActiveAndEnabled() || !a->ConsumeTrigger(trigger)) return;
        playing = true;
        // No frame time is added on the starting frame, so the motion opens at time 0.
        time = 0.0f;
    } else {
        time += Time::deltaTime();
    }
    Apply(time);
    // Tested after Apply, so a frame that oversteps the end still shows the last keys: with a
    // duration of 1 s, a time of 1.01 is clamped to them. With no keys the duration is 0 and the
    // motion ends on the frame it starts.
    if (time >= Duration()) playing = false;
}

}  // namespace fw
