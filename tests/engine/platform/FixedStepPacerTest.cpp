#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/FixedStepPacer.h"

namespace {

using engine::FixedStepPacer;
constexpr double kStep = 1.0 / 60.0;

// Steps taken at callbacks `interval` seconds apart, each moved by `jitter[i % jitter.size()]`.
std::vector<int> Steps(double interval, const std::vector<double>& jitter, int callbacks) {
    FixedStepPacer pacer(kStep);
    std::vector<int> out;
    for (int i = 0; i < callbacks; ++i) out.push_back(pacer.StepsAt(1000.0 + i * interval + jitter[i % jitter.size()]));
    return out;
}

int Sum(const std::vector<int>& v, size_t from = 0) {
    int n = 0;
    for (size_t i = from; i < v.size(); ++i) n += v[i];
    return n;
}

TEST(FixedStepPacer, GameTimeFollowsRealTimeOnAnyScreenAndJitterNeverDoublesAStep) {
    struct Case {
        const char* screen;
        double interval;
        std::vector<double> jitter;
        int callbacks;
    };
    const Case cases[] = {
        {"60 Hz", 1.0 / 60, {0.0}, 600},
        // A refresh a little early or late, alternately: still one step each, never two then none.
        {"60 Hz, jittering by 2 ms", 1.0 / 60, {0.002, -0.002, 0.0015, -0.001}, 600},
        {"120 Hz", 1.0 / 120, {0.0}, 1200},
        {"90 Hz", 1.0 / 90, {0.0}, 900},
        {"30 Hz", 1.0 / 30, {0.0}, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        const auto steps = Steps(c.interval, c.jitter, c.callbacks);
        // Ten seconds of real time are 600 steps, give or take the one in hand.
        EXPECT_NEAR(Sum(steps), 600, 1);
        const int most = c.interval > kStep * 1.5 ? 3 : 1;
        for (size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i], most) << "callback " << i;
        if (c.interval == 1.0 / 60) {
            for (size_t i = 1; i < steps.size(); ++i) EXPECT_EQ(steps[i], 1) << "callback " << i;
        }
    }
}

TEST(FixedStepPacer, AStallIsForgivenNotCaughtUpAndTheClockGoingBackIsNoTime) {
    FixedStepPacer pacer(kStep);
    EXPECT_EQ(pacer.StepsAt(5.0), 1);  // the first callback steps at once
    EXPECT_EQ(pacer.StepsAt(5.0 + 1.0 / 60), 1);
    // A page hidden for ten seconds comes back with a few steps, not six hundred.
    EXPECT_EQ(pacer.StepsAt(15.0), FixedStepPacer::kMostSteps);
    EXPECT_EQ(pacer.StepsAt(15.0 + 1.0 / 60), 1);
    EXPECT_EQ(pacer.StepsAt(14.0), 0);
    EXPECT_EQ(pacer.StepsAt(14.0 + 1.0 / 60), 1);
}

}  // namespace
