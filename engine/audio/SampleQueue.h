#pragma once

#include <vector>

namespace engine {

/// The hand-over buffer between the game thread, which mixes each frame's samples, and the device callback,
/// which plays them. It holds back until a cushion of `AudioSettings::DEVICE_LATENCY_FRAMES` has built up,
/// so a late game frame does not starve the device at once; when it does run dry it plays silence and
/// builds the cushion again instead of stuttering. The edges of such a gap are faded (out over the last
/// samples it had, in over the first ones after it), so a gap is a short dip instead of an audible tick.
///
/// The two clocks drift apart: when the game pushes more than the device plays (or less), the queue is read
/// a little faster (or slower), resampled, so that its fill comes back towards the band the game's pushes and
/// the device's pulls keep it in and nothing is ever dropped or repeated (see AudioSettings::DRIFT_GAIN). A resampled step is at
/// most (1 + MAX_DRIFT_CORRECTION) times the largest step of the signal itself; no buffer boundary adds one.
///
/// Not thread-safe by itself: the mixer holds the SDL device lock around every call. Sized once; pushing
/// and pulling never allocate.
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
    /// Queue frames read per device frame in the latest pull: 1 in the band, above 1 while it drains an
    /// excess, below 1 while it lets a shortfall build up.
    double ReadRate() const { return m_Rate; }
    void Clear();

private:
    /// Follows the fill and sets the read rate for a pull of `frames`.
    void UpdateRate(int frames);

    std::vector<float> m_Ring;
    int m_Read = 0;
    int m_Fill = 0;
    double m_Phase = 0.0;    // how far past m_Read the next sample is read, in [0, 1)
    double m_Smoothed[2] = {0.0, 0.0};  // the fill smoothed once and twice; the rate follows the second
    double m_Learned = 0.0;             // the clocks' difference learned so far (a rate fraction)
    double m_Rate = 1.0;
    bool m_Buffering = true;
    int m_Underruns = 0;
    float m_Last = 0.0f;   // the last sample handed out
    int m_FadeIn = 0;      // frames of the fade-in after a gap still to go
};

}  // namespace engine
