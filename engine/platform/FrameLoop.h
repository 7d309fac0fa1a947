#pragma once

#include <functional>

namespace engine {

/// Who drives the program's frames. On a desktop the loop is a plain loop on the calling thread; in a
/// browser the page's animation frames call back into it, since a page whose script never returns shows
/// nothing and hears no input. Either way each frame is one `Scene::Tick` in the same frame order.
class FrameLoop {
public:
    /// One frame: false ends the loop (quit asked, or the last frame of a counted run).
    using Frame = std::function<bool()>;
    /// After the last frame: tidies up and returns the process's exit status.
    using Finish = std::function<int()>;
    /// Between two frames on a desktop: waits out the rest of the frame's time (not counted as the frame's).
    using Pace = std::function<void()>;

    /// Runs `frame` until it returns false, then `finish`. On a desktop this returns `finish`'s status. In a
    /// browser it returns at once to hand the thread back to the page; the frames then come from the page's
    /// animation frames, `fixedStep` (seconds) of game time apart in real time however fast the screen
    /// refreshes, and the process exits with `finish`'s status. Both callbacks must own what they use: in a
    /// browser the caller's stack is gone by the first frame.
    static int Run(float fixedStep, Frame frame, Finish finish, Pace pace = nullptr);

    /// True where the loop itself spaces the frames `fixedStep` apart (the browser): the frame then steps the
    /// game by exactly `fixedStep` and must not sleep.
    static bool PacesFrames();

    /// Real milliseconds the frames spent working (from entering `frame` to its return), over the run.
    struct Timing {
        int frames = 0;
        double meanMs = 0.0;
        double p95Ms = 0.0;
        double maxMs = 0.0;
    };
    /// The figures of the frames run so far (the most recent 3600 frames at most). A desktop run with
    /// RINGSHOT_FRAME_TIMES set in its environment writes them to stderr at its end, as one JSON line, with
    /// the steady clock's nanoseconds (CLOCK_MONOTONIC) at the end of its first frame.
    static Timing Timings();
    /// Forgets the frames timed so far (between runs in one process).
    static void ResetTimings();
};

}  // namespace engine
