/*
 * Checks the easing curves as pure functions of progress, first by properties that whole groups
 * share (end points, mirror symmetry, steepness, overshoot) and then against a table of reference
 * values. The property tests walk either the full enum or the table of in, out and in-out
 * families, so a failure names the curve through SCOPED_TRACE. Flash is handled apart because its
 * end value depends on its number of passes. The last tests cover reading names back and the slope
 * bound that stands in for sampling.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

using namespace engine;

namespace {

// Counts through the enum's integer values, so it relies on them being contiguous with Linear
// first and Flash last. An ease added outside that range would escape every test that uses this
// list.
std::vector<Ease> AllEases() {
    std::vector<Ease> all;
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::Flash); ++e) all.push_back(static_cast<Ease>(e));
    return all;
}

// Evaluates with the default parameters; tests that vary overshoot, period or flashes call
// Easing::Evaluate themselves.
float At(Ease e, float t) { return Easing::Evaluate(e, t); }

// In, out and in-out variants of each family, in enum order.
struct Family {
    Ease in, out, inOut;
};
// Linear and Flash belong to no family, so the loops over this table do not reach them.
const Family FAMILIES[] = {
    {Ease::InSine, Ease::OutSine, Ease::InOutSine},       {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},    {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
    {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},    {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
    {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},       {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    {Ease::InBack, Ease::OutBack, Ease::InOutBack},       {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
};

TEST(Ease, EveryCurveButFlashRunsFromZeroToOne) {
    for (Ease e : AllEases()) {
        // With an even number of passes Flash ends back on 0, so the end check below does not fit
        // it.
        if (e == Ease::Flash) continue;
        SCOPED_TRACE(std::string(Easing::Name(e)));
        EXPECT_NEAR(At(e, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(At(e, 1.0f), 1.0f, 1e-6f);
        // Out-of-range progress is clamped, not extrapolated.
        EXPECT_EQ(At(e, -0.5f), At(e, 0.0f));
        EXPECT_EQ(At(e, 1.5f), At(e, 1.0f));
    }
}

TEST(Ease, OutCurvesMirrorInCurvesAndInOutJoinsThemAtTheMiddle) {
    for (const Family& f : FAMILIES) {
        SCOPED_TRACE(std::string(Easing::Name(f.in)));
        for (float t = 0.05f; t < 1.0f; t += 0.05f) {
            // The out curve is the in curve turned half round: InQuad at 0.8 is 0.64, so OutQuad
            // at 0.2 must be 0.36.
            EXPECT_NEAR(At(f.out, t), 1.0f - At(f.in, 1.0f - t), 2e-4f) << "t=" << t;
            // The in-out curve is the in curve over the first half and the out curve over the second.
            EXPECT_NEAR(At(f.inOut, t), 1.0f - At(f.inOut, 1.0f - t), 2e-4f) << "t=" << t;
        }
        EXPECT_NEAR(At(f.inOut, 0.5f), 0.5f, 1e-5f);
        // InOutCirc sets the tolerance: 0.00001 either side of the middle it gives about 0.4968
        // and 0.5032, a gap of 0.0063 although the curve is continuous.
        EXPECT_NEAR(At(f.inOut, 0.49999f), At(f.inOut, 0.50001f), 0.01f);  // no jump at the join (circ is steep there)
    }
}

TEST(Ease, InCurvesStartSlowlyAndOutCurvesStartFast) {
    for (const Family& f : FAMILIES) {
        // These do not rise steadily, which the last check of the loop asks for: OutBounce, for
        // one, falls from 0.91 at 0.4 to 0.75 at 0.542.
        if (f.in == Ease::InElastic || f.in == Ease::InBack || f.in == Ease::InBounce) continue;
        SCOPED_TRACE(std::string(Easing::Name(f.in)));
        EXPECT_LT(At(f.in, 0.25f), 0.25f);
        EXPECT_GT(At(f.out, 0.25f), 0.25f);
        // The last step can reach slightly past 1, which is harmless because progress is clamped.
        // The small slack absorbs float rounding where a curve is nearly flat.
        for (float t = 0.0f; t < 1.0f; t += 0.01f) EXPECT_LE(At(f.out, t), At(f.out, t + 0.01f) + 1e-6f);
    }
    // Worked by hand: 1 - (1 - 0.5)² = 0.75.
    EXPECT_FLOAT_EQ(At(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(At(Ease::Linear, 0.3f), 0.3f);
}

TEST(Ease, BackAndElasticSwingPastTheEndsAsTheirParametersSay) {
    float outBackPeak = 0.0f, outElasticPeak = 0.0f, inBackLow = 0.0f;
    for (float t = 0.0f; t <= 1.0f; t += 0.001f) {
        outBackPeak = std::max(outBackPeak, At(Ease::OutBack, t));
        outElasticPeak = std::max(outElasticPeak, At(Ease::OutElastic, t));
        inBackLow = std::min(inBackLow, At(Ease::InBack, t));
    }
    EXPECT_NEAR(outBackPeak, 1.1f, 0.01f);  // the classic overshoot swings about 10 % past the end
    // The mirror image of the peak above: 1 - 1.1 = -0.1.
    EXPECT_NEAR(inBackLow, -0.1f, 0.01f);
    EXPECT_GT(outElasticPeak, 1.2f);
    // A larger overshoot swings further.
    EaseParams wide;
    wide.overshoot = 4.0f;
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.6f, wide), At(Ease::OutBack, 0.6f) + 0.05f);
    // A longer elastic period swings fewer times: count the crossings of the end value.
    auto crossings = [](const EaseParams& p) {
        int n = 0;
        // Zero counts as not below the end value, so the first sample, which lies below it, adds
        // one crossing. Both parameter sets get that extra one, and the comparison still holds.
        float prev = 0.0f;
        for (float t = 0.001f; t <= 1.0f; t += 0.001f) {
            float v = Easing::Evaluate(Ease::OutElastic, t, p) - 1.0f;
            if ((prev < 0.0f) != (v < 0.0f)) ++n;
            prev = v;
        }
        return n;
    };
    EaseParams slow;
    slow.period = 0.9f;
    EXPECT_LT(crossings(slow), crossings(EaseParams{}));
}

// Values of the closed forms of Penner's equations (as easings.net gives them, computed in double
// precision), at progress 0.2, 0.4, 0.542, 0.6 and 0.8, default parameters. Our curves must match them
// within float rounding.
TEST(Ease, EveryFamilyMatchesTheReferenceEquations) {
    const float ts[] = {0.2f, 0.4f, 0.542f, 0.6f, 0.8f};
    struct Row {
        Ease ease;
        float values[5];
    };
    // The numbers can be checked by hand for the simple families: InQuad at 0.542 is 0.542² =
    // 0.293764, and InOutQuad at 0.6 is 1 - 2 * 0.4² = 0.68. Values must follow the order of ts.
    const Row rows[] = {
        {Ease::InSine, {0.048943f, 0.190983f, 0.341048f, 0.412215f, 0.690983f}},
        {Ease::OutSine, {0.309017f, 0.587785f, 0.752185f, 0.809017f, 0.951057f}},
        {Ease::InOutSine, {0.095492f, 0.345492f, 0.565782f, 0.654508f, 0.904508f}},
        {Ease::InQuad, {0.040000f, 0.160000f, 0.293764f, 0.360000f, 0.640000f}},
        {Ease::OutQuad, {0.360000f, 0.640000f, 0.790236f, 0.840000f, 0.960000f}},
        {Ease::InOutQuad, {0.080000f, 0.320000f, 0.580472f, 0.680000f, 0.920000f}},
        {Ease::InCubic, {0.008000f, 0.064000f, 0.159220f, 0.216000f, 0.512000f}},
        {Ease::OutCubic, {0.488000f, 0.784000f, 0.903928f, 0.936000f, 0.992000f}},
        {Ease::InOutCubic, {0.032000f, 0.256000f, 0.615712f, 0.744000f, 0.968000f}},
        {Ease::InQuart, {0.001600f, 0.025600f, 0.086297f, 0.129600f, 0.409600f}},
        {Ease::OutQuart, {0.590400f, 0.870400f, 0.955999f, 0.974400f, 0.998400f}},
        {Ease::InOutQuart, {0.012800f, 0.204800f, 0.647993f, 0.795200f, 0.987200f}},
        {Ease::InQuint, {0.000320f, 0.010240f, 0.046773f, 0.077760f, 0.327680f}},
        {Ease::OutQuint, {0.672320f, 0.922240f, 0.979848f, 0.989760f, 0.999680f}},
        {Ease::InOutQuint, {0.005120f, 0.163840f, 0.677561f, 0.836160f, 0.994880f}},
        {Ease::InExpo, {0.003906f, 0.015625f, 0.041810f, 0.062500f, 0.250000f}},
        {Ease::OutExpo, {0.750000f, 0.937500f, 0.976643f, 0.984375f, 0.996094f}},
        {Ease::InOutExpo, {0.007812f, 0.125000f, 0.720678f, 0.875000f, 0.992188f}},
        {Ease::InCirc, {0.020204f, 0.083485f, 0.159622f, 0.200000f, 0.400000f}},
        {Ease::OutCirc, {0.600000f, 0.800000f, 0.888952f, 0.916515f, 0.979796f}},
        {Ease::InOutCirc, {0.041742f, 0.200000f, 0.700589f, 0.800000f, 0.958258f}},
        {Ease::InElastic, {-0.001953f, 0.015625f, -0.041225f, -0.031250f, -0.125000f}},
        {Ease::OutElastic, {1.125000f, 1.031250f, 0.991858f, 0.984375f, 1.001953f}},
        {Ease::InOutElastic, {-0.003906f, -0.117462f, 0.891758f, 1.117462f, 1.003906f}},
        {Ease::InBack, {-0.046451f, -0.099352f, -0.069717f, -0.029028f, 0.294198f}},
        {Ease::OutBack, {0.705802f, 1.029028f, 1.097384f, 1.099352f, 1.046451f}},
        {Ease::InOutBack, {-0.092556f, 0.089926f, 0.707158f, 0.910074f, 1.092556f}},
        {Ease::InBounce, {0.060000f, 0.227500f, 0.192160f, 0.090000f, 0.697500f}},
        {Ease::OutBounce, {0.302500f, 0.910000f, 0.750090f, 0.772500f, 0.940000f}},
        {Ease::InOutBounce, {0.113750f, 0.348750f, 0.526680f, 0.651250f, 0.886250f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(Easing::Name(row.ease)));
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(At(row.ease, ts[i]), row.values[i], 2e-5f) << "t=" << ts[i];
    }
}

TEST(Ease, FlashGoesBackAndForthAndEndsOnTheEndOnlyForOddCounts) {
    for (int flashes : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(flashes);
        EaseParams p;
        p.flashes = flashes;
        EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 0.0f, p), 0.0f, 1e-6f);
        // Three flashes run 0 to 1, 1 to 0 and 0 to 1, so the value is 1 at a third, 0 at two
        // thirds and 1 at the end. Two flashes end on 0.
        EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 1.0f, p), flashes % 2 == 1 ? 1.0f : 0.0f, 1e-6f);
        // Each pass ends on the other end.
        for (int k = 1; k < flashes; ++k)
            EXPECT_NEAR(Easing::Evaluate(Ease::Flash, static_cast<float>(k) / static_cast<float>(flashes), p), k % 2 == 1 ? 1.0f : 0.0f,
                        1e-5f);
    }
}

TEST(Ease, NamesReadBackInTheSpellingsContentUses) {
    for (Ease e : AllEases()) {
        Ease parsed = Ease::Linear;
        ASSERT_TRUE(Easing::Parse(Easing::Name(e), parsed)) << Easing::Name(e);
        EXPECT_EQ(parsed, e);
    }
    // Hyphens, underscores, spaces, camel case and capitals all lead to the same names.
    const std::pair<const char*, Ease> spellings[] = {
        {"in-out-sine", Ease::InOutSine}, {"inOutSine", Ease::InOutSine}, {"OUT_BACK", Ease::OutBack},
        {"out bounce", Ease::OutBounce},  {"flash", Ease::Flash},
    };
    for (const auto& [text, ease] : spellings) {
        Ease parsed = Ease::Linear;
        EXPECT_TRUE(Easing::Parse(text, parsed)) << text;
        EXPECT_EQ(parsed, ease) << text;
    }
    // Starts on a value other than Linear, so a failed parse that reset its output to the first
    // ease would be noticed.
    Ease untouched = Ease::InCirc;
    EXPECT_FALSE(Easing::Parse("in-out-wobble", untouched));
    EXPECT_FALSE(Easing::Parse("", untouched));
    EXPECT_EQ(untouched, Ease::InCirc);

    LoopType loop = LoopType::Restart;
    EXPECT_TRUE(ParseLoopType("Yoyo", loop));
    EXPECT_EQ(loop, LoopType::Yoyo);
    EXPECT_TRUE(ParseLoopType("incremental", loop));
    EXPECT_EQ(loop, LoopType::Incremental);
    // "pingpong" is not accepted as another word for Yoyo, and the failed parse leaves the earlier
    // result in place.
    EXPECT_FALSE(ParseLoopType("pingpong", loop));
    EXPECT_EQ(loop, LoopType::Incremental);
}

TEST(Ease, SteepestSlopeBoundIsNeverBelowTheSampledSlopeAndCloseAboveIt) {
    for (const Ease e : AllEases())
        for (const int samples : {1, 2, 7, 100, 999, 10000, 40000}) {
            const float bound = Easing::SteepestSlopeBound(e, samples);
            const float sampled = Easing::SteepestSlope(e, samples);
            // This must hold for every sample count, however coarse: a bound below the sampled
            // slope would let a speed limit be exceeded.
            EXPECT_GE(bound, sampled) << Easing::Name(e) << " " << samples;
            // Where it is worked out it is tight enough to decide a speed limit without sampling.
            if (std::isfinite(bound) && samples >= 100) {
                // Allows 3 % plus 0.5, so a sampled slope of 2 permits a bound just under 2.56.
                // Coarse sampling can step over the steepest stretch, so closeness is asked for
                // only from 100 samples on.
                EXPECT_LT(bound, sampled * 1.03f + 0.5f) << Easing::Name(e);
            }
        }
    // Just above 0 the curve is already near 2^-10, about 0.001, while at 0 it is 0. The slope
    // across that jump grows with the sample count, so no finite bound holds.
    EXPECT_TRUE(std::isinf(Easing::SteepestSlopeBound(Ease::InExpo, 10000)));  // it jumps off 0 at once
    // InOutSine is (1 - cos(πt)) / 2, whose slope π/2 * sin(πt) peaks in the middle at π/2, about
    // 1.571.
    EXPECT_NEAR(Easing::SteepestSlope(Ease::InOutSine, 10000), 3.14159265f / 2.0f, 1e-3f);
}

}  // namespace
