#pragma once

#include <vector>

namespace engine {

/// The hand-over buffer between the game thread, which mixes each frame's samples, and the device callback,
/// which plays them. It holds back until a cushion of `AudioSettings::DEVICE_LATENCY_FRAMES` has built up,
/// so a late game frame does not starve the device at once; when it does run dry it plays silence and
/// builds the cushion again instead of stuttering. The edges of such a gap are faded (out over the last
/// samples it had, in over the first ones after it), so a gap is a short dip instead of an audible tick. Not thread-safe by itself: the mixer holds the SDL device
/// lock around every call. Sized once; pushing and pulling never allocate.
class SampleQueue {
public:
    /// Length of the fade at either edge of a gap, in frames (128 ≈ 2.7 ms).
    static constexpr int FADE_FRAMES = 128;

    SampleQueue();

    /// Appends up to `frames` samples; returns how many fitted.
    int Push(const float* samples, int frames);
    /// Writes exactly `frames` samples to `out`: queued ones while there are, silence for the rest.
    void Pull(float* out, int frames);

    int Queued() const { return m_Fill; }
    int Room() const { return static_cast<int>(m_Ring.size()) - m_Fill; }
    /// Times the device ran dry after it had started.
    int Underruns() const { return m_Underruns; }
    void Clear();

private:
    std::vector<float> m_Ring;
    int m_Read = 0;
    int m_Fill = 0;
    bool m_Buffering = true;
    int m_Underruns = 0;
    float m_Last = 0.0f;   // the last sample handed out
    int m_FadeIn = 0;      // frames of the fade-in after a gap still to go
};

}  // namespace engine
