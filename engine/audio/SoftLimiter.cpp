#include "engine/audio/SoftLimiter.h"

#include <cmath>

#include "engine/audio/AudioSettings.h"

namespace engine {

namespace {

float SmoothingCoefficient(float seconds) {
    return std::exp(-1.0f / (seconds * static_cast<float>(AudioSettings::SAMPLE_RATE)));
}

}  // namespace

SoftLimiter::SoftLimiter()
    : m_AttackCoefficient(SmoothingCoefficient(AudioSettings::LIMITER_ATTACK_SECONDS)),
      m_ReleaseCoefficient(SmoothingCoefficient(AudioSettings::LIMITER_RELEASE_SECONDS)) {}

float SoftLimiter::Gain() const {
    constexpr float threshold = AudioSettings::LIMITER_THRESHOLD;
    return m_Envelope > threshold ? threshold / m_Envelope : 1.0f;
}

float SoftLimiter::SoftClip(float x) {
    constexpr float knee = AudioSettings::SOFT_CLIP_KNEE;
    const float magnitude = std::fabs(x);
    if (magnitude <= knee) {
        return x;
    }
    // Slope 1 at the knee, so the bend is not audible as a corner.
    const float bent = knee + (1.0f - knee) * std::tanh((magnitude - knee) / (1.0f - knee));
    return std::copysign(bent, x);
}

void SoftLimiter::Process(float* samples, int frames) {
    constexpr float threshold = AudioSettings::LIMITER_THRESHOLD;
    float envelope = m_Envelope;
    for (int i = 0; i < frames; ++i) {
        float x = samples[i];
        if (!std::isfinite(x)) {
            // One bad sample must not poison the envelope for the rest of the run.
            x = 0.0f;
        }
        const float magnitude = std::fabs(x);
        const float coefficient = magnitude > envelope ? m_AttackCoefficient : m_ReleaseCoefficient;
        envelope = magnitude + (envelope - magnitude) * coefficient;
        const float gain = envelope > threshold ? threshold / envelope : 1.0f;
        samples[i] = SoftClip(x * gain);
    }
    // Long silences would otherwise decay the envelope into denormals, which are slow on some CPUs.
    m_Envelope = envelope < 1e-6f ? 0.0f : envelope;
}

}  // namespace engine
