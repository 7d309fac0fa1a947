#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

using namespace engine;

namespace {

std::vector<Ease> AllEases() {
    std::vector<Ease> all;
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::Flash); ++e) all.push_back(static_cast<Ease>(e));
    return all;
}

float At(Ease e, float t) { return Easing::Evaluate(e, t); }

// In, out and in-out variants of each family, in enum order.
struct Family {
    Ease in, out, inOut;
};
const Family FAMILIES[] = {
    {Ease::InSine, Ease::OutSine, Ease::InOutSine},       {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},    {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
    {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},    {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
    {Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},       {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    {Ease::InBack, Ease::OutBack, Ease::InOutBack},       {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
};

TEST(Ease, EveryCurveButFlashRunsFromZeroToOne) {
    for (Ease e : AllEases()) {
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
            EXPECT_NEAR(At(f.out, t), 1.0f - At(f.in, 1.0f - t), 2e-4f) << "t=" << t;
            // The in-out curve is the in curve over the first half and the out curve over the second.
            EXPECT_NEAR(At(f.inOut, t), 1.0f - At(f.inOut, 1.0f - t), 2e-4f) << "t=" << t;
        }
        EXPECT_NEAR(At(f.inOut, 0.5f), 0.5f, 1e-5f);
        EXPECT_NEAR(At(f.inOut, 0.49999f), At(f.inOut, 0.50001f), 0.01f);  // no jump at the join (circ is steep there)
    }
}

TEST(Ease, InCurvesStartSlowlyAndOutCurvesStartFast) {
    for (const Family& f : FAMILIES) {
        if (f.in == Ease::InElastic || f.in == Ease::InBack || f.in == Ease::InBounce) continue;
        SCOPED_TRACE(std::string(Easing::Name(f.in)));
        EXPECT_LT(At(f.in, 0.25f), 0.25f);
        EXPECT_GT(At(f.out, 0.25f), 0.25f);
        for (float t = 0.0f; t < 1.0f; t += 0.01f) EXPECT_LE(At(f.out, t), At(f.out, t + 0.01f) + 1e-6f);
    }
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
    EXPECT_NEAR(inBackLow, -0.1f, 0.01f);
    EXPECT_GT(outElasticPeak, 1.2f);
    // A larger overshoot swings further.
    EaseParams wide;
    wide.overshoot = 4.0f;
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.6f, wide), At(Ease::OutBack, 0.6f) + 0.05f);
    // A longer elastic period swings fewer times: count the crossings of the end value.
    auto crossings = [](const EaseParams& p) {
        int n = 0;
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

TEST(Ease, FlashGoesBackAndForthAndEndsOnTheEndOnlyForOddCounts) {
    for (int flashes : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(flashes);
        EaseParams p;
        p.flashes = flashes;
        EXPECT_NEAR(Easing::Evaluate(Ease::Flash, 0.0f, p), 0.0f, 1e-6f);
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
    const std::pair<const char*, Ease> spellings[] = {
        {"in-out-sine", Ease::InOutSine}, {"inOutSine", Ease::InOutSine}, {"OUT_BACK", Ease::OutBack},
        {"out bounce", Ease::OutBounce},  {"flash", Ease::Flash},
    };
    for (const auto& [text, ease] : spellings) {
        Ease parsed = Ease::Linear;
        EXPECT_TRUE(Easing::Parse(text, parsed)) << text;
        EXPECT_EQ(parsed, ease) << text;
    }
    Ease untouched = Ease::InCirc;
    EXPECT_FALSE(Easing::Parse("in-out-wobble", untouched));
    EXPECT_FALSE(Easing::Parse("", untouched));
    EXPECT_EQ(untouched, Ease::InCirc);

    LoopType loop = LoopType::Restart;
    EXPECT_TRUE(ParseLoopType("Yoyo", loop));
    EXPECT_EQ(loop, LoopType::Yoyo);
    EXPECT_TRUE(ParseLoopType("incremental", loop));
    EXPECT_EQ(loop, LoopType::Incremental);
    EXPECT_FALSE(ParseLoopType("pingpong", loop));
    EXPECT_EQ(loop, LoopType::Incremental);
}

}  // namespace
