#include "game/model/SurfaceCircleAnimationPattern.h"

#include <gtest/gtest.h>

namespace {

using Step = SurfaceCircleAnimationPattern::SurfaceCircleAnimation;

TEST(SurfaceCircleAnimationPattern, PeakSpeedIsTheSteepestPointOfTheSteepestStep) {
    SurfaceCircleAnimationPattern pattern;
    EXPECT_EQ(pattern.PeakDegreesPerSecond(), 0.0f);
    pattern.m_AnimationSequence = {Step{90, 1.0f, engine::Ease::Linear}, Step{0, 0.5f, engine::Ease::Linear}};
    EXPECT_NEAR(pattern.PeakDegreesPerSecond(), 90.0f, 0.5f);
    EXPECT_FLOAT_EQ(pattern.Duration(), 1.5f);
    // In-out sine peaks at pi/2 times its mean rate, halfway; the sign of the angle is only the direction.
    pattern.m_AnimationSequence.push_back(Step{-90, 1.0f, engine::Ease::InOutSine});
    EXPECT_NEAR(pattern.PeakDegreesPerSecond(), 90.0f * 3.14159265f / 2.0f, 0.5f);
    // A default step is one second of in-out sine.
    EXPECT_EQ(Step{}.m_EasyType, engine::Ease::InOutSine);
    EXPECT_EQ(Step{}.m_Duration, 1.0f);
}

}  // namespace
