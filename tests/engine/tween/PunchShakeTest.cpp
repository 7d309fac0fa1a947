/*
 * Checks that punches and shakes move a value away from its start and bring it back there. The
 * punch curve is first sampled as a plain function; the other tests then run real tweens on
 * Transforms in a headless scene, stepping frame by frame and reading the pose after each frame.
 * Bounds are judged as offsets from the pose the fixture gives each object. Shakes depend on the
 * random generator, so the test that compares paths seeds it before each run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/detail/PunchTween.h"
#include "engine/tween/Tweens.h"
#include "tests/support/HeadlessScene.h"

using namespace engine;

namespace {

class PunchAndShake : public testsupport::HeadlessScene {
protected:
    // The position and the angle are not zero, so a tween that ended by resetting to zero instead
    // of returning to its start would be caught.
    Transform& NewTransform() {
        Transform& t = scene().CreateGameObject("o").transform();
        t.SetLocalPosition({2, 3, 0});
        t.SetLocalScale({1, 1, 1});
        t.SetLocalEulerAngles({0, 0, 40});
        return t;
    }
    /// Runs `seconds` of frames and returns the value read after each frame.
    std::vector<Vector3> Record(float seconds, const std::function<Vector3()>& read) {
        std::vector<Vector3> out;
        // Adding 0.5 rounds to the nearest frame count, since the cast alone would turn a product
        // just below 30 into 29 frames. Half a second gives 30.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) {
            Frames(1);
            out.push_back(read());
        }
        return out;
    }
};

TEST(PunchCurve, SwingsOutFullyFirstAndComesBackToRest) {
    for (int vibrato : {1, 3, 10}) {
        for (float elasticity : {0.0f, 0.5f, 1.0f}) {
            SCOPED_TRACE(testing::Message() << "vibrato " << vibrato << " elasticity " << elasticity);
            float peak = 0.0f, low = 0.0f;
            int crossings = 0;
            float prev = 0.0f;
            // Sampling starts half a step in and stays inside the ends, which are checked exactly
            // below.
            for (float t = 0.0005f; t < 1.0f; t += 0.001f) {
                const float v = detail::PunchTween::Curve(t, vibrato, elasticity);
                peak = std::max(peak, v);
                low = std::min(low, v);
                // Counts only swings from above rest to below it. The dead band, with prev keeping
                // the last value clearly off zero, stops rounding noise around rest from counting.
                if (prev > 1e-4f && v < -1e-4f) ++crossings;
                if (std::fabs(v) > 1e-4f) prev = v;
            }
            EXPECT_EQ(detail::PunchTween::Curve(0.0f, vibrato, elasticity), 0.0f);
            EXPECT_EQ(detail::PunchTween::Curve(1.0f, vibrato, elasticity), 0.0f);
            EXPECT_NEAR(peak, 1.0f, 1e-3f);
            // How far it swings back past rest: the second swing's height times the elasticity.
            const float back = vibrato > 1 ? elasticity * static_cast<float>(vibrato - 1) / static_cast<float>(vibrato) : 0.0f;
            // With vibrato 3 and elasticity 0.5 the lowest point is -0.5 * 2 / 3, about -0.333. A
            // single swing has nothing to come back with, so vibrato 1 expects 0.
            EXPECT_NEAR(-low, back, 2e-3f);
            // Swings alternate sides, so every second one goes below rest: 10 swings give 5
            // crossings, 3 give 1, and 1 gives none.
            EXPECT_EQ(crossings, elasticity > 0.0f ? vibrato / 2 : 0);
        }
    }
}

TEST_F(PunchAndShake, PunchesOfPositionScaleAndRotationEndExactlyAtTheStart) {
    Transform& t = NewTransform();
    Tweens::PunchPosition(t, {0, 1, 0}, 0.2f, 3, 1.0f).SetDelay(0.05f);
    Tweens::PunchScale(t, {0.7f, 0.7f, 0.7f}, 0.5f, 4, 1.0f);
    Tweens::PunchRotation(t, {0, 0, 30}, 0.5f, 10, 0.5f);
    float highest = 0.0f, widest = 0.0f;
    // Thirty frames are half a second, enough for the delayed position punch (0.05 + 0.2) and
    // exactly the length of the other two.
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        highest = std::max(highest, t.localPosition().y);
        widest = std::max(widest, t.localScale().x);
    }
    // The full punch would reach y = 4 and a scale of 1.7; the limits are lower because frames may
    // fall either side of the peak.
    EXPECT_GT(highest, 3.8f);  // the punch really goes out
    EXPECT_GT(widest, 1.6f);
    EXPECT_EQ(t.localPosition(), (Vector3{2, 3, 0}));
    EXPECT_EQ(t.localScale(), Vector3::One());
    EXPECT_NEAR(t.localEulerAngles().z, 40.0f, 1e-4f);
}

TEST_F(PunchAndShake, ShakesStayWithinTheirStrengthFadeOutAndEndAtTheStart) {
    Transform& t = NewTransform();
    Tweens::ShakePosition(t, 1.0f, Vector3{0.5f, 0.25f, 0}, 20, 90.0f, false, true).SetEase(Ease::Linear);
    const std::vector<Vector3> path = Record(1.0f, [&] { return t.localPosition(); });
    float early = 0.0f, late = 0.0f;
    for (size_t i = 0; i < path.size(); ++i) {
        const Vector3 d = path[i] - Vector3{2, 3, 0};
        EXPECT_LE(std::fabs(d.x), 0.5f + 1e-4f);
        EXPECT_LE(std::fabs(d.y), 0.25f + 1e-4f);
        EXPECT_EQ(d.z, 0.0f);
        // Of the 60 frames, the first 15 count as early and the last 15 as late, so fading shows
        // as a smaller late maximum.
        if (i < path.size() / 4) early = std::max(early, d.Magnitude());
        if (i >= path.size() * 3 / 4) late = std::max(late, d.Magnitude());
    }
    EXPECT_GT(early, 0.2f);
    EXPECT_LT(late, early);
    EXPECT_EQ(path.back(), (Vector3{2, 3, 0}));
}

TEST_F(PunchAndShake, ShakesRepeatUnderTheSameSeedAndSnapToWholeUnits) {
    auto shakeWithSeed = [&](uint64_t seed) {
        // Seeding has to come before the shake is made, so that each run draws its numbers from
        // the same point whatever earlier runs consumed.
        Random::InitState(seed);
        Transform& t = NewTransform();
        Tweens::ShakePosition(t, 0.5f, 30.0f, 10, 90.0f, true, false);
        return Record(0.5f, [&] { return t.localPosition(); });
    };
    const std::vector<Vector3> first = shakeWithSeed(7), again = shakeWithSeed(7), other = shakeWithSeed(8);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    // The start is on whole units too, so snapping can be checked on the position itself.
    for (const Vector3& p : first) {
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.y, std::round(p.y));
    }
    EXPECT_EQ(first.back(), (Vector3{2, 3, 0}));
}

TEST_F(PunchAndShake, ShakeRotationTurnsAroundTheViewAxisAndComesBack) {
    Transform& t = NewTransform();
    Tweens::ShakeRotation(t, 0.5f, {0, 0, 20}, 10, 90.0f, false);
    float furthest = 0.0f;
    for (const Vector3& e : Record(0.5f, [&] { return t.localEulerAngles(); })) {
        // DeltaAngle measures the shorter way round, so an angle read back as 359.999 counts as
        // -0.001 from zero and not as nearly a full turn.
        furthest = std::max(furthest, std::fabs(Mathf::DeltaAngle(40.0f, e.z)));
        EXPECT_NEAR(Mathf::DeltaAngle(0.0f, e.x), 0.0f, 1e-3f);
    }
    EXPECT_GT(furthest, 5.0f);
    EXPECT_LE(furthest, 20.0f + 1e-3f);
    EXPECT_NEAR(t.localEulerAngles().z, 40.0f, 1e-4f);
}

}  // namespace
