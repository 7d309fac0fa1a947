#pragma once

#include <vector>

namespace engine {

/// The hand-over buffer between the game thread, which mixes each frame's samples, and the device callback,
/// which plays them. It holds back until a cushion of `AudioSettings::DEVICE_LATENCY_FRAMES` has built up,
/// so a late game frame does not starve the device at once; when it does run dry it plays silence and
/// builds the cushion again instead of stuttering. Not thread-safe by itself: the mixer holds the SDL device
/// lock around every call. Sized once; pushing and pulling never allocate.
class SampleQueue {
public:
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
};

}  // namespace engine
