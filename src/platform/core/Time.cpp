/*
 * Gives game code access to the engine's clock and keeps no state of its own. During a fixed step,
 * time(), timeAsDouble() and deltaTime() answer from the fixed clock instead of the frame's.
 */
#include "platform/core/Time.h"

#include "platform/core/Engine.h"

namespace fw {
namespace {
Engine::Clock& C() { return Engine::Get().clock; }
}  // namespace

float Time::time() { return C().inFixedStep ? float(C().fixedTime) : float(C().time); }
double Time::timeAsDouble() { return C().inFixedStep ? C().fixedTime : C().time; }
float Time::deltaTime() { return C().inFixedStep ? C().fixedDelta : C().deltaTime; }
float Time::unscaledTime() { return float(C().unscaledTime); }
double Time::unscaledTimeAsDouble() { return C().unscaledTime; }
float Time::unscaledDeltaTime() { return C().unscaledDelta; }
float Time::fixedDeltaTime() { return C().fixedDelta; }
// Keeps the step above zero: 0 or a negative step is stored as 1e-5.
void Time::SetFixedDeltaTime(float step) { C().fixedDelta = step > 1e-5f ? step : 1e-5f; }
float Time::fixedTime() { return float(C().fixedTime); }
float Time::timeScale() { return C().timeScale; }
void Time::SetTimeScale(float scale) { C().timeScale = scale < 0.0f ? 0.0f : scale; }
float Time::maximumDeltaTime() { return C().maxDelta; }
uint64_t Time::frameCount() { return C().frame; }
// Subtracts as doubles before narrowing, so precision holds late in a long run.
float Time::timeSinceLevelLoad() { return float(C().time - C().levelLoadTime); }

}  // namespace fw
