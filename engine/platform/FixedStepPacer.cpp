/*
 * Adds elapsed time to a balance, m_Owed, and spends it in whole steps.
 */
#include "engine/platform/FixedStepPacer.h"

namespace engine {

int FixedStepPacer::StepsAt(double nowSeconds) {
    if (m_Last < 0) m_Owed = m_Step;
    else if (nowSeconds > m_Last) m_Owed += nowSeconds - m_Last;
    m_Last = nowSeconds;
    if (m_Owed > m_Step * kMostSteps) m_Owed = m_Step * kMostSteps;
    int steps = 0;
    // With a 10 ms step and nothing owed, a callback after 8 ms passes the 7.5 ms threshold and
    // leaves -2 ms, which the next interval repays.
    while (m_Owed >= m_Step * (1.0 - kEarlyTolerance)) {
        m_Owed -= m_Step;
        ++steps;
    }
    return steps;
}

}  // namespace engine
