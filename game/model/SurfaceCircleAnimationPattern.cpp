#include "game/model/SurfaceCircleAnimationPattern.h"

float SurfaceCircleAnimationPattern::Duration() const {
    float total = 0.0f;
    for (const auto& step : m_AnimationSequence) total += step.m_Duration;
    return total;
}
