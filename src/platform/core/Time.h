#pragma once
// Time: scaled game time, unscaled real time, the fixed step, the time scale, the frame count
// and the scene clock. During FixedUpdate, deltaTime is the fixed step.
#include <cstdint>

namespace fw {

class Time {
public:
    static float time();                 ///< game time since start (scaled)
    static double timeAsDouble();
    static float deltaTime();            ///< this frame's scaled time (the fixed step in FixedUpdate)
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    static float fixedTime();            ///< game time of the current fixed step
    static float timeScale();
    static void SetTimeScale(float scale);  ///< 0 stops game time and fixed steps
    static float maximumDeltaTime();     ///< the longest frame step taken into game time
    static uint64_t frameCount();
    static float timeSinceLevelLoad();   ///< game seconds since the active scene loaded
};

}  // namespace fw
