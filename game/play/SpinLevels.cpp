/*
 * Scales one frame's turn to a 60 Hz step, then maps that step to clamped sound levels.
 */
#include "game/play/SpinLevels.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kReferenceFrame = 1.0f / 60.0f;  // seconds
}

float SpinLevels::DegreesPer60HzFrame(float degreesThisFrame, float frameSeconds) {
    if (!(frameSeconds > 0.0f)) return 0.0f;
    // 2° in a 1/30 s frame becomes 1°.
    return degreesThisFrame * (kReferenceFrame / frameSeconds);
}

SpinLevels SpinLevels::For(float d) {
    SpinLevels levels;
    levels.pitch = std::clamp(std::fabs(d) * 0.5f, 0.2f, 1.5f);
    levels.volume = std::clamp(d * d, 0.0f, 1.0f);
    return levels;
}
