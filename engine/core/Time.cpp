/*
 * Keeps one frame clock for the engine: BeginFrame turns the real step into scaled and unscaled
 * deltas and adds them to running totals.
 */
#include "engine/core/Time.h"

namespace engine {

float Time::s_DeltaTime = 0.0f;
float Time::s_UnscaledDeltaTime = 0.0f;
float Time::s_TimeScale = 1.0f;
float Time::s_FixedDeltaTime = 1.0f / 60.0f;
double Time::s_Time = 0.0;
double Time::s_Realtime = 0.0;
int64_t Time::s_FrameCount = 0;

void Time::BeginFrame(float unscaledDelta) {
    if (unscaledDelta < 0.0f) unscaledDelta = 0.0f;
    s_UnscaledDeltaTime = unscaledDelta;
    // At scale 0.5, a step of 0.02 adds 0.01 to game time.
    s_DeltaTime = unscaledDelta * s_TimeScale;
    s_Time += s_DeltaTime;
    s_Realtime += unscaledDelta;
    ++s_FrameCount;
}

void Time::Reset() {
    s_DeltaTime = s_UnscaledDeltaTime = 0.0f;
    s_TimeScale = 1.0f;
    s_Time = s_Realtime = 0.0;
    s_FrameCount = 0;
}

}  // namespace engine
