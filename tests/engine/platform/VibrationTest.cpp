/*
 * Makes three vibration requests and checks the remembered length, the running count and the log
 * lines.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/Vibration.h"

using namespace engine;

namespace {

TEST(Vibration, EachRequestIsLoggedWithItsLengthAndCounted) {
    Log::Capture capture;
    // The count is shared by the whole process, so only the difference of three is checked.
    const int before = Vibration::Count();
    Vibration::Vibrate(35);
    EXPECT_EQ(Vibration::LastMilliseconds(), 35);
    Vibration::Vibrate(0);
    EXPECT_EQ(Vibration::LastMilliseconds(), 0);
    Vibration::Vibrate();
    EXPECT_EQ(Vibration::LastMilliseconds(), -1);
    EXPECT_EQ(Vibration::Count(), before + 3);
    EXPECT_EQ(capture.Count(LogLevel::Info, "Vibrate 35 ms"), 1);
    EXPECT_EQ(capture.Count(LogLevel::Info, "Vibrate 0 ms"), 1);
    // The text matches as a substring, so all three lines count here.
    EXPECT_EQ(capture.Count(LogLevel::Info, "Vibrate"), 3);
}

}  // namespace
