#pragma once

namespace engine {

/// Device vibration. A desktop has no motor, so a request is written to the log ("Vibrate") and counted.
class Vibration {
public:
    static void Vibrate();
    /// Requests since start (the summary line and tests read it).
    static int Count();
};

}  // namespace engine
