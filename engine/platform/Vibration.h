#pragma once

#include <cstdint>

namespace engine {

/// Device vibration. A desktop has no motor, so a request is written to the log and counted.
class Vibration {
public:
    /// A short buzz of the device's default length; logs "Vibrate".
    static void Vibrate();
    /// A buzz of `milliseconds` (0 or more; a negative length is a programmer mistake and counts as 0);
    /// logs "Vibrate <milliseconds> ms".
    static void Vibrate(int64_t milliseconds);
    /// Requests since start (the summary line and tests read it).
    static int Count();
    /// Length asked for by the last Vibrate(milliseconds); -1 when the last request was a plain Vibrate()
    /// or there was none.
    static int64_t LastMilliseconds();
    /// Back to how a fresh process starts: no vibration yet.
    static void Reset();
};

}  // namespace engine
