/*
 * Measures and paces frames with a steady clock, which changes to the system time do not disturb;
 * the two methods keep separate timestamps, negative until first used.
 */
#include "app/FramePacing.h"

#include <chrono>
#include <thread>

#include "app/AppSettings.h"

namespace app {

namespace {
double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }
}  // namespace

float FramePacing::MeasureFrameStep() {
    double now = Now();
    float step = m_LastTicks < 0 ? AppSettings::FrameStep() : static_cast<float>(now - m_LastTicks);
    m_LastTicks = now;
    return step > AppSettings::MAX_FRAME_STEP ? AppSettings::MAX_FRAME_STEP : step;
}

void FramePacing::PaceFrame() {
    double now = Now();
    if (m_FrameStart >= 0) {
        double left = AppSettings::FrameStep() - (now - m_FrameStart);
        if (left > 0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(left));
            // Counts from the planned end, not the actual wake-up, so oversleeping shortens the
            // next wait.
            now += left;
        }
    }
    m_FrameStart = now;
}

}  // namespace app
