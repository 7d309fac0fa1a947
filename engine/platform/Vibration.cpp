/*
 * Stands in for a vibration motor by logging each request and keeping a count and the last length
 * in file-wide variables, which Reset() returns to their start values.
 */
#include "engine/platform/Vibration.h"

#include <cassert>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
int s_Count = 0;
int64_t s_LastMilliseconds = -1;
}  // namespace

void Vibration::Vibrate() {
    ++s_Count;
    s_LastMilliseconds = -1;
    Log::Info("Vibrate");
}

void Vibration::Vibrate(int64_t milliseconds) {
    assert(milliseconds >= 0 && "Vibration::Vibrate: give the length in milliseconds, 0 or more");
    // Where asserts are compiled out, -5 is counted as 0, keeping -1 free for a plain Vibrate().
    if (milliseconds < 0) milliseconds = 0;
    ++s_Count;
    s_LastMilliseconds = milliseconds;
    Log::Info("Vibrate " + std::to_string(milliseconds) + " ms");
}

int Vibration::Count() { return s_Count; }

int64_t Vibration::LastMilliseconds() { return s_LastMilliseconds; }

void Vibration::Reset() {
    s_Count = 0;
    s_LastMilliseconds = -1;
}

}  // namespace engine
