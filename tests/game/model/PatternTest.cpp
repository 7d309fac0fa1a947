/*
 * Checks how a burst of turning steps is summed up (peak speed, duration, net turn, furthest turn
 * either way) and which ring slots a wave never brings below the launcher. The pattern tests fill
 * m_AnimationSequence directly and compare the results with hand-worked figures or with a dense
 * sampling of the easing curves. The wave test builds on the same quantities: a table of bursts is
 * played in sequence or drawn at random, and the slots left out must match the expected list.
 */
#include "game/model/SurfaceCircleAnimationPattern.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "game/model/SurfaceCircleWave.h"

namespace {

using Step = SurfaceCircleAnimationPattern::SurfaceCircleAnimation;

TEST(SurfaceCircleAnimationPattern, PeakSpeedIsTheSteepestPointOfTheSteepestStep) {
    SurfaceCircleAnimationPattern pattern;
    EXPECT_EQ(pattern.PeakDegreesPerSecond(), 0.0f);
    // The first step turns 90 degrees in 1 s and the second stands still for 0.5 s, so the peak is
    // 90 degrees per second while the duration still counts the pause: 1.5 s.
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

TEST(SurfaceCircleAnimationPattern, TurnRangeIsExactlyThatOfEverySampleOfEveryStep) {
    // Worked out from each curve's extreme samples; it must be bit for bit what sampling each step gives.
    const std::vector<std::vector<Step>> bursts = {
        {Step{90, 1.0f, engine::Ease::InOutSine}, Step{-150, 1.0f, engine::Ease::Linear}},
        {Step{-40, 1.0f, engine::Ease::OutBack}, Step{33.3f, 0.7f, engine::Ease::InOutBack}},
        {Step{17.25f, 1.0f, engine::Ease::InElastic}, Step{-200, 2.0f, engine::Ease::OutElastic},
         Step{45, 1.0f, engine::Ease::InBack}},
        {Step{-0.001f, 1.0f, engine::Ease::OutBounce}, Step{359.9f, 1.0f, engine::Ease::InOutCubic},
         Step{-720, 1.0f, engine::Ease::InExpo}, Step{0, 1.0f, engine::Ease::Flash}},
    };
    for (const auto& steps : bursts) {
        // The range starts at 0 because the ring's resting angle counts as a place it stands, even
        // if no step returns to it.
        float wantLeast = 0.0f, wantMost = 0.0f, at = 0.0f;
        for (const Step& step : steps) {
            if (step.m_RotationAngle != 0.0f)
                for (int i = 0; i <= 512; ++i) {
                    // Dividing by 512, a power of two, gives exact sample times, so the exact
                    // comparison below is not disturbed by rounding in them.
                    const float value = at + step.m_RotationAngle * engine::Easing::Evaluate(step.m_EasyType, i / 512.0f);
                    wantLeast = std::min(wantLeast, value);
                    wantMost = std::max(wantMost, value);
                }
            // The next step starts from the sum of the nominal angles, not from the last eased
            // sample.
            at += step.m_RotationAngle;
        }
        SurfaceCircleAnimationPattern pattern;
        pattern.m_AnimationSequence = steps;
        // Deliberately impossible values: a range that includes 0 can have neither a least of 1
        // nor a most of -1, so an output left unwritten fails.
        float least = 1, most = -1;
        pattern.TurnRange(least, most);
        EXPECT_EQ(least, wantLeast);
        EXPECT_EQ(most, wantMost);
    }
}

TEST(SurfaceCircleAnimationPattern, TurnRangeHoldsTheFurthestTheRingStandsEitherWay) {
    SurfaceCircleAnimationPattern pattern;
    // The ring goes from 0 to 90, then by -150 to -60, and rests there: least -60, most 90, net
    // -60.
    pattern.m_AnimationSequence = {Step{90, 1.0f, engine::Ease::InOutSine}, Step{-150, 1.0f, engine::Ease::Linear},
                                   Step{0, 0.5f, engine::Ease::Linear}};
    float least = 1, most = -1;
    pattern.TurnRange(least, most);
    EXPECT_FLOAT_EQ(least, -60.0f);
    EXPECT_FLOAT_EQ(most, 90.0f);
    EXPECT_FLOAT_EQ(pattern.NetRotation(), -60.0f);
    // A back ease overshoots its angle by about a tenth before it settles.
    pattern.m_AnimationSequence = {Step{-40, 1.0f, engine::Ease::OutBack}};
    pattern.TurnRange(least, most);
    EXPECT_NEAR(least, -44.0f, 0.5f);
    // The ring only turns the negative way here, so the most is the starting angle, 0.
    EXPECT_FLOAT_EQ(most, 0.0f);
}

SurfaceCircleAnimationPattern Burst(std::vector<Step> steps) {
    SurfaceCircleAnimationPattern pattern;
    pattern.m_AnimationSequence = std::move(steps);
    return pattern;
}

TEST(SurfaceCircleWave, FindsTheSlotsThatNeverComeBelowTheLauncher) {
    using engine::Ease;
    // What matters is where each burst ends. The quarters move on by 90 degrees, creep by 60 - 55
    // = 5, and the others return to their start, so repeating them alone adds no new angles.
    const SurfaceCircleAnimationPattern quarter = Burst({{90, 1, Ease::InOutSine}}),
                                        quarterBack = Burst({{-90, 1, Ease::InOutSine}}),
                                        wide = Burst({{300, 1, Ease::InOutSine}, {-300, 1, Ease::InOutSine}}),
                                        wideBack = Burst({{-300, 1, Ease::InOutSine}, {300, 1, Ease::InOutSine}}),
                                        backEase = Burst({{42, 1, Ease::OutBack}, {-42, 1, Ease::OutBack}}),
                                        linear = Burst({{42, 1, Ease::Linear}, {-42, 1, Ease::Linear}}),
                                        creep = Burst({{60, 1, Ease::InOutSine}, {-55, 1, Ease::InOutSine}});
    struct Case {
        const char* what;
        std::vector<const SurfaceCircleAnimationPattern*> patterns;
        bool inSequence;
        float seconds;
        // Slot numbers from 1, in ascending order, since the whole vector is compared.
        std::vector<int> never;
    };
    const float T = ModelSettings::MAX_SECONDS_TO_COME_ROUND;
    // With slot 5 below at rest, slot 4 needs a turn of 45 degrees. A linear swing of 42 falls
    // short, while a back ease overshoots to about 46. The creep's peaks climb 60, 65, 70 and so
    // on, so slot 3 at 90 takes seven bursts and slot 2 at 135 takes sixteen, which is why the
    // time allowed decides the result.
    const Case cases[] = {
        {"a quarter turn a burst comes round", {&quarter}, true, T, {}},
        {"so does one the other way", {&quarterBack}, true, T, {}},
        {"back and forth over a quarter", {&quarter, &quarterBack}, true, T, {1, 2, 6, 7, 8}},
        // Slot 1 is at the top, then clockwise: a clockwise turn of 180 - 45 (n - 1) brings slot n below.
        {"300 degrees clockwise and back misses slot 6", {&wide}, true, T, {6}},
        {"300 counter-clockwise and back misses slot 4", {&wideBack}, true, T, {4}},
        {"a back ease's overshoot reaches slot 4", {&backEase}, true, T, {1, 2, 3, 6, 7, 8}},
        {"the same swing without it does not", {&linear}, true, T, {1, 2, 3, 4, 6, 7, 8}},
        {"a creep of 5 degrees a burst is too slow", {&creep}, true, T, {1, 2, 6, 7, 8}},
        {"given long enough it gets round", {&creep}, true, 600.0f, {}},
        {"drawn at random, the quarter comes up in time", {&wide, &quarter}, false, T, {}},
        {"drawn at random, two wide swings cover the circle between them", {&wide, &wideBack}, false, T, {}},
        {"drawn at random, short swings that end where they began do not", {&backEase, &linear}, false, T, {1, 2, 3, 6, 7, 8}},
        {"a ring without patterns stands with slot 5 below", {}, true, T, {1, 2, 3, 4, 6, 7, 8}},
        {"also when drawn at random", {}, false, T, {1, 2, 3, 4, 6, 7, 8}},
    };
    for (const Case& c : cases) {
        SurfaceCircleWave wave;
        wave.m_CircleAnimations = c.patterns;
        wave.m_PlayAnimationsInSequence = c.inSequence;
        EXPECT_EQ(wave.SlotsNeverBelowLauncher(c.seconds), c.never) << c.what;
        // EverySlotComesRound takes no time, so it is compared only in the cases that use the
        // standard limit.
        if (c.seconds == T) {
            EXPECT_EQ(wave.EverySlotComesRound(), c.never.empty()) << c.what;
        }
    }
}

}  // namespace
