#pragma once

namespace engine {

/// The mixer's output stage: a peak limiter that pulls sustained overloads (many one-shots at once) down to
/// `AudioSettings::LIMITER_THRESHOLD`, followed by a soft clipper that bends the short peaks the limiter is
/// too slow for towards full scale instead of cutting them flat. Below both thresholds it changes nothing.
class SoftLimiter {
public:
    SoftLimiter();

    /// Limits `frames` samples in place; keeps its envelope from one call to the next.
    void Process(float* samples, int frames);
    /// The gain currently applied by the limiter (1 when the mix is below the threshold).
    float Gain() const;
    void Reset() { m_Envelope = 0.0f; }

    /// The clipper alone: identity up to the knee, then a tanh curve that never goes past ±1.
    static float SoftClip(float x);

private:
    float m_Envelope = 0.0f;
    float m_AttackCoefficient;
    float m_ReleaseCoefficient;
};

}  // namespace engine
