#pragma once
// KeyframeMotion: a one-off move of its object and any of its descendants, played from the start
// each time an animator's trigger is taken. Each track gives one object's local pose at times from
// the start; between keys the pose follows a smooth curve through them, and after a track's last
// key it rests there. Angles are interpolated as numbers, so a key 360 degrees on from the last
// makes a full turn.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Types.h"

namespace fw {

class Animator;
class Transform;

struct MotionKey {
    FW_RECORD(MotionKey)
    float time = 0.0f;        ///< s from the start of the motion
    Vec3 position{0.0f};      ///< m, local position
    Vec3 eulerAngles{0.0f};   ///< degrees, local Euler angles (z, then x, then y)
};

struct MotionTrack {
    FW_RECORD(MotionTrack)
    Ref<Transform> target;        ///< the object moved; empty: the motion's own object
    std::vector<MotionKey> keys;  ///< in time order; the first is where it starts
};

class KeyframeMotion : public Behaviour {
    FW_COMPONENT(KeyframeMotion, Behaviour)

    Ref<Animator> animator;        ///< the animator whose trigger starts it; empty: its own object's or the nearest ancestor's
    std::string trigger;           ///< name of the trigger parameter that starts it
    std::vector<MotionTrack> tracks;  ///< the objects it moves, each with its keys
    bool playing = false;          ///< a motion under way
    float time = 0.0f;             ///< s since the motion started

    void Start() override;
    void Update() override;

    /// The local pose of `keys` at `t` s from the start (clamped to the keys' span); with no
    /// keys, both are left as they are.
    static void Sample(const std::vector<MotionKey>& keys, float t, Vec3& position, Vec3& eulerAngles);
    /// s, the time of the last key of any track; 0 with none.
    float Duration() const;

private:
    void Apply(float t);
};

}  // namespace fw
