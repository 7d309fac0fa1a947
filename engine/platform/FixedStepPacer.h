#pragma once

namespace engine {

/// Turns the times of a display's refresh callbacks into whole game steps of a fixed length: as many steps
/// as real time has gone by, so the game runs at its own rate on a 60, 90 or 120 Hz screen alike.
/// A callback a little early (up to a quarter of a step) takes its step rather than leaving it to the next
/// one: a 60 Hz screen's jitter would otherwise show two steps in one refresh and none in the next. A stall
/// (a hidden page, a slow phone) is forgiven after `kMostSteps` steps rather than caught up.
class FixedStepPacer {
public:
    static constexpr double kEarlyTolerance = 0.25;  // of a step
    static constexpr int kMostSteps = 4;             // per callback

    explicit FixedStepPacer(double stepSeconds) : m_Step(stepSeconds) {}

    /// The steps to run at a callback at `nowSeconds` (any clock that only goes forward). The first callback
    /// runs one step.
    int StepsAt(double nowSeconds);

private:
    double m_Step;
    double m_Last = -1.0;
    double m_Owed = 0.0;
};

}  // namespace engine
