#pragma once

#include <cstdint>

namespace engine {

/// Frame time, a documented single instance driven by `Scene::Tick`. Seconds throughout.
class Time {
public:
    /// Scaled step of this frame (unscaled step × time scale).
    static float DeltaTime() { return s_DeltaTime; }
    static float UnscaledDeltaTime() { return s_UnscaledDeltaTime; }
    /// Scaled game time since start.
    static double GameTime() { return s_Time; }
    /// Real time since start; ignores the time scale (in headless runs, the sum of the fixed steps).
    static double RealtimeSinceStartup() { return s_Realtime; }
    static float TimeScale() { return s_TimeScale; }
    /// Negative values are clamped to 0.
    static void SetTimeScale(float scale) { s_TimeScale = scale < 0.0f ? 0.0f : scale; }
    static int64_t FrameCount() { return s_FrameCount; }
    /// The physics step, 1/60 s.
    static float FixedDeltaTime() { return s_FixedDeltaTime; }

    /// Called by the scene at the start of a frame.
    static void BeginFrame(float unscaledDelta);
    /// Back to time 0, scale 1 (a new scene).
    static void Reset();

private:
    static float s_DeltaTime, s_UnscaledDeltaTime, s_TimeScale, s_FixedDeltaTime;
    static double s_Time, s_Realtime;
    static int64_t s_FrameCount;
};

}  // namespace engine
