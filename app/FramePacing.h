#pragma once

namespace app {

/// The frame clock of windowed runs (headless runs use the fixed step and are not paced).
class FramePacing {
public:
    /// Real seconds since the previous frame, clamped (AppSettings::MAX_FRAME_STEP); the fixed step first.
    float MeasureFrameStep();
    /// Sleeps off what is left of the frame (a software renderer has no vsync).
    void PaceFrame();

private:
    double m_LastTicks = -1.0;
    double m_FrameStart = -1.0;
};

}  // namespace app
