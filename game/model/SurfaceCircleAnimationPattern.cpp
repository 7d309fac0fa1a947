#include "game/model/SurfaceCircleAnimationPattern.h"

#include <algorithm>
#include <cmath>

float SurfaceCircleAnimationPattern::Duration() const {
    float total = 0.0f;
    for (const auto& step : m_AnimationSequence) total += step.m_Duration;
    return total;
}

namespace {
// Sampled finely enough that the steep start of the back, elastic and bounce curves is not missed.
constexpr int PEAK_SAMPLES = 10000;
}  // namespace

template <class SlopeOf>
float SurfaceCircleAnimationPattern::Peak(SlopeOf slopeOf) const {
    float peak = 0.0f;
    for (const auto& step : m_AnimationSequence) {
        if (step.m_Duration <= 0.0f || step.m_RotationAngle == 0.0f) continue;
        peak = std::max(peak, slopeOf(step.m_EasyType) * std::abs(step.m_RotationAngle) / step.m_Duration);
    }
    return peak;
}

float SurfaceCircleAnimationPattern::PeakDegreesPerSecond() const {
    return Peak([](engine::Ease ease) { return engine::Easing::SteepestSlope(ease, PEAK_SAMPLES); });
}

bool SurfaceCircleAnimationPattern::MayTurnFasterThan(float degreesPerSecond) const {
    // The peak with a bound in place of each sampled slope: a product or quotient of positive floats never
    // rounds below the same with a smaller operand, so no step here is slower than it is there.
    return Peak([](engine::Ease ease) { return engine::Easing::SteepestSlopeBound(ease, PEAK_SAMPLES); }) >
           degreesPerSecond;
}

float SurfaceCircleAnimationPattern::NetRotation() const {
    float total = 0.0f;
    for (const auto& step : m_AnimationSequence) total += step.m_RotationAngle;
    return total;
}

void SurfaceCircleAnimationPattern::TurnRange(float& least, float& most) const {
    if (m_RangeKnown && m_RangeOf == m_AnimationSequence) {
        least = m_Least;
        most = m_Most;
        return;
    }
    constexpr int SAMPLES = 512;
    least = most = 0.0f;
    float at = 0.0f;  // where the step starts
    for (const auto& step : m_AnimationSequence) {
        if (step.m_RotationAngle != 0.0f) {
            // Where the step stands at each of its samples is at + angle * eased, which rounds monotonically in
            // eased (up for a positive angle, down for a negative one): its least and greatest are those of the
            // curve's least and greatest sample, bit for bit, and those are the same for every step of the curve.
            float lowest = 0.0f, highest = 0.0f;
            engine::Easing::SampledRange(step.m_EasyType, SAMPLES, lowest, highest);
            for (const float eased : {lowest, highest}) {
                const float value = at + step.m_RotationAngle * eased;
                least = std::min(least, value);
                most = std::max(most, value);
            }
        }
        at += step.m_RotationAngle;
    }
    m_RangeOf = m_AnimationSequence;
    m_RangeKnown = true;
    m_Least = least;
    m_Most = most;
}
